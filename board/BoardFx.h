// BoardFx: the board's presentation seam. Every skeleton, armature, timeline, particle and
// label the board shows is made and played through these functions, so the board logic
// never depends on which animation runtime draws them.
//
// Today they make BoardFxNode stand-ins: nodes that remember what they play and end a
// once-animation after its known length (BoardFx::durationOf), firing the end listener,
// exactly as a runtime would; a particle removes itself after its life. Nothing is drawn.
//
//   Node* pot = BoardFx::createSkeleton("armatureSpin/guanz/guanz", 1.12f);
//   BoardFx::setAnimation(pot, "guanz_ok", true);
//   BoardFx::setEndListener(hammer, [this] { unlock(); });
#pragma once

#include "platform/engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Action;
class Label;
} // namespace engine

// A stand-in animation node: what it is made from and what it plays now.
class BoardFxNode : public engine::Node {
public:
    enum class Kind { Skeleton, Armature, Particle };
    static BoardFxNode* create(Kind kind, const std::string& file);

    Kind fxKind() const { return _kind; }
    const std::string& file() const { return _file; }
    const std::string& animation() const { return _animation; }
    bool looping() const { return _loop; }
    const std::string& skin() const { return _skin; }
    // Every animation started on the node, in order (tests read it).
    const std::vector<std::string>& played() const { return _played; }

    void play(const std::string& name, bool loop);
    void queue(const std::string& name, bool loop);
    void clearTracks();
    void setSkin(const std::string& skin) { _skin = skin; }
    void setEndListener(std::function<void()> f) { _endListener = std::move(f); }

    const char* kind() const override;
    std::string getDescription() const override;

private:
    BoardFxNode(Kind kind, std::string file) : _kind(kind), _file(std::move(file)) {}
    void ended();

    Kind _kind;
    std::string _file;
    std::string _animation;
    bool _loop = false;
    std::string _skin;
    std::vector<std::string> _played;
    std::vector<std::pair<std::string, bool>> _queued;
    std::function<void()> _endListener;
};

namespace BoardFx {

constexpr int kAnimationEndTag = 70001;

// "<base>.json" / "<base>.atlas" at a scale.
engine::Node* createSkeleton(const std::string& base, float scale);
void setAnimation(engine::Node* node, const std::string& name, bool loop);
// Plays after the current once-animation ends (at once when nothing plays).
void addAnimation(engine::Node* node, const std::string& name, bool loop);
void clearTracks(engine::Node* node);
void setSkin(engine::Node* node, const std::string& skin);
// Called when a once-animation of the node ends.
void setEndListener(engine::Node* node, std::function<void()> listener);

// An editor armature by name; `play` starts a movement.
engine::Node* createArmature(const std::string& name);
void playArmature(engine::Node* node, const std::string& movement);

// The editor timeline of `csb` played once on `node` (child `child`): a finite action
// tagged with the node's own tag, ending at the timeline's last frame.
engine::Action* createTimelineAction(engine::Node* node, const std::string& csb, const std::string& child);

// A particle system from a plist; it removes itself after its life.
engine::Node* createParticle(const std::string& plist);

// A bitmap-font label.
engine::Label* createLabel(const std::string& fnt, const std::string& text);

// The length of a once-animation by name, in seconds (0.5 s for a name not listed).
float durationOf(const std::string& animation);

} // namespace BoardFx
