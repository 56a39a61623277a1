// The stand-in animation nodes of the board's presentation seam.
#include "board/BoardFx.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Label.h"

#include <map>

using namespace engine;

namespace {
constexpr float kParticleLife = 0.5f;
constexpr float kTimelineLength = 0.2f;
} // namespace

BoardFxNode* BoardFxNode::create(Kind kind, const std::string& file) {
    auto* n = new BoardFxNode(kind, file);
    n->autorelease();
    return n;
}

const char* BoardFxNode::kind() const {
    switch (_kind) {
    case Kind::Skeleton: return "SkeletonAnimationEx";
    case Kind::Armature: return "Armature";
    case Kind::Particle: return "ParticleSystem";
    }
    return "BoardFxNode";
}

std::string BoardFxNode::getDescription() const {
    std::string d = Node::getDescription() + " file=" + _file;
    if (!_animation.empty()) d += " anim=" + _animation + (_loop ? " loop" : "");
    if (!_skin.empty()) d += " skin=" + _skin;
    return d;
}

void BoardFxNode::play(const std::string& name, bool loop) {
    stopActionByTag(BoardFx::kAnimationEndTag);
    _queued.clear();
    _animation = name;
    _loop = loop;
    _played.push_back(name);
    if (loop) return;
    Action* end = Sequence::create(DelayTime::create(BoardFx::durationOf(name)),
                                   CallFunc::create([this] { ended(); }), nullptr);
    end->setTag(BoardFx::kAnimationEndTag);
    runAction(end);
}

void BoardFxNode::queue(const std::string& name, bool loop) {
    if (_animation.empty() || _loop || !getActionByTag(BoardFx::kAnimationEndTag)) {
        play(name, loop);
        return;
    }
    _queued.emplace_back(name, loop);
}

void BoardFxNode::clearTracks() {
    stopActionByTag(BoardFx::kAnimationEndTag);
    _queued.clear();
    _animation.clear();
    _loop = false;
}

void BoardFxNode::ended() {
    // Keep this node alive through a listener that removes it.
    retain();
    std::function<void()> listener = _endListener;
    if (!_queued.empty()) {
        auto next = _queued.front();
        _queued.erase(_queued.begin());
        std::vector<std::pair<std::string, bool>> rest = _queued;
        play(next.first, next.second);
        _queued = rest;
    }
    if (listener) listener();
    release();
}

namespace BoardFx {

namespace {
BoardFxNode* fx(Node* node) {
    return dynamic_cast<BoardFxNode*>(node);
}
} // namespace

Node* createSkeleton(const std::string& base, float scale) {
    BoardFxNode* n = BoardFxNode::create(BoardFxNode::Kind::Skeleton, base + ".json");
    n->setScale(scale);
    return n;
}

void setAnimation(Node* node, const std::string& name, bool loop) {
    if (BoardFxNode* n = fx(node)) n->play(name, loop);
}

void addAnimation(Node* node, const std::string& name, bool loop) {
    if (BoardFxNode* n = fx(node)) n->queue(name, loop);
}

void clearTracks(Node* node) {
    if (BoardFxNode* n = fx(node)) n->clearTracks();
}

void setSkin(Node* node, const std::string& skin) {
    if (BoardFxNode* n = fx(node)) n->setSkin(skin);
}

void setEndListener(Node* node, std::function<void()> listener) {
    if (BoardFxNode* n = fx(node)) n->setEndListener(std::move(listener));
}

Node* createArmature(const std::string& name) {
    return BoardFxNode::create(BoardFxNode::Kind::Armature, "armature/" + name + "/" + name + ".ExportJson");
}

void playArmature(Node* node, const std::string& movement) {
    if (BoardFxNode* n = fx(node)) n->play(movement, true);
}

Action* createTimelineAction(Node* node, const std::string&, const std::string&) {
    // The landing bounce: a squash, then back to the node's rest scale.
    Action* a = Sequence::create(ScaleTo::create(kTimelineLength / 2, 1.1f, 0.9f),
                                 ScaleTo::create(kTimelineLength / 2, 1.0f, 1.0f), nullptr);
    a->setTag(node ? node->getTag() : Node::INVALID_TAG);
    return a;
}

Node* createParticle(const std::string& plist) {
    BoardFxNode* n = BoardFxNode::create(BoardFxNode::Kind::Particle, plist);
    n->runAction(Sequence::create(DelayTime::create(kParticleLife), RemoveSelf::create(), nullptr));
    return n;
}

Label* createLabel(const std::string& fnt, const std::string& text) {
    Label* l = Label::createWithBMFont(fnt, text);
    if (!l) l = Label::createWithSystemFont(text, "sans", 20);
    return l;
}

float durationOf(const std::string& animation) {
    static const std::map<std::string, float> lengths = {
        {"chuizi", 0.8f},       {"loop", 0.6f},          {"youtong", 0.9f},     {"youtong_stand", 0.5f},
        {"guanz_broken", 0.5f}, {"shet_attack", 0.6f},   {"shet_sj1", 0.4f},    {"shet_sj2", 0.4f},
        {"shet_sj3", 0.4f},     {"danke_broken", 0.5f},
    };
    auto it = lengths.find(animation);
    return it == lengths.end() ? 0.5f : it->second;
}

} // namespace BoardFx
