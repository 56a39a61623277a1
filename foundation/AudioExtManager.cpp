// The sound effects' rate limiter (see the header).
#include "foundation/AudioExtManager.h"

#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Clock.h"

// Drops sound effects repeated too quickly, with a separate history per path: the manager finds
// the path's limiter, which checks the gap, then the window, and records a play only when both
// pass, so dropped requests do not prolong the silence.
int Audio_Ext::playEffect(const char* path, bool loop) {
    const uint32_t now = static_cast<uint32_t>(engine::Clock::monotonicMillis());
    if (now < lastTime) {
        lastTime = now;
    } else if (now - lastTime > 8000) {
        times.clear();
        effectIds.clear();
    }
    if (now - lastTime <= minSubTime) return -1;
    // With plays at 1000, 1200, 1400 and 1600, a request at 1850 is dropped, while one at 1901
    // evicts 1000 and plays.
    if (static_cast<int>(times.size()) > secondCount) {
        if (now - times.front() <= 900) return -1;
        times.pop_front();
        if (!effectIds.empty()) effectIds.pop_front();
    }
    lastTime = now;
    times.push_back(now);
    unsigned int id = engine::SimpleAudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    effectIds.push_back(id);
    return static_cast<int>(id);
}

AudioExtManager* AudioExtManager::getInstance() {
    static AudioExtManager instance;
    return &instance;
}

int AudioExtManager::playEffect(const char* path, bool loop) {
    if (!path) return -1;
    return _limiters[path].playEffect(path, loop);
}
