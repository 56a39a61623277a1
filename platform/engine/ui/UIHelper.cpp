#include "platform/engine/ui/UIHelper.h"

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/Widget.h"

#include <typeinfo>

namespace engine {
namespace ui {
namespace {

template <typename Match>
Node* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    if (match(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = seek(child, match)) return found;
    return nullptr;
}

} // namespace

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
        const auto* data = cocostudio::ComExtensionData::getFrom(n);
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
        if (to->getComponent(c->getName())) continue;
        if (Component* copy = c->cloneComponent()) to->addComponent(copy);
    }
}

Node* Helper::cloneNode(const Node* node) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<const Widget*>(node)) return const_cast<Widget*>(widget)->clone();
    // Every other kind clones itself (Node::clone), its subtree with it.
    return node->clone();
}

} // namespace ui
} // namespace engine
