// The editor's extension data of a node (engine::editor::ComExtensionData): the custom
// property text and the action tag by which a layout's timelines find the node. Attached as
// the node's component named "ComExtensionData".
//
//   auto* data = editor::ComExtensionData::getFrom(node);   // null when it has none
//   int tag = data ? data->getActionTag() : 0;
#pragma once

#include "platform/engine/scene/Component.h"

#include <string>

namespace engine {

class Node;

namespace editor {

class ComExtensionData : public Component {
public:
    static const char* const COMPONENT_NAME; // "ComExtensionData"

    static ComExtensionData* create();
    // The node's extension data, or null.
    static ComExtensionData* getFrom(const Node* node);
    // The node's extension data, attached first when it has none.
    static ComExtensionData* getOrAdd(Node* node);

    void setCustomProperty(const std::string& property) { _customProperty = property; }
    const std::string& getCustomProperty() const { return _customProperty; }
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }

    Component* cloneComponent() const override;

private:
    ComExtensionData();
    std::string _customProperty;
    int _actionTag = 0;
};

} // namespace editor
} // namespace engine
