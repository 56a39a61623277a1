// LifeToken: a popup's answer to "am I still here?" for callbacks that arrive later (an ad's
// result, a timer of another node). The popup holds the token; a callback holds a weak
// handle and does nothing once the popup has left the stage or been destroyed.
//
//   std::weak_ptr<int> alive = _life.handle();
//   ADManager::openAd("before_item", [this, alive](ADSourceItem*, int result) {
//       if (alive.expired()) return;
//       ...
//   });
//   void onExit() override { _life.end(); ... }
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
