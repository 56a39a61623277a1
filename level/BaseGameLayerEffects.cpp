// The level screen's crash effects: the two effect queues' display operations, the effect of
// each crashed fruit, cover, surface and obstacle, the swapped special pair and the
// full-board windmill.
#include "level/BaseGameLayer.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/CParticleFactory.h"
#include "foundation/GameConstants.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/SoundPlayer.h"
#include "level/EffectBumper.h"
#include "level/LevelScore.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Layer.h"

using namespace engine;

namespace {

// Fallback for addCreashEleEffect when there is no board to ask for its scale; about 0.778.
constexpr float kBoardScale = 7.0f / 9.0f;

// `base` is a path without its extension, since the skeleton and its atlas lie side by side under
// one name. The result is null when the created object is not a SkeletonAnimation, so callers test
// it.
skeleton::SkeletonAnimation* skeletonOf(const std::string& base) {
    return dynamic_cast<skeleton::SkeletonAnimation*>(SkeletonAnimationEx::getInstance()->create(base + ".json", base + ".atlas", 1));
}

// Starts `animation` once on `track` and makes the node remove itself when it ends; false
// (the node dropped) when the skeleton has no such animation.
bool playOnceAndGo(skeleton::SkeletonAnimation* node, const std::string& animation, int track) {
    // Needs a node that already has a parent, because both endings take it off that parent. On
    // failure the listener is cleared first, so the removal happens once. After false the caller
    // must not touch the node again.
    node->setEndListener([node](skeleton::TrackEntry*) { node->removeFromParent(); });
    if (node->setAnimation(track, animation, false)) return true;
    node->setEndListener(nullptr);
    node->removeFromParent();
    return false;
}

// The wait is an action of `node`, so it runs on that node's action time and goes when the node
// goes.
void later(Node* node, float delay, const std::function<void()>& f) {
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(f), nullptr));
}

} // namespace

// Gives null when the parent, the skeleton or the animation is missing. A node it does return
// belongs to the parent and removes itself at the end, so a caller may turn or scale it at once
// but must not keep the pointer.
Node* BaseGameLayer::playSkeletonOnce(Node* parent, const std::string& base, const std::string& animation, int track,
                                      int z, const Vec2& position) {
    if (!parent) return nullptr;
    skeleton::SkeletonAnimation* node = skeletonOf(base);
    if (!node) return nullptr;
    node->setPosition(position);
    // Added before it plays, because playOnceAndGo drops a node without the animation by removing
    // it from its parent.
    parent->addChild(node, z);
    return playOnceAndGo(node, animation, track) ? node : nullptr;
}

Node* BaseGameLayer::addParticle(Node* parent, const std::string& plist, int z, const Vec2& position) {
    if (!parent) return nullptr;
    CParticleFactory* factory = CParticleFactory::create(plist.c_str());
    Node* particle = factory ? factory->createParticle() : nullptr;
    if (!particle) return nullptr;
    // The factory hands back a plain Node, so the cast finds out whether it is a particle system
    // that can remove itself once its particles are spent.
    if (auto* system = dynamic_cast<ParticleSystem*>(particle)) system->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    parent->addChild(particle, z);
    return particle;
}

// One word serves as folder, file and animation name: "abc" loads
// armatureSpin/xiaochu_Export/abc/abc and plays "abc". addCreashEffect takes these words from
// color_effec_elem.
void BaseGameLayer::showEffectNormal(std::string name, Vec2 position, float) {
    playSkeletonOnce(_effectLayer, "armatureSpin/xiaochu_Export/" + name + "/" + name, name, 102, 16, position);
}

