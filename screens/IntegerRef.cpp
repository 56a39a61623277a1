// The integer user object of rows and buttons.
#include "screens/IntegerRef.h"

#include "platform/engine/scene/Node.h"

// Wraps an int in a reference-counted object that a node can hold as its user object, and reads it
// back through two type checks, giving the fallback when either fails.
IntegerRef* IntegerRef::create(int value) {
    return engine::created(new IntegerRef(value), true);
}

void IntegerRef::attach(engine::Node* node, int value) {
    if (node) node->setUserObject(create(value));
}

int IntegerRef::valueOf(const engine::Ref* sender, int fallback) {
    auto* node = dynamic_cast<const engine::Node*>(sender);
    if (!node) return fallback;
    auto* value = dynamic_cast<const IntegerRef*>(node->getUserObject());
    return value ? value->getValue() : fallback;
}
