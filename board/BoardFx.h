// BoardFx: how the board makes and plays the animations of its items and effects:
// skeletons (SkeletonAnimationEx), editor armatures, the landing timelines
// (TimelinePlayer), particles (CParticleFactory) and bitmap-font labels.
//
// A file that cannot be read still gives a node: a BoardFxNode stand-in (with a log line)
// that remembers what it plays and ends a once-animation after a default length, so the
// board never waits on an animation that cannot start.
//
//   Node* pot = BoardFx::createSkeleton("armatureSpin/guanz/guanz", 1.12f);
//   BoardFx::setAnimation(pot, "guanz_ok", true);
//   BoardFx::setEndListener(hammer, [this] { unlock(); });
#pragma once

#include "platform/engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Action;
class Label;
} // namespace engine

// The stand-in node for an animation whose files cannot be read.
class BoardFxNode : public engine::Node {
public:
    enum class Kind { Skeleton, Armature, Particle };
    static BoardFxNode* create(Kind kind, const std::string& file);

    Kind fxKind() const { return _kind; }
    const std::string& file() const { return _file; }
    const std::string& animation() const { return _animation; }
    bool looping() const { return _loop; }
    const std::string& skin() const { return _skin; }

    void play(const std::string& name, bool loop);
    void queue(const std::string& name, bool loop);
    void clearTracks();
    void setSkin(const std::string& skin) { _skin = skin; }
    void setEndListener(std::function<void()> f) { _endListener = std::move(f); }

    const char* kind() const override { return "BoardFxNode"; }
    std::string getDescription() const override;

private:
    BoardFxNode(Kind kind, std::string file) : _kind(kind), _file(std::move(file)) {}
    void ended();

    Kind _kind;
    std::string _file;
    std::string _animation;
    bool _loop = false;
    std::string _skin;
    std::vector<std::pair<std::string, bool>> _queued;
    std::function<void()> _endListener;
};

namespace BoardFx {

constexpr int kAnimationEndTag = 70001;

// Registers the landing timelines ("res/putong.csb", "res/shuidi.csb") with the player.
void addTimelines();

// "<base>.json" / "<base>.atlas" at a scale.
engine::Node* createSkeleton(const std::string& base, float scale);
void setAnimation(engine::Node* node, const std::string& name, bool loop);
// Plays after the current animation (at once when nothing plays).
void addAnimation(engine::Node* node, const std::string& name, bool loop);
void clearTracks(engine::Node* node);
void setSkin(engine::Node* node, const std::string& skin);
// Called when an animation of the node ends.
void setEndListener(engine::Node* node, std::function<void()> listener);
// The animation a node plays now ("" for none).
std::string currentAnimation(engine::Node* node);

// An editor armature by name, from "armature/<name>/<name>.ExportJson"; `play` starts a movement.
engine::Node* createArmature(const std::string& name);
void playArmature(engine::Node* node, const std::string& movement);

// The editor timeline of `csb` played once on `node` (child `child`): a finite action
// tagged with the node's own tag.
engine::Action* createTimelineAction(engine::Node* node, const std::string& csb, const std::string& child);

// A particle system from a plist; it removes itself when it has finished.
engine::Node* createParticle(const std::string& plist);

// A bitmap-font label. A label made hidden (`shown` false) reads its font the first time it
// shows: a board makes one per fruit, and most never show.
engine::Label* createLabel(const std::string& fnt, const std::string& text, bool shown = true);

// The length of a node's animation by name (a stand-in's default for its own).
float lengthOf(engine::Node* node, const std::string& animation);
// The length a stand-in gives a once-animation.
float durationOf(const std::string& animation);

} // namespace BoardFx
