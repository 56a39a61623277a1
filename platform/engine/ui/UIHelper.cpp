/*
 * Finds nodes in a scene tree and copies them. The plain searches share seek, which tests a node
 * before its children and returns the first match, the root included. The path search instead
 * lists the tree in draw order and walks it backwards, so that what is drawn last wins. Copying
 * either hands over to the node's own clone or transfers the common properties one by one.
 */
#include "platform/engine/ui/UIHelper.h"

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/Widget.h"

#include <typeinfo>
#include <vector>

namespace engine {
namespace ui {
namespace {

// Depth first, in child order; a null root gives null. A rejected node's children are still
// searched.
template <typename Match>
Node* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    if (match(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = seek(child, match)) return found;
    return nullptr;
}

// The result has at least one part: "a/b" gives "a" and "b", "a/" gives "a" and an empty part, and
// an empty path gives one empty part.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    parts.push_back(path.substr(start));
    return parts;
}

// Whether the node's ancestors below `root` hold the path's earlier parts, in order.
bool ancestorsMatch(const Node* node, const Node* root, const std::vector<std::string>& parts) {
    // The parts need not be direct parents: for path "a/c" and a node c inside b inside a, b is
    // passed over and a brings want from 1 to 0. Taking the nearest match is enough, as it leaves
    // the most ancestors for the remaining parts. For a node under root, root itself may match,
    // and the walk stops there.
    size_t want = parts.size() - 1; // parts[0..want) lie above the node
    for (const Node* n = node->getParent(); n && want > 0; n = n == root ? nullptr : n->getParent())
        if (n->getName() == parts[want - 1]) --want;
    return want == 0;
}

// Nodes in draw order: the children of negative z before their parent, the others after.
void inDrawOrder(Node* node, std::vector<Node*>& out) {
    // Relies on the children being sorted by local z, since the first loop stops at the first one
    // that is not negative. Children A at -1 and B at 0 give A, node, B.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) inDrawOrder(children[i], out);
}

} // namespace

Node* Helper::seekTopmostByPath(Node* root, const std::string& path, bool* hidden) {
    if (hidden) *hidden = false;
    std::vector<std::string> parts = splitPath(path);
    // An empty last part would match unnamed nodes, so it finds nothing.
    if (!root || parts.back().empty()) return nullptr;
    std::vector<Node*> nodes;
    inDrawOrder(root, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* n = *it;
        if (n->getName() != parts.back() || !ancestorsMatch(n, root, parts)) continue;
        if (n->isVisibleInTree()) return n;
        // Set for each invisible match passed on the way, so it can be true even when a visible
        // node further down is returned.
        if (hidden) *hidden = true;
    }
    return nullptr;
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    return dynamic_cast<Widget*>(
        seek(root, [&](Node* n) { return n->getName() == name && dynamic_cast<Widget*>(n); }));
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
    return dynamic_cast<Widget*>(
        seek(root, [&](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n); }));
}

Widget* Helper::seekActionWidgetByActionTag(Widget* root, int tag) {
    return dynamic_cast<Widget*>(seek(root, [&](Node* n) {
        const auto* data = editor::ComExtensionData::getFrom(n);
        return dynamic_cast<Widget*>(n) && data && data->getActionTag() == tag;
    }));
}

Node* Helper::seekNodeByName(Node* root, const std::string& name) {
    return seek(root, [&](Node* n) { return n->getName() == name; });
}

Node* Helper::seekNodeByTag(Node* root, int tag) {
    return seek(root, [&](Node* n) { return n->getTag() == tag; });
}

void Helper::copyNodeProperties(Node* to, const Node* from) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    // The qualified call runs Node's version and bypasses an override in the target's class.
    to->Node::setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setVisible(from->isVisible());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setGlobalZOrder(from->getGlobalZOrder());
    for (const Component* c : from->getComponents()) {
        // A component whose name the target already has is kept, not replaced or doubled.
        if (to->getComponent(c->getName())) continue;
        if (Component* copy = c->cloneComponent()) to->addComponent(copy);
    }
}

Node* Helper::cloneNode(const Node* node) {
    if (!node) return nullptr;
    // Widgets are copied through Widget's clone, which needs a non-const object.
    if (auto* widget = dynamic_cast<const Widget*>(node)) return const_cast<Widget*>(widget)->clone();
    // Every other kind clones itself (Node::clone), its subtree with it.
    return node->clone();
}

} // namespace ui
} // namespace engine
