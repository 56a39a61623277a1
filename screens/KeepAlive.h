// KeepAlive: holds a reference on a node for the rest of a scope, so that a handler which
// removes its own popup from the parent (the parent's reference may be the last) can still
// use its members afterwards. The reference goes to the autorelease pool at the end of the
// scope, so the popup goes at the end of the frame at the latest.
//
//   void Popup::onClickBuy(Ref*) {
//       KeepAlive hold(this);
//       removeFromParent();
//       report(_id);                           // still valid
//   }
#pragma once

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
