// The board's animations over the kits, with the stand-in for files that cannot be read.
#include "board/BoardFx.h"

#include "core/Log.h"
#include "foundation/CParticleFactory.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/TimelinePlayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Label.h"

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;
using engine::skeleton::SkeletonAnimation;

namespace {
constexpr float kStandInLife = 0.5f;
constexpr float kStandInBounce = 0.2f;
} // namespace

// --- The stand-in ----------------------------------------------------------------------------

BoardFxNode* BoardFxNode::create(Kind kind, const std::string& file) {
    auto* n = new BoardFxNode(kind, file);
    n->autorelease();
    return n;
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
    if (loop) return;
    Action* end = Sequence::create(DelayTime::create(BoardFx::durationOf(name)), CallFunc::create([this] { ended(); }),
                                   nullptr);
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
    retain(); // a listener may remove the node
    std::function<void()> listener = _endListener;
    if (!_queued.empty()) {
        auto next = _queued.front();
        std::vector<std::pair<std::string, bool>> rest(_queued.begin() + 1, _queued.end());
        play(next.first, next.second);
        _queued = rest;
    }
    if (listener) listener();
    release();
}

// --- The seam ----------------------------------------------------------------------------------

namespace BoardFx {

namespace {
BoardFxNode* standIn(Node* node) {
    return dynamic_cast<BoardFxNode*>(node);
}
SkeletonAnimation* skeleton(Node* node) {
    return dynamic_cast<SkeletonAnimation*>(node);
}
} // namespace

void addTimelines() {
    TimelinePlayer::getInstance()->addTimeline("res/putong.csb", true);
    TimelinePlayer::getInstance()->addTimeline("res/shuidi.csb", true);
}

Node* createSkeleton(const std::string& base, float scale) {
    if (SkeletonAnimation* s = SkeletonAnimationEx::getInstance()->create(base + ".json", base + ".atlas", scale)) return s;
    kelvo::log("BoardFx: the skeleton %s cannot be read; a stand-in plays it", base.c_str());
    BoardFxNode* n = BoardFxNode::create(BoardFxNode::Kind::Skeleton, base + ".json");
    n->setScale(scale);
    return n;
}

void setAnimation(Node* node, const std::string& name, bool loop) {
    if (SkeletonAnimation* s = skeleton(node))
        s->setAnimation(0, name, loop);
    else if (BoardFxNode* n = standIn(node))
        n->play(name, loop);
}

void addAnimation(Node* node, const std::string& name, bool loop) {
    if (SkeletonAnimation* s = skeleton(node)) {
        if (s->getCurrent(0))
            s->addAnimation(0, name, loop, 0);
        else
            s->setAnimation(0, name, loop);
    } else if (BoardFxNode* n = standIn(node)) {
        n->queue(name, loop);
    }
}

void clearTracks(Node* node) {
    if (SkeletonAnimation* s = skeleton(node))
        s->clearTracks();
    else if (BoardFxNode* n = standIn(node))
        n->clearTracks();
}

void setSkin(Node* node, const std::string& skin) {
    if (SkeletonAnimation* s = skeleton(node))
        s->setSkin(skin);
    else if (BoardFxNode* n = standIn(node))
        n->setSkin(skin);
}

void setEndListener(Node* node, std::function<void()> listener) {
    if (SkeletonAnimation* s = skeleton(node))
        s->setEndListener([listener](skeleton::TrackEntry*) {
            if (listener) listener();
        });
    else if (BoardFxNode* n = standIn(node))
        n->setEndListener(std::move(listener));
}

std::string currentAnimation(Node* node) {
    if (SkeletonAnimation* s = skeleton(node)) {
        skeleton::TrackEntry* e = s->getCurrent(0);
        return e && e->getAnimation() ? e->getAnimation()->name : "";
    }
    if (auto* a = dynamic_cast<Armature*>(node))
        return a->getAnimation() ? a->getAnimation()->getCurrentMovementID() : "";
    if (BoardFxNode* n = standIn(node)) return n->animation();
    return "";
}

Node* createArmature(const std::string& name) {
    const std::string file = "armature/" + name + "/" + name + ".ExportJson";
    ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    if (Armature* a = Armature::create(name)) return a;
    kelvo::log("BoardFx: the armature %s cannot be read; a stand-in plays it", file.c_str());
    return BoardFxNode::create(BoardFxNode::Kind::Armature, file);
}

void playArmature(Node* node, const std::string& movement) {
    if (auto* a = dynamic_cast<Armature*>(node)) {
        if (a->getAnimation()) a->getAnimation()->play(movement);
    } else if (BoardFxNode* n = standIn(node)) {
        n->play(movement, true);
    }
}

Action* createTimelineAction(Node* node, const std::string& csb, const std::string& child) {
    if (Action* a = TimelinePlayer::getInstance()->createAction(node, csb, child, false)) return a;
    // Without the timeline: a short squash back to the rest scale, under the node's tag.
    Action* a = Sequence::create(ScaleTo::create(kStandInBounce / 2, 1.1f, 0.9f),
                                 ScaleTo::create(kStandInBounce / 2, 1.0f, 1.0f), nullptr);
    a->setTag(node ? node->getTag() : Node::INVALID_TAG);
    return a;
}

Node* createParticle(const std::string& plist) {
    CParticleFactoryManager* manager = CParticleFactoryManager::sharedFactoryManager();
    CParticleFactory* factory = manager->getParticleFactory(plist.c_str());
    if (!factory) {
        factory = CParticleFactory::create(plist.c_str());
        if (factory) manager->addParticleFactory(plist.c_str(), factory);
    }
    if (factory)
        if (ParticleSystemQuad* p = factory->createParticle()) {
            p->setAutoRemoveOnFinish(true);
            return p;
        }
    kelvo::log("BoardFx: the particles %s cannot be read; a stand-in shows them", plist.c_str());
    BoardFxNode* n = BoardFxNode::create(BoardFxNode::Kind::Particle, plist);
    n->runAction(Sequence::create(DelayTime::create(kStandInLife), RemoveSelf::create(), nullptr));
    return n;
}

namespace {
class LazyFontLabel : public Label {
public:
    static LazyFontLabel* create(const std::string& fnt, const std::string& text) {
        auto* l = new LazyFontLabel(fnt);
        if (!l->init()) {
            delete l;
            return nullptr;
        }
        l->setString(text);
        l->Label::setVisible(false);
        l->autorelease();
        return l;
    }
    void setVisible(bool visible) override {
        if (visible && !_fontRead) {
            _fontRead = true;
            setBMFontFilePath(_fnt);
        }
        Label::setVisible(visible);
    }

private:
    explicit LazyFontLabel(std::string fnt) : _fnt(std::move(fnt)) {}
    std::string _fnt;
    bool _fontRead = false;
};
} // namespace

Label* createLabel(const std::string& fnt, const std::string& text, bool shown) {
    if (!shown)
        if (Label* l = LazyFontLabel::create(fnt, text)) return l;
    Label* l = Label::createWithBMFont(fnt, text);
    if (!l) l = Label::createWithSystemFont(text, "sans", 20);
    return l;
}

float lengthOf(Node* node, const std::string& animation) {
    if (SkeletonAnimation* s = skeleton(node))
        if (const skeleton::Animation* a = s->findAnimation(animation)) return a->duration;
    return durationOf(animation);
}

float durationOf(const std::string&) {
    return kStandInLife;
}

} // namespace BoardFx
