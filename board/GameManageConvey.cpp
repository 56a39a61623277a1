// Conveyors: once per move every item on a conveyor cell moves one step along its conveyor
// (or jumps to the conveyor's "toPos"), every layer at once.
//
// The step is planned before anything moves: a move whose destination is off the board is
// refused, and so is one into a cell whose item stays (or that another move already takes),
// so no item is overwritten or lost. Every item lands in the same instant, when the moves
// end; the registries then change all together, so no cell is left with a stale entry.
#include "board/GameManage.h"

#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/BoardTimings.h"
#include "board/CrashDelegate.h"
#include "board/GameSurface.h"
#include "foundation/Common.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <cstdlib>
#include <map>
#include <set>

using namespace engine;

namespace {

constexpr int kConveyTag = 22222;

struct Move {
    GameConveyor* conveyor;
    Vec2 from, to;
    bool jump;
};

struct LayerMove {
    GameTile* item;
    Vec2 from, to;
    uint32_t gid;
};

} // namespace

bool GameManage::checkConvey() {
    std::vector<Move> moves;
    if (const TileList* floor = getGameTileList("conveyor"))
        for (auto& [tag, tile] : *floor) {
            auto* c = dynamic_cast<GameConveyor*>(tile);
            if (!c || c->getOffsetOut() == Vec2::ZERO) continue;
            Move m{c, c->getPos(), c->getPos() + c->getOffsetOut(), false};
            std::vector<std::string> parts;
            Common::split(getPropertiesOf("conveyor", c->getPos())["toPos"].asString(), ",", parts);
            if (parts.size() == 2) {
                m.to = Vec2(static_cast<float>(std::atoi(parts[0].c_str())), static_cast<float>(std::atoi(parts[1].c_str())));
                m.jump = true;
            }
            moves.push_back(m);
        }
    if (moves.empty()) return false;

    stopDoPrompts();
    touchChess();
    lock();
    scheduleOnce([this](float) { unlock(); }, DURATION_CONVEY + DURATION_CONVEY_DELAY, "convey");

    // Layers move inside the clipping node while they convey; one timer brings them all back.
    auto clipped = std::make_shared<std::vector<std::pair<Node*, Node*>>>(); // layer, its parent
    auto intoClip = [&](Node* layer) {
        if (!layer || !getClippingNode() || layer->getParent() == getClippingNode()) return;
        Node* parent = layer->getParent();
        const int z = layer->getLocalZOrder();
        layer->retain();
        layer->removeFromParentAndCleanup(false);
        getClippingNode()->addChild(layer, z, layer->getName());
        clipped->emplace_back(layer, parent);
    };
    intoClip(_hideLayer);
    for (const char* name : {"top", "object", "surface", "surfacecollect"}) intoClip(TMXTiledMap::getLayer(name));
    intoClip(_objectOverlay);
    intoClip(_surfaceOverlay);
    scheduleOnce(
        [clipped](float) {
            for (auto& [layer, parent] : *clipped) {
                const int z = layer->getLocalZOrder();
                layer->removeFromParentAndCleanup(false);
                parent->addChild(layer, z, layer->getName());
                layer->release();
            }
            clipped->clear();
        },
        DURATION_CONVEY, "IntoClip");

    const float t = DURATION_CONVEY;
    std::vector<std::vector<LayerMove>> planned;
    for (const char* layer : {"top", "object", "surface", "surfacecollect"}) {
        std::map<int, Move*> out; // source tag -> its move, for the cells that hold an item
        for (Move& m : moves)
            if (isValidPos(m.to) && getGameTileOf(layer, m.from)) out[pos2Tag(m.from)] = &m;
        // Refuse moves until every destination is free once the allowed moves leave.
        std::set<int> allowed;
        for (auto& [tag, m] : out) allowed.insert(tag);
        for (bool changed = true; changed;) {
            changed = false;
            std::set<int> taken;
            for (int tag : std::set<int>(allowed)) {
                const Move* m = out[tag];
                const int dest = pos2Tag(m->to);
                const bool occupantStays = getGameTileOf(layer, m->to) && !allowed.count(dest);
                if (occupantStays || taken.count(dest)) {
                    allowed.erase(tag);
                    changed = true;
                    break;
                }
                taken.insert(dest);
            }
        }
        std::vector<LayerMove> layerMoves;
        for (int tag : allowed) {
            const Move* m = out[tag];
            if (GameTile* item = conveyGameTiles(m->conveyor, layer, t, m->to, m->jump))
                layerMoves.push_back({item, m->from, m->to, 0});
        }
        planned.push_back(std::move(layerMoves));
    }
    for (const Move& m : moves)
        if (isValidPos(m.to) && _delegate) _delegate->onConvey(m.conveyor, m.to, m.jump);

    auto plan = std::make_shared<std::vector<std::vector<LayerMove>>>(std::move(planned));
    runAction(Sequence::create(DelayTime::create(t + 0.02f), CallFunc::create([this, plan] {
                                   static const char* const layers[] = {"top", "object", "surface", "surfacecollect"};
                                   for (size_t i = 0; i < plan->size(); ++i) {
                                       std::vector<LayerMove>& lm = (*plan)[i];
                                       // The pictures travel with their items.
                                       for (LayerMove& m : lm) {
                                           if (Sprite* s = m.item->getSprite()) s->stopActionByTag(kConveyTag);
                                           m.gid = getGidByType(m.item->getNormalType());
                                       }
                                       std::set<int> arriving;
                                       for (LayerMove& m : lm) arriving.insert(pos2Tag(m.to));
                                       for (LayerMove& m : lm) {
                                           m.item->setSprite(nullptr);
                                           if (!arriving.count(pos2Tag(m.from))) removeGameTileOf(layers[i], m.from);
                                       }
                                       for (LayerMove& m : lm) {
                                           changeGameTilePos(m.item, m.to);
                                           changeGameTile(m.item, m.item->getNormalType());
                                       }
                                   }
                                   for (std::vector<LayerMove>& lm : *plan)
                                       for (LayerMove& m : lm) {
                                           m.item->onConvey();
                                           if (m.item->getTileType().isKind("surface") &&
                                               m.item->getTileType().secondeValue() == "03")
                                               if (Node* node = _getNode(nodeNameOf(m.item)))
                                                   node->setPosition(cellCentre(m.to));
                                           const bool chestnut = m.item->isType("obstacle_14_01");
                                           auto* piece = dynamic_cast<GameObject*>(m.item);
                                           m.item->release();
                                           if (chestnut && piece && getObjectOf(m.to) == piece) checkLiziCollected(piece);
                                       }
                               }),
                               nullptr));
    return true;
}

