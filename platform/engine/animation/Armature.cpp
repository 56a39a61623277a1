/*
 * Plays the named movements of a registered armature and reports their progress to callbacks.
 * `Armature::init` looks up the data by name, creates the bones and an `ArmatureAnimation`, and
 * schedules updates, which are passed on to the animation. Playing a movement only resets state;
 * the following updates turn time into a frame, report the bone events passed on the way and then
 * either wrap or complete. Callbacks run in the middle of an update and may start another
 * movement, so state is written before the call that could replace it.
 */
#include "platform/engine/animation/Armature.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/TextUtils.h"

#include <cmath>

namespace engine {
namespace editor {

Bone* Bone::create(const std::string& name) {
    auto* b = new Bone();
    b->_name = name;
    return created(b, true);
}

// --- ArmatureAnimation ----------------------------------------------------------------------

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    auto* a = new ArmatureAnimation();
    // Not retained: the armature retains its animation, and a reference in both directions would
    // keep the two alive for good.
    a->_armature = armature;
    return created(a, true);
}

ArmatureAnimation::~ArmatureAnimation() {
    safeRelease(_data);
}

void ArmatureAnimation::setAnimationData(AnimationData* data) {
    setRetained(_data, data);
    // This pointed into the old data. Updates do nothing until another movement is played.
    _current = nullptr;
}

int ArmatureAnimation::getMovementCount() const {
    return _data ? _data->getMovementCount() : 0;
}

void ArmatureAnimation::start(const MovementData& movement, int loop, int durationTo) {
    _current = &movement;
    _movement = movement.name;
    _frames = movement.frames;
    // A negative value takes the movement's own setting, 0 plays once, and anything above 0 loops.
    _loop = loop < 0 ? movement.loop : loop > 0;
    _durationTo = durationTo;
    _playing = true;
    _paused = false;
    _complete = false;
    // START is left to the first update, so a callback set just after `play` still receives it.
    _startPending = true;
    _time = 0;
    _frame = 0;
    // Lies before frame 0, so that events on frame 0 are reported too.
    _reported = -1;
}

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const MovementData* m = _data ? _data->getMovement(movementName) : nullptr;
    if (!m) {
        log("ArmatureAnimation: \"%s\" has no movement \"%s\"", _armature ? _armature->getName().c_str() : "",
            movementName.c_str());
        // An unknown name is logged and the movement already playing goes on.
        return;
    }
    start(*m, loop, durationTo);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!_data || index < 0 || index >= _data->getMovementCount()) return;
    start(_data->movements[static_cast<size_t>(index)], loop, durationTo);
}

void ArmatureAnimation::gotoAndPlay(int frameIndex) {
    if (!_current) return;
    _frame = frameIndex < 0 ? 0 : frameIndex >= _frames ? _frames - 1 : frameIndex;
    _time = static_cast<float>(_frame) / (_data ? _data->frameRate : 60);
    // Events before the target frame are skipped, while those on it are reported by the next
    // update that runs. Frame 12 at 60 frames a second gives time 0.2 and 11 here, so an event on
    // frame 12 still fires.
    _reported = _frame - 1;
    _playing = true;
    _paused = false;
    _complete = false;
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
    gotoAndPlay(frameIndex);
    _paused = true;
}

void ArmatureAnimation::stop() {
    _playing = false;
    // A movement stopped before its first update does not report START. `_current` is kept, so
    // `gotoAndPlay` can take the movement up again.
    _startPending = false;
}

void ArmatureAnimation::reportMovement(MovementEventType type) {
    if (_movementCallback) {
        // Calls a copy, since the callback may replace `_movementCallback` while it runs.
        MovementCallback callback = _movementCallback;
        callback(_armature, type, _movement);
    }
}

