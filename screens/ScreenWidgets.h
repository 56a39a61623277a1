// ScreenWidgets: the look-ups and small settings every shop and panel makes on the widgets
// of its layout. Each tolerates a missing widget (a layout without it): a look-up answers
// null and a setter on null does nothing, so a short layout leaves a part out instead of
// crashing.
//
//   auto* buy = ScreenWidgets::find<engine::ui::Button>(root, "Button_buy");
//   ScreenWidgets::onClick(buy, [this](engine::Ref* sender) { onClickGet(sender); });
//   ScreenWidgets::setText(root, "txt_xx", "40/60");
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class ImageView;
class Layout;
class Text;
class TextAtlas;
} // namespace ui
} // namespace engine

class ScreenWidgets {
public:
    // The first node of that name in the tree (the root included), of kind T; null otherwise.
    template <typename T = engine::ui::Widget>
    static T* find(engine::Node* root, const std::string& name) {
        return dynamic_cast<T*>(findNode(root, name));
    }
    static engine::Node* findNode(engine::Node* root, const std::string& name);

    // A click listener on the widget (the engine's touch-ended inside it).
    static void onClick(engine::ui::Widget* widget, std::function<void(engine::Ref*)> handler);
    static void onClick(engine::Node* root, const std::string& name, std::function<void(engine::Ref*)> handler);

    // The text of a Text, TextAtlas or TextBMFont widget, whichever the node is.
    static void setText(engine::Node* node, const std::string& text);
    static void setText(engine::Node* root, const std::string& name, const std::string& text);
    static std::string getText(engine::Node* node);

    // An image widget's picture; a button's normal and pressed pictures.
    static void setImage(engine::Node* root, const std::string& name, const std::string& picture);
    static void setButtonPictures(engine::ui::Button* button, const std::string& picture);

    // A Text widget's outline.
    static void setOutline(engine::Node* root, const std::string& name, const engine::Color4B& color, int width);

    static void setVisible(engine::Node* root, const std::string& name, bool visible);
    // Visible and enabled together (hidden buttons take no touches either).
    static void showEnabled(engine::ui::Widget* widget, bool on);

    // "ui/tb/TB_tool%d.png" of an item id, "/%d" of a count: the game's two usual forms.
    static std::string toolPicture(int itemId);
    static std::string slashCount(int count);
    // A file name whose "%d" is the current language index (OffersHeler::getCurrentLanguage).
    static std::string localized(const std::string& pattern);
};
