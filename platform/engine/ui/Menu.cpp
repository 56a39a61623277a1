// Menus and their items.
#include "platform/engine/ui/Menu.h"

#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Child tags of the pictures in a MenuItemSprite, counting up from 1.
enum ImageTag { kNormalTag = 1, kSelectedTag, kDisabledTag };

// Default for font items made later; initWithString copies it into the item, so changing it leaves
// existing items alone.
float s_fontSize = 32;
std::string& fontNameSetting() {
    // Built on first use, so it is ready even when called while another file's statics are being
    // initialised.
    static std::string name = "Arial";
    return name;
}

} // namespace

// --- MenuItem ---------------------------------------------------------------------------

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return initOrNull(new MenuItem(), [&](MenuItem* m) { return m->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    // With the anchor in the middle, a position names the item's centre, which the align methods
    // of Menu rely on, and zooming grows evenly to all sides.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// The item is kept alive through its callback, which may remove it.
void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    retain();
    // Called through a copy, so the running function object survives even if _callback is replaced
    // meanwhile.
    MenuCallback callback = _callback;
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

// --- MenuItemLabel ----------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    return initOrNull(new MenuItemLabel(), [&](MenuItemLabel* m) { return m->initWithLabel(label, callback); });
}

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, nullptr);
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!label || !initWithCallback(callback)) return false;
    _originalScale = 1;
    _colorBackup = Color3B();
    // Lets a colour or opacity set on the item reach its label.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Going on with the same label would add it a second time and then remove it.
    if (label == _label) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        // The touch test in Menu uses the content size, so it must follow the label. A null label
        // removes the old one and leaves the size as it was.
        setContentSize(label->getContentSize());
    }
    if (_label) removeChild(_label, true);
    _label = label;
}