// `name` is an effect word with a colour digit from 1 to 6, as addCreashEffect builds it.
// "hengxiao3" passes the check and becomes "hengxiao"; the digit is then dropped, so the six
// colours share one look. An empty name or another last character shows nothing.
void BaseGameLayer::showEffect(std::string name, Vec2 position, float) {
    if (name.empty() || name.back() < '1' || name.back() > '6') return;
    const std::string effect = name.substr(0, name.size() - 1);
    const std::string beams = "armatureSpin/jineng1/lizi/jineng1.plist";
    Layer* layer = _effectLayer;
    auto beamParticles = [this, layer, beams, position](std::initializer_list<float> angles) {
        // The angles are copied into a vector because an initializer_list's storage ends with the
        // call, while the beams start 0.4 s later.
        std::vector<float> turns(angles);
        later(layer, 0.4f, [this, layer, beams, position, turns] {
            for (float angle : turns) {
                if (Node* p = addParticle(layer, beams, 17, position)) p->setRotation(angle);
            }
        });
    };
    if (effect == "hengxiao") {
        playSkeletonOnce(layer, "armatureSpin/jineng1/jineng1", "hengxiao", 102, 16, position);
        beamParticles({90});
    } else if (effect == "shuxiao") {
        playSkeletonOnce(layer, "armatureSpin/jineng1/jineng1", "shuxiao", 102, 16, position);
        beamParticles({0});
    } else if (effect == "shizi") {
        playSkeletonOnce(layer, "armatureSpin/jineng1/jineng1", "shizi_3", 141, 16, position);
        // The cross joins the angles of the two line effects above, 0 and 90.
        beamParticles({0, 90});
    } else if (effect == "xuanwo") {
        // `position` is in this layer's coordinates. It goes through world space into the surface
        // layer's own, so the effect stays on the same screen point although its parent differs.
        // Without that layer the effect layer takes it unconverted.
        Node* surface = _board ? _board->getSurfaceEfectLayer() : nullptr;
        if (surface)
            playSkeletonOnce(surface, "armatureSpin/ljf/ljf", "ljf", 20, 16,
                             surface->convertToNodeSpace(convertToWorldSpace(position)));
        else
            playSkeletonOnce(layer, "armatureSpin/ljf/ljf", "ljf", 20, 16, position);
    } else if (effect == "zhadan") {
        playSkeletonOnce(layer, "armatureSpin/zhadan/zhadan", "zhadan", 20, 17, position);
        later(layer, 0.2f, [this, layer, position] {
            addParticle(layer, "armatureSpin/zhadan/lizi/zhadan.plist", 17, position);
        });
    } else if (effect == "Xxiao") {
        // The same cross animation turned by 45 degrees; the beam angles below are likewise 0 and
        // 90 plus 45. The node is tested because playSkeletonOnce may return null.
        if (Node* x = playSkeletonOnce(layer, "armatureSpin/jineng1/jineng1", "shizi_3", 141, 16, position))
            x->setRotation(45);
        // The first beams along one diagonal, the second along the other.
        beamParticles({45, 135});
    }
}

// Turns a kind and a colour into a queued effect: kind 2 with colour 3 queues "hengxiao3". onCrash
// passes a piece's variant number as the kind, while onSwapEffectCrash passes 13 or 14 for a
// swapped pair. Kinds without a case show nothing. The colour must be 1 to 6, as it indexes
// color_effec_elem from 1 and becomes the digit showEffect checks.
void BaseGameLayer::addCreashEffect(const Vec2& position, int kind, int colour) {
    if (colour < 1 || colour > 6) return;
    const std::string e = color_effec_elem[colour - 1];
    const std::string d = std::to_string(colour);
    switch (kind) {
    case 1:
    case 5: _normalEffectQueue->showEffect(e, position, 0); break;
    case 2: _effectQueue->showEffect("hengxiao" + d, position, 0); break;
    case 3: _effectQueue->showEffect("shuxiao" + d, position, 0); break;
    case 4:
    case 14: _effectQueue->showEffect("shizi" + d, position, 0); break;
    case 6:
        // Once showPassAnimation has begun, this kind shows the plain effect of its colour instead
        // of the larger one.
        if (_winAnimationStarted)
            _normalEffectQueue->showEffect(e, position, 0);
        else
            _effectQueue->showEffect("xuanwo" + d, position, 0);
        break;
    case 10: _effectQueue->showEffect("zhadan" + d, position, 0); break;
    case 13:
        // The straight and the diagonal cross at one point give eight directions.
        _effectQueue->showEffect("shizi" + d, position, 0);
        _effectQueue->showEffect("Xxiao" + d, position, 0);
        break;
    default: break;
    }
}

// Chooses skeleton, animation and scale by the start of the type's name, then places them in the
// common tail. The order of the tests matters: "obstacle_13" must come before the general obstacle
// case, which would otherwise take it. A type that fits no case shows nothing.
void BaseGameLayer::addCreashEleEffect(const Vec2& position, const TileType& type) {
    const std::string name = type.toString();
    // rfind with position 0 can match at the very start alone, so this is a prefix test that does
    // not search the rest of the name.
    auto begins = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    const float s = _board ? _board->getScale() : kBoardScale;
    std::string base, animation;
    float startScale = 1;
    if (begins("top_01_01")) {
        base = "armatureSpin/wuz/wuz";
        animation = "wz";
    } else if (begins("top_02_01")) {
        base = "armatureSpin/shut/shut";
        animation = "shut_beng";
    } else if (begins("obstacle_13")) {
        Zq_PLAY_EFFECT("sounds/SFX/crack_jawbreaker.mp3", false);
        base = "armatureSpin/xcfk_Export/xcfk";
        animation = "loop";
        Layer* layer = _effectLayer;
        later(layer, 0.3f, [this, layer, position] {
            addParticle(layer, "armatureSpin/xcfk_Export/lizi/xcfk.plist", 18, position);
        });
    } else if (begins("top_03")) {
        Zq_PLAY_EFFECT("sounds/SFX/unlock_gate.mp3", false);
        base = "armatureSpin/bingkuai/ice";
        animation = "loop";
        // The common tail multiplies by s once more, so the final scale is 1 / s: with s = 7/9
        // that is 81/49 * 7/9 = 9/7.
        startScale = 1 / (s * s);
    } else if (begins("surface_01")) {
        base = "armatureSpin/cz_Export/cz";
        animation = "loop";
        // In the surface layer this is used as it stands, 9/7 for s = 7/9. Without that layer the
        // common tail multiplies it by s and the scale is 1.
        startScale = 1 / s;
        if (Node* surface = _board ? _board->getSurfaceEfectLayer() : nullptr) {
            if (skeleton::SkeletonAnimation* node = skeletonOf(base)) {
                node->setScale(startScale);
                node->setPosition(surface->convertToNodeSpace(convertToWorldSpace(position)));
                surface->addChild(node, 16);
                playOnceAndGo(node, animation, 10);
            }
            // Leaves even when the skeleton could not be loaded, so the effect is not placed a
            // second time on the effect layer.
            return;
        }
    } else if (type.isObstacle()) {
        base = "spine/tsys/zhangaiwu";
        animation = "zhangaiwu";
    } else {
        return;
    }
    // General placing: only a skeleton that holds the animation is shown.
    skeleton::SkeletonAnimation* node = skeletonOf(base);
    if (!node || !node->findAnimation(animation)) return;
    node->setScale(startScale * s);
    node->setPosition(position);
    _effectLayer->addChild(node, 16);
    playOnceAndGo(node, animation, 0);
}