void ArmatureAnimation::reportFramesUpTo(int frame) {
    if (!_current) return;
    for (const FrameEventData& e : _current->events) {
        // Covers the frames after the last reported one up to and including `frame`. Going from 3
        // to 7 in one update reports the events of 4, 5, 6 and 7, in the order in which the data
        // lists them.
        if (e.frame > _reported && e.frame <= frame && _frameCallback) {
            FrameCallback callback = _frameCallback;
            callback(_armature ? _armature->getBone(e.bone) : nullptr, e.name, e.frame, frame);
        }
    }
    // Advances without a callback as well, so one set later does not receive events already
    // passed.
    _reported = frame;
}

void ArmatureAnimation::update(float dt) {
    if (!_playing || _paused || !_current) return;
    retain(); // a callback may remove the armature
    // A copy, because `_movement` changes as soon as a callback plays something else.
    const std::string movement = _movement;
    if (_startPending) {
        _startPending = false;
        reportMovement(MovementEventType::START);
    }
    const float rate = _data ? _data->frameRate : 60;
    _time += dt * _speedScale;
    // Invariant: a movement that the callbacks replaced or stopped is not stepped further.
    while (_playing && _movement == movement) {
        int frame = static_cast<int>(std::floor(_time * rate + 1e-4f));
        if (frame < _frames) {
            _frame = frame;
            reportFramesUpTo(frame);
            break;
        }
        // A long update still ends on the last frame and reports its events before the movement
        // wraps or completes.
        _frame = _frames - 1;
        reportFramesUpTo(_frames - 1);
        if (!_loop) {
            // Set before COMPLETE is reported, so that a callback which plays the next movement is
            // not overwritten. That movement is stepped from the next update on.
            _playing = false;
            _complete = true;
            reportMovement(MovementEventType::COMPLETE);
            break;
        }
        // A loop lasts `_frames` frames: with 20 frames at 60 a second, time 0.4 gives frame 24,
        // the events up to 19 are reported, and 20 / 60 is taken off, which leaves frame 4.
        _time -= static_cast<float>(_frames) / rate;
        // Reset before LOOP_COMPLETE is reported, so that a `gotoAndPlay` in the callback keeps
        // the value it sets.
        _reported = -1;
        reportMovement(MovementEventType::LOOP_COMPLETE);
    }
    release();
}

// --- Armature ------------------------------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
    return initOrNull(new Armature(), [&](Armature* a) { return a->init(name); });
}

bool Armature::init(const std::string& name) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ArmatureData* data = manager->getArmatureData(name);
    // Without registered data `init` stops before any bone or animation exists, so the destructor
    // has to cope with both missing.
    if (!data) {
        log("Armature: no armature \"%s\" is registered", name.c_str());
        return false;
    }
    setRetained(_data, data);
    setName(name);
    setContentSize(data->size);
    setAnchorPoint(data->anchor);
    for (const auto& b : data->bones) {
        Bone* bone = Bone::create(b.first);
        // The parent is stored by its name, not as a pointer, so the bones can be created in any
        // order.
        bone->_parent = b.second;
        bone->_armature = this;
        bone->retain();
        _bones[b.first] = bone;
    }
    _animation = ArmatureAnimation::create(this);
    _animation->retain();
    _animation->setAnimationData(manager->getAnimationData(name));
    scheduleUpdate();
    return true;
}

Armature::~Armature() {
    for (auto& b : _bones) {
        // A bone that is retained elsewhere outlives the armature and must not keep pointing to
        // it.
        b.second->_armature = nullptr;
        b.second->release();
    }
    safeRelease(_animation);
    safeRelease(_data);
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = _bones.find(name);
    return it == _bones.end() ? nullptr : it->second;
}

void Armature::update(float dt) {
    // The animation's own retain covers only the animation. This one keeps the armature alive
    // until the callbacks return, and the release may delete it, so no member may be used after
    // that.
    retain();
    if (_animation) _animation->update(dt);
    release();
}

std::string Armature::getDescription() const {
    std::string out = Node::getDescription();
    // Before the first movement, only the node's own description is returned.
    if (_animation && !_animation->getCurrentMovementID().empty()) {
        out += " movement=" + quotedForDump(_animation->getCurrentMovementID());
        if (_animation->isComplete()) out += " complete";
    }
    return out;
}

} // namespace editor
} // namespace engine