void MenuItemLabel::setString(const std::string& text) {
    // Works only when the label node is a Label; with another kind of node the text is ignored,
    // and getString gives an empty string.
    if (auto* label = dynamic_cast<Label*>(_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

std::string MenuItemLabel::getString() const {
    auto* label = dynamic_cast<Label*>(_label);
    return label ? label->getString() : std::string();
}

void MenuItemLabel::activate() {
    if (!_enabled) return;
    // The zoom is ended and the resting scale restored before the callback, so the callback finds
    // the item at its normal size.
    stopActionByTag(ZOOM_ACTION_TAG);
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    MenuItem::selected();
    // While a zoom is still running the current scale is a passing value, so the remembered one is
    // kept. Pressed again at 1.1 on the way back to 1, the item still grows to 1.2 and not to
    // 1.32.
    if (Action* zoom = getActionByTag(ZOOM_ACTION_TAG))
        stopAction(zoom);
    else
        _originalScale = getScaleX();
    Action* grow = ScaleTo::create(0.1f, _originalScale * 1.2f);
    grow->setTag(ZOOM_ACTION_TAG);
    runAction(grow);
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    MenuItem::unselected();
    // The growing action must go first, or both would set the scale at once.
    stopActionByTag(ZOOM_ACTION_TAG);
    Action* shrink = ScaleTo::create(0.1f, _originalScale);
    shrink->setTag(ZOOM_ACTION_TAG);
    runAction(shrink);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change: disabling twice would otherwise save the disabled colour as the
    // backup and lose the original.
    if (_enabled != enabled && _label) {
        if (!enabled) {
            _colorBackup = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_colorBackup);
        }
    }
    // Comes last because the comparison above needs the old value of _enabled.
    MenuItem::setEnabled(enabled);
}

// --- MenuItemFont -----------------------------------------------------------------------

MenuItemFont* MenuItemFont::create(const std::string& text, const MenuCallback& callback) {
    return initOrNull(new MenuItemFont(), [&](MenuItemFont* m) { return m->initWithString(text, callback); });
}

bool MenuItemFont::initWithString(const std::string& text, const MenuCallback& callback) {
    // The item keeps its own copy of the shared settings, which setFontNameObj and setFontSizeObj
    // change for this item alone.
    _fontName = fontNameSetting();
    _fontSize = s_fontSize;
    Label* label = Label::createWithSystemFont(text, _fontName, _fontSize);
    return label && initWithLabel(label, callback);
}

void MenuItemFont::setFontSize(float size) {
    s_fontSize = size;
}
float MenuItemFont::getFontSize() {
    return s_fontSize;
}
void MenuItemFont::setFontName(const std::string& name) {
    fontNameSetting() = name;
}
const std::string& MenuItemFont::getFontName() {
    return fontNameSetting();
}

void MenuItemFont::setFontSizeObj(float size) {
    _fontSize = size;
    rebuildLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    _fontName = name;
    rebuildLabel();
}

void MenuItemFont::rebuildLabel() {
    // Text and colour are taken from the old label before setLabel drops it; if no new label can
    // be made, the old one stays. _colorBackup is not touched, so an item rebuilt while disabled
    // still gets its earlier colour back when enabled.
    if (Label* label = Label::createWithSystemFont(getString(), _fontName, _fontSize)) {
        label->setColor(_label ? _label->getColor() : Color3B());
        setLabel(label);
    }
}

// --- MenuItemSprite ---------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    return initOrNull(new MenuItemSprite(),
                      [&](MenuItemSprite* m) { return m->initWithNormalSprite(normal, selected, disabled, callback); });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    // Each of the three images may be null; MenuItemImage::init passes none at all and fills them
    // in later through the setters.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slot is a reference to the member itself, so one routine serves the three images. Passing
// null empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    // A newly added picture could be showing over the others, so visibility is worked out again
    // for the whole set.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image, kNormalTag);
    // Only the normal image sets the size, and with it the touch area; the other two do not change
    // it.
    if (_normalImage) setContentSize(_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image, kDisabledTag);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    if (!_normalImage) return;
    if (_disabledImage) _disabledImage->setVisible(false);
    // Without a selected image the normal one stays up, so the item does not vanish while pressed.
    if (_selectedImage) {
        _normalImage->setVisible(false);
        _selectedImage->setVisible(true);
    } else {
        _normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (!_normalImage) return;
    _normalImage->setVisible(true);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Picks the picture from the enabled state alone: normal when enabled, the disabled one when
// disabled, or normal again if there is no disabled picture. The selected picture is hidden in all
// these cases.
void MenuItemSprite::updateImagesVisibility() {
    if (_enabled) {
        if (_normalImage) _normalImage->setVisible(true);
        if (_selectedImage) _selectedImage->setVisible(false);
        if (_disabledImage) _disabledImage->setVisible(false);
    } else if (_disabledImage) {
        if (_normalImage) _normalImage->setVisible(false);
        if (_selectedImage) _selectedImage->setVisible(false);
        _disabledImage->setVisible(true);
    } else {
        if (_normalImage) _normalImage->setVisible(true);
        if (_selectedImage) _selectedImage->setVisible(false);
    }
}

// --- MenuItemImage ----------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    return initOrNull(new MenuItemImage(), [](MenuItemImage* m) { return m->init(); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    return initOrNull(new MenuItemImage(), [&](MenuItemImage* m) {
        return m->initWithNormalImage(normal, selected, disabled, callback);
    });
}

bool MenuItemImage::init() {
    return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const MenuCallback& callback) {
    Sprite* normalSprite = normal.empty() ? nullptr : Sprite::create(normal);
    // The normal picture is required and its failure fails the item; a missing selected or
    // disabled picture only leaves that slot empty.
    if (!normalSprite) return false;
    Sprite* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    // A null frame keeps the current picture, unlike setNormalImage, where null clears it.
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// --- Menu -------------------------------------------------------------------------------

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return initOrNull(new Menu(), [&](Menu* m) { return m->initWithArray(items); });
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray({item});
}