// Handles a swap of two fruits: bonus and sound first, then the joint effect. By their use here,
// code 0 is a piece with nothing to combine, 1 and 2 are lines, 3 is a cross and 11 is the
// rainbow.
void BaseGameLayer::onSwapEffectCrash(GameTile* first, GameTile* second) {
    if (!first || !second || !first->getTileType().isFruit() || !second->getTileType().isFruit()) return;
    const TileType& a = first->getTileType();
    const TileType& b = second->getTileType();
    const int codeA = LevelScore::swapCode(a.secondeValue(), a.variantNumber());
    const int codeB = LevelScore::swapCode(b.secondeValue(), b.variantNumber());
    if (int bonus = LevelScore::pairBonus(codeA, codeB)) setScore(_score + bonus);
    const int sound = LevelScore::pairSoundId(codeA, codeB);
    // A negative id means the pair has no sound.
    if (sound >= 0) audio_eliminate_effect(sound);

    const bool rainbowA = codeA == 11, rainbowB = codeB == 11;
    if (rainbowA || rainbowB) {
        // With exactly one rainbow, the effect plays on each board piece of the other piece's
        // type. Two rainbows get their bonus and sound but no effect here.
        if (rainbowA != rainbowB && _board) {
            const TileType other = rainbowA ? b : a;
            for (GameObject* piece : _board->getObjectsOfType(other))
                playSkeletonOnce(this, "armatureSpin/tsx_Export/tsx", "tsx", 0, 16, convertTileToLayerPos(piece->getPos()));
        }
        return;
    }
    if (codeA == 0 || codeB == 0) return;
    // onCrash looks these cells up and skips the piece's own effect there, so the pair shows its
    // joint effect instead of two single ones. onUpdate clears what is left.
    _combinedCells.push_back(first->getPos());
    _combinedCells.push_back(second->getPos());
    // Two lines give kind 14, a cross with a line or another cross gives 13, and other pairs keep
    // 0 and show nothing. Codes 1 and 3, for example, give 13. The effect stands on the first
    // piece's cell in the first piece's colour.
    const bool lineA = codeA == 1 || codeA == 2, lineB = codeB == 1 || codeB == 2;
    const bool crossA = codeA == 3, crossB = codeB == 3;
    int kind = 0;
    if (lineA && lineB)
        kind = 14;
    else if ((lineA && crossB) || (crossA && lineB) || (crossA && crossB))
        kind = 13;
    if (kind) addCreashEffect(convertTileToLayerPos(first->getPos()), kind, a.number());
}

void BaseGameLayer::onFullScreenCrash(const Vec2& cell, const std::string& name) { playAnimationDaFengche(cell, name); }

// The crashed cell is not used: the windmill stands at the middle of the board. Half the board's
// scaled size is added to its position, so 9 cells of 72 units at scale 0.5 give an offset of 162.
// The sound plays even when the skeleton cannot be shown.
void BaseGameLayer::playAnimationDaFengche(const Vec2&, const std::string& name) {
    Vec2 centre;
    if (_board) {
        const Size cells = _board->getLayerSize();
        const Size tile = _board->getTileSize();
        const float s = _board->getScale();
        centre = _board->getPosition() + Vec2(cells.width * tile.width * s / 2, cells.height * tile.height * s / 2);
    }
    playSkeletonOnce(this, "spine/tsys/fengche", name, 0, 18, centre);
    audio_pinwheel();
}
