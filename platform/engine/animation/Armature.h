// A cut-out armature of the editor (engine::editor::Armature) and the player of its
// movements (ArmatureAnimation). Nothing is drawn; the movements keep time.
//
//   auto* a = Armature::create("libao");                     // null when not registered
//   a->getAnimation()->play("open qian");                     // its own loop setting
//   a->getAnimation()->setMovementEventCallFunc(
//       [](Armature* arm, MovementEventType type, const std::string& id) { ... });
//
// A movement of N frames at the file's frame rate (times the speed scale) plays frames
// 0..N-1; reaching frame N completes it: a looping movement reports LOOP_COMPLETE and starts
// over, a single one reports COMPLETE and stops. START is reported on the first frame after
// `play`. Frame events are reported as their frames are reached, on every loop.
#pragma once

#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
namespace editor {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class Bone : public Ref {
public:
    static Bone* create(const std::string& name);
    const std::string& getName() const { return _name; }
    const std::string& getParentName() const { return _parent; }
    Armature* getArmature() const { return _armature; }

private:
    friend class Armature;
    Bone() = default;
    std::string _name, _parent;
    Armature* _armature = nullptr;
};

class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
    using FrameCallback = std::function<void(Bone*, const std::string&, int, int)>;

    static ArmatureAnimation* create(Armature* armature);

    // `loop` -1 keeps the movement's own setting, 0 plays once, above 0 loops. An unknown
    // name changes nothing. `durationTo` (the blend into it) is kept only.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    void stop();
    bool isPlaying() const { return _playing && !_paused; }
    bool isPause() const { return _paused; }
    bool isComplete() const { return _complete; }

    const std::string& getCurrentMovementID() const { return _movement; }
    int getCurrentFrameIndex() const { return _frame; }
    int getMovementCount() const;
    int getRawDuration() const { return _frames; }
    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }
    AnimationData* getAnimationData() const { return _data; }
    void setAnimationData(AnimationData* data);

    void setMovementEventCallFunc(MovementCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameCallback callback) { _frameCallback = std::move(callback); }

    void update(float dt);

    ~ArmatureAnimation() override;

private:
    ArmatureAnimation() = default;
    void start(const MovementData& movement, int loop, int durationTo);
    void reportMovement(MovementEventType type);
    void reportFramesUpTo(int frame);

    Armature* _armature = nullptr; // the owner
    AnimationData* _data = nullptr;
    std::string _movement;
    const MovementData* _current = nullptr;
    int _frames = 0;
    int _durationTo = -1;
    bool _loop = false;
    bool _playing = false, _paused = false, _complete = false, _startPending = false;
    float _time = 0;   // seconds into the current loop, at the speed scale
    int _frame = 0;    // the frame shown
    int _reported = -1; // the last frame whose events were reported
    float _speedScale = 1;
    MovementCallback _movementCallback;
    FrameCallback _frameCallback;
};

class Armature : public Node {
public:
    // Null (and a log line) when no added file has an armature of that name.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return _animation; }
    ArmatureData* getArmatureData() const { return _data; }
    Bone* getBone(const std::string& name) const;
    const std::map<std::string, Bone*>& getBoneDic() const { return _bones; }

    void update(float dt) override;
    std::string getDescription() const override;
    const char* kind() const override { return "Armature"; }

private:
    Armature() = default;
    ArmatureData* _data = nullptr;
    ArmatureAnimation* _animation = nullptr;
    std::map<std::string, Bone*> _bones;
};

} // namespace editor
} // namespace engine
