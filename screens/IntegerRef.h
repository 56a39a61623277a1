// IntegerRef: an int held as a reference-counted object. List rows and buttons carry their
// row id, task id or pack id this way, as their node's user object:
//
//   IntegerRef::attach(button, task->getId());
//   int id = IntegerRef::valueOf(sender);      // in the click handler
#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
class Ref;
} // namespace engine

class IntegerRef : public engine::Ref {
public:
    static IntegerRef* create(int value);
    int getValue() const { return _value; }

    // Sets a new IntegerRef of `value` as the node's user object (nothing for a null node).
    static void attach(engine::Node* node, int value);
    // The value carried by the node (a sender of a click is its node); `fallback` when the
    // node is null or carries no IntegerRef.
    static int valueOf(const engine::Ref* sender, int fallback = 0);

private:
    explicit IntegerRef(int value) : _value(value) {}
    int _value;
};
