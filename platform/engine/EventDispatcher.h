// Dispatches touches, keys and custom events to listeners.
#pragma once

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void pauseEventListenersForTarget(Node* target, bool recursive);
    void resumeEventListenersForTarget(Node* target, bool recursive);
    void removeEventListenersForTarget(Node* target, bool recursive);
};

} // namespace engine
