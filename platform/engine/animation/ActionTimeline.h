// The editor's timeline action (engine::timeline::ActionTimeline): per-property
// timelines of a layout, each bound to the node of its action tag in the tree the action
// runs on (the target included; a node's tag is its extension data's action tag). It plays
// frame indexes from a start to an end frame at the layout's frame rate (60 a second by
// default) times the time speed.
//
//   auto* action = LayoutLoader::createTimeline("res/putong.csb");
//   node->runAction(action);
//   action->gotoFrameAndPlay(0, false);
//   action->setLastFrameCallFunc([] { ... });     // each time the end frame is reached
//
// Reaching the end frame steps to it, runs the frame-end callbacks of that frame and the
// last-frame callback; a looping play then starts over from the start frame, a single play
// stops there and the action is done (the action manager lets it go). Frame events go to
// the frame-event listener as their frames are reached. Running the action gives it the
// target's tag.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/animation/Timeline.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace timeline {

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
    AnimationInfo() = default;
    AnimationInfo(std::string n, int start, int end) : name(std::move(n)), startIndex(start), endIndex(end) {}
};

class ActionTimeline : public Action {
public:
    static constexpr float kDefaultFrameRate = 60;

    static ActionTimeline* create();
    ~ActionTimeline() override;

    // --- Playing ---------------------------------------------------------------------
    void gotoFrameAndPlay(int startIndex);                // looping
    void gotoFrameAndPlay(int startIndex, bool loop);     // to the duration
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    void gotoFrameAndPause(int startIndex);
    // Plays a named animation (its start and end frames).
    void play(const std::string& animationName, bool loop);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }

    void setTimeSpeed(float speed) { _timeSpeed = speed; }
    float getTimeSpeed() const { return _timeSpeed; }
    // Frames a second (the layout's); 60 by default.
    void setFrameRate(float rate) { _frameRate = rate > 0 ? rate : kDefaultFrameRate; }
    float getFrameRate() const { return _frameRate; }
    void setDuration(int frames) { _duration = frames < 0 ? 0 : frames; }
    int getDuration() const { return _duration; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getCurrentFrame() const { return _currentFrame; }
    void setCurrentFrame(int frameIndex);

    // --- Timelines -------------------------------------------------------------------
    void addTimeline(Timeline* timeline);
    void removeTimeline(Timeline* timeline);
    const std::vector<Timeline*>& getTimelines() const { return _timelines; }

    void addAnimationInfo(const AnimationInfo& info) { _animations[info.name] = info; }
    void removeAnimationInfo(const std::string& name) { _animations.erase(name); }
    bool IsAnimationInfoExists(const std::string& name) const { return _animations.count(name) > 0; }
    AnimationInfo getAnimationInfo(const std::string& name) const;

    // --- Callbacks -------------------------------------------------------------------
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    void setFrameEventCallFunc(std::function<void(Frame*)> callback) { _frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    void addFrameEndCallFunc(int frameIndex, const std::string& key, std::function<void()> callback);
    void removeFrameEndCallFunc(int frameIndex, const std::string& key);
    void removeFrameEndCallFuncs(int frameIndex) { _frameEndCallbacks.erase(frameIndex); }
    void clearFrameEndCallFuncs() { _frameEndCallbacks.clear(); }
    // Called by event frames as they are reached.
    void emitFrameEvent(Frame* frame);

    // --- Action ----------------------------------------------------------------------
    // A new action with copies of the timelines, the animations, the duration, the frame
    // rate and the speed; no callbacks, and not playing.
    ActionTimeline* clone() const override;
    ActionTimeline* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

private:
    ActionTimeline() = default;
    void bindTimelines(Node* target);
    void stepTo(int frameIndex);
    void gotoFrame(int frameIndex);
    void reachEnd();

    std::vector<Timeline*> _timelines;
    std::map<std::string, AnimationInfo> _animations;
    float _frameRate = kDefaultFrameRate;
    float _timeSpeed = 1;
    int _duration = 0;
    int _startFrame = 0, _endFrame = 0, _currentFrame = 0;
    float _time = 0; // seconds played since the start frame, at the time speed
    bool _playing = false;
    bool _loop = false;
    bool _done = false;
    std::function<void()> _lastFrameCallback;
    std::function<void(Frame*)> _frameEventCallback;
    std::map<int, std::map<std::string, std::function<void()>>> _frameEndCallbacks;
};

} // namespace timeline
} // namespace engine
