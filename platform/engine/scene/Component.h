// A component: a named piece of data or behaviour attached to a node (the editor's extension
// data is one). A node holds each of its components retained, at most one per name, and
// releases them when it goes away.
//
//   node->addComponent(editor::ComExtensionData::create());
//   auto* data = dynamic_cast<editor::ComExtensionData*>(node->getComponent("ComExtensionData"));
#pragma once

#include "platform/engine/base/Ref.h"

#include <string>

namespace engine {

class Node;

class Component : public Ref {
public:
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }

    // A new component of the same kind and content, not yet attached; null when the kind
    // cannot be copied.
    virtual Component* cloneComponent() const { return nullptr; }

protected:
    Component() = default;

private:
    friend class Node;
    std::string _name;
    Node* _owner = nullptr;
};

} // namespace engine
