// Widget look-ups and settings of the shops and panels (see the header).
#include "screens/ScreenWidgets.h"

#include "foundation/Services.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/TextFormat.h"

using namespace engine;

// Finds widgets of a loaded layout by name and changes their text, pictures, visibility or click
// handling. The forms that take a root and a name look the widget up and then act on it, and the
// setters do nothing when it is missing or of another class, so one piece of set-up code can serve
// layouts that lack some parts. The setters report nothing back; a caller that must know uses
// findNode.
Node* ScreenWidgets::findNode(Node* root, const std::string& name) {
    return root ? ui::Helper::seekNodeByName(root, name) : nullptr;
}

// Touch is switched on here as well, so a picture or panel can serve as a button without further
// set-up.
void ScreenWidgets::onClick(ui::Widget* widget, std::function<void(Ref*)> handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addClickEventListener(std::move(handler));
}

void ScreenWidgets::onClick(Node* root, const std::string& name, std::function<void(Ref*)> handler) {
    onClick(find<ui::Widget>(root, name), std::move(handler));
}

// A null node fails all three casts and is left alone. A plain engine label is not among the
// classes handled here, unlike in ScreenText::setText.
void ScreenWidgets::setText(Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<ui::Text*>(node))
        t->setString(text);
    else if (auto* a = dynamic_cast<ui::TextAtlas*>(node))
        a->setString(text);
    else if (auto* b = dynamic_cast<ui::TextBMFont*>(node))
        b->setString(text);
}

void ScreenWidgets::setText(Node* root, const std::string& name, const std::string& text) {
    setText(findNode(root, name), text);
}

// An empty result can mean an empty text, a null node or a node of another class.
std::string ScreenWidgets::getText(Node* node) {
    if (auto* t = dynamic_cast<ui::Text*>(node)) return t->getString();
    if (auto* a = dynamic_cast<ui::TextAtlas*>(node)) return a->getString();
    if (auto* b = dynamic_cast<ui::TextBMFont*>(node)) return b->getString();
    return std::string();
}

void ScreenWidgets::setImage(Node* root, const std::string& name, const std::string& picture) {
    if (auto* image = find<ui::ImageView>(root, name)) image->loadTexture(picture);
}

// Normal and pressed get the same picture, so the button does not fall back to its old look while
// held down. The disabled picture stays as it was.
void ScreenWidgets::setButtonPictures(ui::Button* button, const std::string& picture) {
    if (!button) return;
    button->loadTextureNormal(picture);
    button->loadTexturePressed(picture);
}

void ScreenWidgets::setOutline(Node* root, const std::string& name, const Color4B& color, int width) {
    if (auto* text = find<ui::Text>(root, name)) text->enableOutline(color, width);
}

void ScreenWidgets::setVisible(Node* root, const std::string& name, bool visible) {
    if (Node* node = findNode(root, name)) node->setVisible(visible);
}

// Visibility and the enabled state change together, so a hidden widget is also disabled;
// setVisible above leaves the enabled state alone.
void ScreenWidgets::showEnabled(ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setEnabled(on);
}

// Item 3 gives "ui/tb/TB_tool3.png"; the number is not padded or checked against the existing
// pictures.
std::string ScreenWidgets::toolPicture(int itemId) {
    return "ui/tb/TB_tool" + std::to_string(itemId) + ".png";
}

std::string ScreenWidgets::slashCount(int count) {
    return "/" + std::to_string(count);
}

// The language is the pattern's one argument and is asked for on every call, so a string kept from
// before a language change has to be built again.
std::string ScreenWidgets::localized(const std::string& pattern) {
    return TextFormat::fill(pattern, {Services::get().callGetCurrentLanguage()});
}
