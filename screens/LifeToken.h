// LifeToken: a popup's answer to "am I still here?" for callbacks that may arrive after it
// has gone (a charge callback the screen keeps, a video result after the popup closed, a
// share result handed over from a Java thread). The popup owns the token; a callback keeps
// a weak handle and does nothing once the handle has expired: the popup was destroyed, or
// ended the token when it left the stage.
//
//   std::weak_ptr<int> alive = _life.handle();
//   AdManagerExt::openVideoAd(pos, [this, alive](ADSourceItem*, int result) {
//       if (alive.expired()) return;          // the popup is gone: the result is dropped
//       ...
//   });
//   void onExit() override { _life.end(); UIBaseLayer::onExit(); }
//
// Main thread only: callbacks from other threads are handed to the main thread first.
#pragma once

#include <memory>

class LifeToken {
public:
    std::weak_ptr<int> handle() {
        if (!_token) _token = std::make_shared<int>(0);
        return _token;
    }
    // Every handle given out so far expires.
    void end() { _token.reset(); }

private:
    std::shared_ptr<int> _token;
};
