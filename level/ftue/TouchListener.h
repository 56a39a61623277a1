// TouchListener: the four touch operations a screen or overlay answers, with do-nothing
// defaults. The level screen and the tutorial overlay (FTLayer) bind their one-by-one touch
// listener to these.
#pragma once

namespace engine {
class Event;
class Touch;
} // namespace engine

class TouchListener {
public:
    virtual ~TouchListener() = default;
    // Whether the touch is taken (then its moves and end come here).
    virtual bool onTouchBegan(engine::Touch*, engine::Event*) { return false; }
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void ontouchCancelled(engine::Touch*, engine::Event*) {}
};
