// LifeToken: a weak handle on a popup for callbacks that may outlive it (a charge callback
// kept by the screen, a video or share result that arrives after the popup closed). The
// popup owns the token; a callback captures a Watch and asks it before touching the popup:
//
//   auto watch = _life.watch();
//   AdManagerExt::openVideoAd(pos, [this, watch](ADSourceItem*, int result) {
//       if (!watch.alive()) return;          // the popup is gone: the result is dropped
//       ...
//   });
//
// Main thread only: the token dies with the popup's destructor on the main thread, and
// callbacks from other threads are handed to the main thread before they ask.
#pragma once

#include <memory>

class LifeToken {
public:
    class Watch {
    public:
        bool alive() const { return !_life.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<int> life) : _life(std::move(life)) {}
        std::weak_ptr<int> _life;
    };

    Watch watch() const { return Watch(_life); }

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// KeepAlive: holds a reference on a node for the rest of a scope, so that a handler which
// removes its own popup from the parent (the parent's reference may be the last) can still
// use its members afterwards. The reference is handed to the autorelease pool at the end of
// the scope, so the popup goes at the end of the frame at the latest.
//
//   void Popup::onClickBuy(Ref*) {
//       KeepAlive hold(this);
//       removeFromParent();
//       report(_id);                           // still valid
//   }
#include "platform/engine/base/Ref.h"

class KeepAlive {
public:
    explicit KeepAlive(engine::Ref* ref) : _ref(ref) {
        if (_ref) _ref->retain();
    }
    ~KeepAlive() {
        if (_ref) _ref->autorelease();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    engine::Ref* _ref;
};
