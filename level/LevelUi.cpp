// Widget chores of the level layouts.
#include "level/LevelUi.h"

#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"

// The three text classes are tried in turn because each is cast to and written through its own
// type. A null widget fails every cast and answers false.
bool LevelUi::setText(engine::Node* widget, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::TextAtlas*>(widget)) {
        t->setString(text);
    } else if (auto* t = dynamic_cast<engine::ui::Text*>(widget)) {
        t->setString(text);
    } else if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(widget)) {
        t->setString(text);
    } else {
        return false;
    }
    return true;
}

// A name that is not found passes null to the two-argument overload, which answers false, so no
// separate check is needed.
bool LevelUi::setText(engine::Node* root, const std::string& name, const std::string& text) {
    return root && setText(engine::ui::Helper::seekNodeByName(root, name), text);
}

std::string LevelUi::textOf(engine::Node* widget) {
    if (auto* t = dynamic_cast<engine::ui::TextAtlas*>(widget)) return t->getString();
    if (auto* t = dynamic_cast<engine::ui::Text*>(widget)) return t->getString();
    if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(widget)) return t->getString();
    return "";
}

// Touch is enabled here because a widget with touch disabled receives no clicks. When the name is
// missing or belongs to a node that is not a widget, nothing is bound.
engine::ui::Widget* LevelUi::onClick(engine::Node* root, const std::string& name,
                                     const std::function<void(engine::Ref*)>& callback) {
    auto* w = root ? find<engine::ui::Widget>(root, name) : nullptr;
    if (w) {
        w->setTouchEnabled(true);
        w->addClickEventListener(callback);
    }
    return w;
}

// Works on any node, not just widgets; a null root or an unknown name changes nothing.
void LevelUi::setVisible(engine::Node* root, const std::string& name, bool visible) {
    if (!root) return;
    if (engine::Node* n = engine::ui::Helper::seekNodeByName(root, name)) n->setVisible(visible);
}
