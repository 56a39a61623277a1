// The per-file rate limiter of sound effects, so that a cascade of crashes does not stack
// dozens of copies of one sound: one path plays at most once per 120 ms and at most four
// times in any 900 ms. Times come from the monotonic clock, so a wall clock set back never
// mutes effects.
//
//   int id = AudioExtManager::getInstance()->playEffect("sounds/tap.mp3", false);  // -1: dropped
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

class Audio_Ext {
public:
    // The engine's effect id, or -1 when the play is dropped.
    int playEffect(const char* path, bool loop);

    uint32_t minSubTime = 120;
    int secondCount = 3;
    uint32_t lastTime = 0;
    std::deque<uint32_t> times;
    std::deque<unsigned int> effectIds;
};

class AudioExtManager {
public:
    static AudioExtManager* getInstance();
    // The path's limiter, made on its first play.
    int playEffect(const char* path, bool loop);
    bool hasLimiter(const std::string& path) const { return _limiters.count(path) != 0; }

private:
    std::map<std::string, Audio_Ext> _limiters;
};