Menu::~Menu() {
    // A menu destroyed in the middle of a touch still holds the reference taken by track.
    if (_selectedItem) _selectedItem->release();
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    _enabled = true;
    _state = State::WAITING;
    const Size win = Director::getInstance()->getWinSize();
    // With the anchor ignored, the position places the menu's origin, here at half the window
    // size. Item position (0, 0) is therefore the middle of the window when the parent sits at its
    // corner, and the align methods spread items around that point.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    // Each non-null item gets the next z order, so later items lie above earlier ones.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    // Mode and swallowing are set before touch is turned on, so they are in place for the first
    // touch. A touch claimed by onTouchBegan then goes no further.
    setTouchMode(TouchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::track(MenuItem* item) {
    // Holds a reference for as long as the item is tracked. Null is allowed and means the finger
    // is over no item.
    setRetained(_selectedItem, item);
    if (item) item->selected();
}

void Menu::stopTracking() {
    if (_selectedItem) {
        // Unselected before the reference is dropped, which may be the last one.
        _selectedItem->unselected();
        setRetained(_selectedItem, static_cast<MenuItem*>(nullptr));
    }
    _state = State::WAITING;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    const Vec2 location = touch->getLocation();
    // Walks from the last child to the first, so where items overlap the later one wins.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space takes its scale and rotation into account: an item 100
        // wide at scale 2 is still tested against 0..100.
        const Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2(0, 0), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked, a second is refused; returning false leaves it to other
    // listeners.
    if (_state != State::WAITING || !_visible || !_enabled) return false;
    // The menu's own flag says nothing about a hidden ancestor, so the whole parent chain is
    // checked.
    for (Node* node = _parent; node; node = node->getParent())
        if (!node->isVisible()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    _state = State::TRACKING_TOUCH;
    track(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    MenuItem* item = getItemForTouch(touch);
    // Staying on the same item does nothing, so its zoom is not restarted with each move. Sliding
    // off leaves the state tracking with no item, and sliding back on selects again.
    if (item == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    track(item);
}

// The item under the finger is activated after it is shown unselected; the menu waits
// again before the callback runs, so the callback may start a new touch or remove the menu.
void Menu::onTouchEnded(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    MenuItem* item = _selectedItem;
    // Cleared without a release: the reference taken by track passes to the local pointer and is
    // given back after activate.
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (!item) return;
    // Keeps the menu itself alive until the calls below are done.
    retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_state != State::TRACKING_TOUCH) return;
    // The item is shown unselected but its callback does not run.
    stopTracking();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Ends the touch while the item is still attached, so a later touch end cannot activate a
    // removed item.
    if (child && child == _selectedItem) stopTracking();
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Left in TRACKING_TOUCH, the menu would refuse new touches after coming back to a scene.
    if (_state == State::TRACKING_TOUCH) stopTracking();
    Layer::onExit();
}

namespace {

struct ItemSize {
    MenuItem* item;
    float width, height;
};

// Collects the items' sizes with their own scale applied, in child order. Children that are not
// menu items are skipped; hidden items still take up space.
std::vector<ItemSize> itemSizes(const std::vector<Node*>& children) {
    std::vector<ItemSize> sizes;
    for (Node* child : children)
        if (auto* item = dynamic_cast<MenuItem*>(child))
            sizes.push_back({item, item->getContentSize().width * item->getScaleX(),
                             item->getContentSize().height * item->getScaleY()});
    return sizes;
}

} // namespace

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(5);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<ItemSize> items = itemSizes(_children);
    if (items.empty()) return;
    // Starting at minus one padding cancels the extra one added by the loop. Heights 40, 40 and 20
    // with padding 5 give 110, so y starts at 55 and the centres fall at 35, -10 and -45.
    float height = -padding;
    for (const ItemSize& s : items) height += s.height + padding;
    float y = height / 2;
    for (const ItemSize& s : items) {
        s.item->setPosition(Vec2(0, y - s.height / 2));
        y -= s.height + padding;
    }
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(5);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<ItemSize> items = itemSizes(_children);
    if (items.empty()) return;
    // The same sum from left to right: widths 60 and 100 with padding 10 give 170, so x starts at
    // -85 and the centres fall at -55 and 35.
    float width = -padding;
    for (const ItemSize& s : items) width += s.width + padding;
    float x = -width / 2;
    for (const ItemSize& s : items) {
        s.item->setPosition(Vec2(x + s.width / 2, 0));
        x += s.width + padding;
    }
}

} // namespace engine
