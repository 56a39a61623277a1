/*
 * Plays frame-indexed timelines on the tree of the node the action runs on. Starting the action
 * binds timelines to nodes by action tag and applies the current frame; the goto and play methods
 * set the frame range and the playing state. While playing, `step` adds scaled time, converts it
 * to a frame and sends that frame to the timelines and the frame-end callbacks, wrapping or
 * finishing at the end frame. `_time` counts from the start frame and not from frame 0, so code
 * that changes the current frame during play has to set both.
 */
#include "platform/engine/animation/ActionTimeline.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/ui/ComExtensionData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace timeline {

ActionTimeline* ActionTimeline::create() {
    return created(new ActionTimeline(), true);
}

ActionTimeline::~ActionTimeline() {
    for (Timeline* t : _timelines) {
        // A timeline that is still retained elsewhere outlives this action, so its pointer back is
        // cleared before the release.
        t->setActionTimeline(nullptr);
        t->release();
    }
}

// --- Playing -----------------------------------------------------------------------------

void ActionTimeline::gotoFrameAndPlay(int startIndex) {
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    // The end frame is read from `_duration` at this moment; a later `setDuration` does not move
    // it.
    gotoFrameAndPlay(startIndex, _duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    // The range is put in order first and the current frame is then forced into it: start 10, end
    // 5, current 30 gives start, end and current all 10.
    _startFrame = std::max(0, startIndex);
    _endFrame = std::max(_startFrame, endIndex);
    _currentFrame = std::min(std::max(currentFrameIndex, _startFrame), _endFrame);
    // Start 10 and current 30 at 60 frames a second give 20 / 60, about 0.33 seconds.
    _time = static_cast<float>(_currentFrame - _startFrame) / _frameRate;
    _loop = loop;
    _playing = true;
    _done = false;
    for (Timeline* t : _timelines) t->resetStep();
    gotoFrame(_currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int startIndex) {
    _startFrame = _currentFrame = std::max(0, startIndex);
    _playing = false;
    gotoFrame(_currentFrame);
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
    auto it = _animations.find(animationName);
    // An unknown name leaves the running play as it is.
    if (it == _animations.end()) return;
    gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
}

void ActionTimeline::setCurrentFrame(int frameIndex) {
    // A frame outside the current range is ignored, not clamped. Whether the action is playing
    // does not change.
    if (frameIndex < _startFrame || frameIndex > _endFrame) return;
    _currentFrame = frameIndex;
    _time = static_cast<float>(frameIndex - _startFrame) / _frameRate;
    gotoFrame(frameIndex);
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? AnimationInfo() : it->second;
}

// --- Timelines ----------------------------------------------------------------------------

void ActionTimeline::addTimeline(Timeline* timeline) {
    // Refusing duplicates keeps one reference for each entry, which matches the single release on
    // removal.
    if (!timeline || std::find(_timelines.begin(), _timelines.end(), timeline) != _timelines.end()) return;
    timeline->retain();
    timeline->setActionTimeline(this);
    _timelines.push_back(timeline);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    auto it = std::find(_timelines.begin(), _timelines.end(), timeline);
    if (it == _timelines.end()) return;
    _timelines.erase(it);
    timeline->setActionTimeline(nullptr);
    // Comes last because it may delete the timeline.
    timeline->release();
}

// --- Callbacks ----------------------------------------------------------------------------

void ActionTimeline::addFrameEndCallFunc(int frameIndex, const std::string& key, std::function<void()> callback) {
    // The same key on the same frame replaces the earlier callback; different keys run in the
    // order of the keys.
    _frameEndCallbacks[frameIndex][key] = std::move(callback);
}

void ActionTimeline::removeFrameEndCallFunc(int frameIndex, const std::string& key) {
    auto it = _frameEndCallbacks.find(frameIndex);
    if (it != _frameEndCallbacks.end()) it->second.erase(key);
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
    if (_frameEventCallback) {
        // The copy keeps the function alive if the listener clears or replaces itself while it
        // runs.
        auto callback = _frameEventCallback;
        callback(frame);
    }
}

// --- Action ---------------------------------------------------------------------------------

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->_frameRate = _frameRate;
    copy->_timeSpeed = _timeSpeed;
    copy->_duration = _duration;
    // The copy starts out with the whole length as its range, from frame 0.
    copy->_endFrame = _duration;
    copy->_animations = _animations;
    // Timelines are copied, not shared, because each one refers to a single owner and a single
    // node.
    for (const Timeline* t : _timelines) copy->addTimeline(t->clone());
    return copy;
}

void ActionTimeline::bindTimelines(Node* target) {
    // Bindings from an earlier run are dropped, or the search below would treat those timelines as
    // taken.
    for (Timeline* t : _timelines) t->setNode(nullptr);
    // Depth first from the target itself; the first node of an action tag takes its timelines.
    std::vector<Node*> stack{target};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (const editor::ComExtensionData* data = editor::ComExtensionData::getFrom(n)) {
            for (Timeline* t : _timelines)
                if (!t->getNode() && t->getActionTag() == data->getActionTag()) t->setNode(n);
        }
        const auto& children = n->getChildren();
        // Children are pushed last to first so that the first is popped next. A target with
        // children A and B, where A has child C, is visited as target, A, C, B. Nodes without
        // extension data bind nothing, but their children are still searched.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (!target) return;
    setTag(target->getTag());
    bindTimelines(target);
    _done = false;
    // Needs the bindings made above. It also shows the right frame when `gotoFrameAndPlay` was
    // called before the action was run.
    gotoFrame(_currentFrame);
}

void ActionTimeline::gotoFrame(int frameIndex) {
    for (Timeline* t : _timelines) t->gotoFrame(frameIndex);
}

void ActionTimeline::stepTo(int frameIndex) {
    _currentFrame = frameIndex;
    for (Timeline* t : std::vector<Timeline*>(_timelines)) t->stepToFrame(frameIndex);
    auto it = _frameEndCallbacks.find(frameIndex);
    if (it != _frameEndCallbacks.end()) {
        // Iterates over a copy, since a callback may add or remove frame-end callbacks of this
        // very frame.
        auto callbacks = it->second;
        for (auto& entry : callbacks) entry.second();
    }
}

void ActionTimeline::reachEnd() {
    if (_lastFrameCallback) {
        auto callback = _lastFrameCallback;
        callback();
    }
}

void ActionTimeline::step(float dt) {
    if (!_playing || _done || !_target) return;
    // Callbacks may stop the action or remove its node: both live until the step ends.
    retain();
    Node* target = _target;
    target->retain();
    _time += dt * _timeSpeed;
    const int span = _endFrame - _startFrame;
    // The small addition keeps float rounding from losing a frame: a product of 2.99999 would
    // otherwise be floored to 2.
    int frame = _startFrame + static_cast<int>(std::floor(_time * _frameRate + 1e-4f));
    // Invariant: every loop that ended within this step has reached its end frame once.
    while (_playing && frame >= _endFrame) {
        stepTo(_endFrame);
        reachEnd();
        // With an empty range the subtraction below would take nothing off and the loop would not
        // end, so a looping play of a single frame finishes as well.
        if (!_loop || span == 0) {
            _playing = false;
            _done = true;
            break;
        }
        // The time beyond the end is kept. With frames 0 to 10 at 60 a second, a step of 0.25
        // seconds gives frame 15: frame 10 is stepped to, 10 / 60 is taken off, and play goes on
        // at frame 5.
        _time -= static_cast<float>(span) / _frameRate;
        for (Timeline* t : _timelines) t->resetStep();
        frame = _startFrame + static_cast<int>(std::floor(_time * _frameRate + 1e-4f));
    }
    // Skipped when a callback paused the play, so the end frame stays on show.
    if (_playing && !_done) stepTo(frame);
    target->release();
    release();
}

} // namespace timeline
} // namespace engine