GameTile* GameManage::conveyGameTiles(GameConveyor* conveyor, const std::string& layerName, float duration,
                                      const Vec2& destination, bool jump) {
    GameTile* item = conveyor ? getGameTileOf(layerName, conveyor->getPos()) : nullptr;
    if (!item) return nullptr;
    item->retain();
    // A jump leaves through the source conveyor's out-offset and enters through the
    // destination's in-offset (none where the destination has no floor).
    Vec2 in = Vec2::ZERO;
    if (jump) {
        auto* dest = dynamic_cast<GameConveyor*>(getGameTileOf("conveyor", destination));
        if (dest && hasFloorAt(destination)) in = dest->getOffsetIn();
    }
    auto move = [&](Node* node, const Vec2& anchor) -> Action* {
        if (jump) return getConveyAction(node, destination, conveyor->getOffsetOut(), in, duration);
        return MoveTo::create(duration, spritePositionAt(destination, anchor));
    };
    if (Sprite* s = item->getSprite()) {
        Action* go = move(s, s->getAnchorPoint());
        go->setTag(kConveyTag);
        s->runAction(go);
    }
    // The paint surface's animation travels the same way as its item.
    if (item->getTileType().isKind("surface") && item->getTileType().secondeValue() == "03")
        if (Node* node = _getNode(nodeNameOf(item))) node->runAction(move(node, node->getAnchorPoint()));
    return item;
}
