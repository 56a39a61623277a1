/*
 * Keeps a tag and a custom text on a scene node by way of the node's component list, under one
 * fixed name. Lookup goes through that name and then checks the type, and getOrAdd builds on the
 * same lookup, so a node it has served keeps its existing data.
 */
#include "platform/engine/ui/ComExtensionData.h"

#include "platform/engine/scene/Node.h"

namespace engine {
namespace editor {

const char* const ComExtensionData::COMPONENT_NAME = "ComExtensionData";

ComExtensionData::ComExtensionData() {
    setName(COMPONENT_NAME);
}

ComExtensionData* ComExtensionData::create() {
    return created(new ComExtensionData(), true);
}

ComExtensionData* ComExtensionData::getFrom(const Node* node) {
    return node ? dynamic_cast<ComExtensionData*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

ComExtensionData* ComExtensionData::getOrAdd(Node* node) {
    if (!node) return nullptr;
    if (ComExtensionData* data = getFrom(node)) return data;
    ComExtensionData* data = create();
    node->addComponent(data);
    return data;
}

// The copy belongs to no node yet; its name comes from the constructor.
Component* ComExtensionData::cloneComponent() const {
    ComExtensionData* copy = create();
    copy->_customProperty = _customProperty;
    copy->_actionTag = _actionTag;
    return copy;
}

} // namespace editor
} // namespace engine
