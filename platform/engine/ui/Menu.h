// Menus: a layer of tappable items. A menu claims a touch that begins on one of its items
// (visible and enabled, topmost first), shows that item selected while the finger stays on
// it, and activates the item under the finger when the touch ends there; a touch that ends
// off every item, or is cancelled, activates nothing. The menu swallows the touches it
// claims, through the engine's one-by-one touch listener bound to the menu.
//
//   auto* play = MenuItemImage::create("ui/play.png", "ui/play_down.png", [](Ref*) { start(); });
//   auto* back = MenuItemFont::create("Back", [](Ref*) { leave(); });
//   Menu* menu = Menu::create(play, back);
//   menu->alignItemsVerticallyWithPadding(20);
//   layer->addChild(menu);                 // placed at the centre of the window
//
// The items:
//   MenuItem         a tappable node with a callback (taking the item as its sender);
//   MenuItemLabel    a label (any node) that grows to 1.2 while selected and takes a
//                    disabled colour;
//   MenuItemFont     a MenuItemLabel of a system-font text;
//   MenuItemSprite   three pictures (any nodes): normal, selected, disabled; the one for the
//                    item's state is shown (normal when the other is missing);
//   MenuItemImage    a MenuItemSprite of picture files or sprite frames.
#pragma once

#include "platform/engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Label;
class SpriteFrame;

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    ~MenuItem() override = default;

    bool initWithCallback(const MenuCallback& callback);
    // The item's area in its parent's space (its bounding box).
    Rect rect() const;

    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const MenuCallback& callback) { _callback = callback; }

    const char* kind() const override { return "MenuItem"; }

protected:
    MenuItem() = default;

    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

class MenuItemLabel : public MenuItem {
public:
    // The action tag of the grow and shrink while selected.
    static constexpr int ZOOM_ACTION_TAG = 0x40c05002;

    static MenuItemLabel* create(Node* label, const MenuCallback& callback);
    static MenuItemLabel* create(Node* label);
    ~MenuItemLabel() override = default;

    bool initWithLabel(Node* label, const MenuCallback& callback);
    Node* getLabel() const { return _label; }
    // Replaces the label; the item takes its size.
    void setLabel(Node* label);
    // The text of a Label label (other labels are left alone); the item takes its new size.
    void setString(const std::string& text);
    std::string getString() const;
    const Color3B& getDisabledColor() const { return _disabledColor; }
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* kind() const override { return "MenuItemLabel"; }

protected:
    MenuItemLabel() = default;

    Node* _label = nullptr; // a child of the item
    Color3B _colorBackup;
    Color3B _disabledColor{126, 126, 126};
    float _originalScale = 1;
};

class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, const MenuCallback& callback = nullptr);
    ~MenuItemFont() override = default;

    bool initWithString(const std::string& text, const MenuCallback& callback);
    // The font of the items made from now on (32 and "Arial" at first).
    static void setFontSize(float size);
    static float getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    // This item's own font.
    void setFontSizeObj(float size);
    float getFontSizeObj() const { return _fontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return _fontName; }

    const char* kind() const override { return "MenuItemFont"; }

protected:
    MenuItemFont() = default;
    void rebuildLabel();

    float _fontSize = 32;
    std::string _fontName;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    ~MenuItemSprite() override = default;

    // Any picture may be null; the item takes the normal picture's size.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }
    // Each picture is a child of the item at its lower-left corner; replacing one removes
    // the old one.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* kind() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    // Shows the picture of the current state.
    virtual void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // An item with no pictures yet.
    static MenuItemImage* create();
    // Null when the normal picture cannot be loaded; a missing selected or disabled picture
    // is left out. An empty name means none.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const MenuCallback& callback = nullptr);
    ~MenuItemImage() override = default;

    bool init() override;
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const MenuCallback& callback);
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    const char* kind() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // The items in order; null items are skipped (so a list may end with nullptr).
    template <typename... Items>
    static Menu* create(MenuItem* item, Items... items) {
        return createWithArray({item, static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    ~Menu() override;

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touch; its items keep their own state.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    // The item being touched, or null.
    MenuItem* getSelectedItem() const { return _selectedItem; }

    // The items in a column (top to bottom) or a row (left to right), centred on the
    // menu's origin, by their scaled sizes.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    const char* kind() const override { return "Menu"; }

protected:
    Menu() = default;
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* getItemForTouch(Touch* touch) const;
    // Stops tracking: the item is shown unselected, the menu waits again.
    void stopTracking();
    void track(MenuItem* item);

    State _state = State::WAITING;
    MenuItem* _selectedItem = nullptr; // retained while tracked
    bool _enabled = true;
};

} // namespace engine
