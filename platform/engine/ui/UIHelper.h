// Searches and copies over widget trees (engine::ui::Helper).
//
//   auto* b = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "Button_close"));
//
// Searches are depth first in child order and include the root itself; the first match
// wins. A scroll view's items are its inner container's children, so they are found too.
#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {

class Widget;

class Helper {
public:
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);
    // Any node kind, not only widgets.
    static Node* seekNodeByName(Node* root, const std::string& name);
    static Node* seekNodeByTag(Node* root, int tag);
    // The topmost (drawn last) node visible through all its ancestors whose name is the
    // path's last part, below nodes named by the earlier parts in order ("Panel/Button_ok");
    // null when none is visible, with `*hidden` telling whether a hidden one matched.
    static Node* seekTopmostByPath(Node* root, const std::string& path, bool* hidden = nullptr);

    // A deep copy of a node: widgets by their own clone, every other kind by Node::clone
    // (null for a kind that cannot be cloned, such as a TMX map).
    static Node* cloneNode(const Node* node);
    // The plain node properties: geometry, appearance, tag, name, z and components.
    static void copyNodeProperties(Node* to, const Node* from);
};

} // namespace ui
} // namespace engine
