// A skeleton animation node (engine::skeleton::SkeletonAnimation): animations of its skeleton
// data played on numbered tracks. Nothing is drawn; each track keeps time.
//
//   auto* hero = skeleton::SkeletonAnimation::createWithJsonFile("a/hero.json", "a/hero.atlas", 1);
//   hero->setCompleteListener([](skeleton::TrackEntry* e) { ... });   // each loop
//   hero->setEndListener([](skeleton::TrackEntry* e) { ... });        // once per entry
//   hero->setAnimation(0, "run", true);
//   hero->addAnimation(0, "jump", false, 0);                        // after "run"'s loop
//
// Listeners get the track entry (its track index, animation and loop count):
//   start     an entry becomes the current one of its track (inside setAnimation for an
//             immediate one, in the update that reaches a queued one);
//   event     an event key of the animation is reached (on every loop);
//   complete  the entry's animation reaches its end: once for a single play, on every
//             loop for a looping one;
//   end       the entry stops being current: replaced (setAnimation, a queued entry taking
//             over), cleared (clearTrack(s)), or a single play completed with nothing queued
//             after it, which leaves the track empty.
// The entry's own listeners hear it first, then the node's. Time runs at the update's dt
// (already scaled by the director's time scale) times the node's and the entry's time
// scales. A queued entry (addAnimation) starts `delay` seconds into the entry before it;
// a delay of 0 or less counts from that entry's end, less the mix between the two.
#pragma once

#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/scene/Node.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
namespace skeleton {

class SkeletonAnimation;
class TrackEntry;

using StartListener = std::function<void(TrackEntry*)>;
using EndListener = std::function<void(TrackEntry*)>;
using CompleteListener = std::function<void(TrackEntry*)>;
using EventListener = std::function<void(TrackEntry*, Event*)>;

class TrackEntry : public Ref {
public:
    int getTrackIndex() const { return _trackIndex; }
    const Animation* getAnimation() const { return _animation; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    float getDelay() const { return _delay; }
    // Seconds played of this entry (loops included).
    float getTrackTime() const { return _trackTime; }
    float getAnimationTime() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float duration) { _mixDuration = duration; }
    int getLoopCount() const { return _loopCount; }
    bool isComplete() const { return _loopCount > 0; }
    TrackEntry* getNext() const { return _next; }

    ~TrackEntry() override;

private:
    friend class SkeletonAnimation;
    TrackEntry() = default;

    int _trackIndex = 0;
    const Animation* _animation = nullptr;
    bool _loop = false;
    float _delay = 0;     // current entries: left to wait; queued: seconds into the entry before
    float _trackTime = 0;
    float _timeScale = 1;
    float _mixDuration = 0;
    int _loopCount = 0;
    bool _started = false;
    bool _ended = false;
    bool _firstStep = true;
    TrackEntry* _next = nullptr;
    StartListener _start;
    EndListener _end;
    CompleteListener _complete;
    EventListener _event;
};

class SkeletonAnimation : public Node {
public:
    // The node uses the data without copying it and keeps it alive.
    static SkeletonAnimation* createWithData(SkeletonData* data, bool ownsSkeletonData = false);
    // Reads the atlas and the skeleton file; null (with their log lines) when either fails.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    bool initWithData(SkeletonData* data);
    ~SkeletonAnimation() override;

    SkeletonData* getSkeletonData() const { return _data; }
    const Animation* findAnimation(const std::string& name) const;
    bool setSkin(const std::string& skinName);
    const std::string& getSkinName() const { return _skin; }

    // Null (and a log line) for an animation the data lacks.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    float getMix(const std::string& fromAnimation, const std::string& toAnimation) const;
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void setStartListener(const StartListener& listener) { _start = listener; }
    void setEndListener(const EndListener& listener) { _end = listener; }
    void setCompleteListener(const CompleteListener& listener) { _complete = listener; }
    void setEventListener(const EventListener& listener) { _event = listener; }
    void setTrackStartListener(TrackEntry* entry, const StartListener& listener);
    void setTrackEndListener(TrackEntry* entry, const EndListener& listener);
    void setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener);
    void setTrackEventListener(TrackEntry* entry, const EventListener& listener);

    void update(float dt) override;
    std::string getDescription() const override;
    const char* kind() const override { return "SkeletonAnimation"; }

private:
    SkeletonAnimation() = default;
    TrackEntry* newEntry(int trackIndex, const Animation* animation, bool loop);
    void setCurrent(int trackIndex, TrackEntry* entry);
    void endEntry(TrackEntry* entry);
    void disposeQueue(TrackEntry* entry);
    void advance(int trackIndex, TrackEntry* entry, float delta, int depth);
    void fireEvents(TrackEntry* entry, float from, float to, bool includeFrom);
    void notifyStart(TrackEntry* entry);
    void notifyComplete(TrackEntry* entry);
    void notifyEvent(TrackEntry* entry, Event* event);
    TrackEntry* lastOf(int trackIndex) const;

    SkeletonData* _data = nullptr;
    std::string _skin;
    std::vector<TrackEntry*> _tracks; // the current entry of each track, retained; null when empty
    std::map<std::pair<std::string, std::string>, float> _mixes;
    float _timeScale = 1;
    StartListener _start;
    EndListener _end;
    CompleteListener _complete;
    EventListener _event;
};

} // namespace skeleton
} // namespace engine
