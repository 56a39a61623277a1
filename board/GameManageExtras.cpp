// The obstacle operations the board offers though no phase calls them: the rainbow's
// destination, the rhombic range, a companion node's removal, the colour collector, the
// fruit platter and the fruit tree.
#include "board/GameManage.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/CrashDelegate.h"
#include "board/FruitPlatter.h"
#include "board/ObstacleObjects.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
// The format must take exactly one int. Text longer than 63 characters would be cut, but the
// result is still terminated.
std::string printed(const char* format, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}
} // namespace

// Neighbours come first, in the order y+1, y-1, x-1, x+1, and the first fruit whose second value
// is not 11 wins. Without one, a random such fruit from the whole board is taken, or null if there
// is none.
GameObject* GameManage::_getRainbowDest(GameObject* piece) {
    if (!piece) return nullptr;
    auto fruitNotRainbow = [](const GameObject* p) {
        return p && p->getTileType().isFruit() && p->getTileType().secondeValue() != "11";
    };
    for (const Vec2& d : {Vec2(0, 1), Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0)})
        if (GameObject* n = getObjectOf(piece->getPos() + d); fruitNotRainbow(n)) return n;
    PieceList all;
    for (auto& [tag, p] : getAllObjects())
        if (fruitNotRainbow(p)) all.push_back(p);
    return all.empty() ? nullptr : all[static_cast<size_t>(lrand48()) % all.size()];
}

// Takes the cells whose column and row distances add up to 3 or less: 7 in the middle row, then 5,
// 3 and 1 on either side, 25 in all. The centre is included and empty cells are left out.
PieceList GameManage::_getRhombicObjects(const Vec2& cell) const {
    PieceList out;
    for (int dy = 3; dy >= -3; --dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (std::abs(dx) + std::abs(dy) <= 3)
                if (GameObject* p = getObjectOf(cell + Vec2(static_cast<float>(dx), static_cast<float>(dy)))) out.push_back(p);
    return out;
}

void GameManage::removeNodeOf(GameTile* item) {
    if (item) _removeNode(nodeNameOf(item));
}

// --- Colour collector ----------------------------------------------------------------------------

std::string GameManage::paiNodeNameOf(const GameTile* piece) {
    // The suffix keeps the blades apart from the piece's own companion node, so both can be stored
    // and removed separately.
    return nodeNameOf(piece) + ":pai";
}

void GameManage::setPaiColors(GameObject* piece, const std::vector<std::string>& colours) {
    if (!piece) return;
    auto it = _paiCollectors.find(piece);
    PaiCollector collector(colours);
    // Asks the collector, not the argument, whether colours remain. An empty set removes an
    // existing collector together with its node; the release comes last because the node's name is
    // built from the piece.
    if (collector.getColors().empty()) {
        if (it != _paiCollectors.end()) {
            _paiCollectors.erase(it);
            _removeNode(paiNodeNameOf(piece));
            piece->release();
        }
        return;
    }
    if (it == _paiCollectors.end()) {
        // The map's key is the piece's pointer, so the entry owns one reference. Replacing an
        // existing collector takes no second one but starts its collecting afresh.
        piece->retain();
        _paiCollectors.emplace(piece, collector);
    } else {
        it->second = collector;
    }
    freshPaiColors(piece);
}

// The pointer leads into the map's entry, so it must not be kept beyond forgetPaiCollector or a
// removal through setPaiColors.
const PaiCollector* GameManage::getPaiCollector(const GameObject* piece) const {
    auto it = _paiCollectors.find(piece);
    return it == _paiCollectors.end() ? nullptr : &it->second;
}

// removeTile calls this for whatever it removes, so finding no entry is normal. The node goes
// first because its name comes from the item, which the release may free.
void GameManage::forgetPaiCollector(const GameTile* item) {
    auto it = _paiCollectors.find(item);
    if (it == _paiCollectors.end()) return;
    _paiCollectors.erase(it);
    _removeNode(paiNodeNameOf(item));
    const_cast<GameTile*>(item)->release();
}

void GameManage::freshPaiColors(GameObject* piece) {
    const PaiCollector* collector = getPaiCollector(piece);
    if (!collector) return;
    const std::string name = paiNodeNameOf(piece);
    Node* node = _getNode(name);
    if (!node) {
        node = Node::create();
        _addNode(node, name, piece->getSprite() ? piece->getSprite()->getLocalZOrder() + 1 : 1);
        if (node->getParent() == nullptr) return; // a kind without an overlay shows no blades
    }
    // Set on each refresh, so the blades follow a piece that has changed cells. The old blades are
    // then dropped and rebuilt to show the new collected state.
    node->setPosition(cellCentre(piece->getPos()));
    node->removeAllChildren();
    const std::vector<std::string>& colours = collector->getColors();
    // setPaiColors stores no collector without colours, so the divisor is not zero. Four colours
    // give 90 degrees each, with blades at 0, 90, 180 and 270.
    const float step = 360.0f / static_cast<float>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        const std::string& c = colours[i];
        const std::string file = (collector->isCollected(c) ? "images/pai_" : "images/paitip_") + c + collector->suffix();
        Sprite* blade = Sprite::create(file);
        // A picture that cannot be loaded leaves a gap, and the other blades keep their angles
        // because the index still counts it.
        if (!blade) continue;
        blade->setName(c);
        // Each blade stands on the centre, turned by its share of the circle.
        blade->setAnchorPoint(Vec2(0.5f, 0.0f));
        blade->setRotation(step * static_cast<float>(i));
        node->addChild(blade);
    }
}

void GameManage::crashPai(GameObject* piece, float delay, const std::string& cause) {
    auto it = piece ? _paiCollectors.find(piece) : _paiCollectors.end();
    if (it == _paiCollectors.end() || isCrashing(piece) || getObjectOf(piece->getPos()) != piece) return;
    // Only the second value of the cause matters: fruit_03_02 offers the colour "03". The blades
    // are redrawn only if collect accepts it, but an incomplete collector spins either way.
    if (it->second.collect(TileType(cause).secondeValue())) freshPaiColors(piece);
    if (!it->second.isComplete()) {
        if (Node* node = _getNode(paiNodeNameOf(piece))) {
            // Stopping the old spin and going back to 0 keeps quick hits from adding up to a
            // crooked angle. The turns 360 + 21 - 13 - 8 make 360, so the node ends where it
            // began.
            node->stopActionByTag(BoardTags::PaiSpin);
            node->setRotation(0);
            Action* spin = Sequence::create(EaseIn::create(RotateBy::create(0.25f, 360), 1.2f), RotateBy::create(0.1f, 21),
                                            RotateBy::create(0.1f, -13), RotateBy::create(0.1f, -8), nullptr);
            spin->setTag(BoardTags::PaiSpin);
            node->runAction(spin);
        }
        return;
    }
    // All collected: the collector is crashing from now on, so nothing hits it twice.
    const Vec2 cell = piece->getPos();
    Sprite* sprite = piece->getSprite();
    if (sprite) setCrashRecord(sprite, "", 3);
    // The list is finished before the first crash starts, so the pieces are not being gathered
    // while crashes change the board.
    PieceList others;
    for (auto& [tag, p] : getAllObjects())
        if (p != piece) others.push_back(p);
    crashObjects(others, 3);
    auto held = BoardRefs::hold(piece);
    // The collector is forgotten even if the piece has already left its cell, so the map's
    // reference is given back. Only a piece still in place is removed and reported.
    auto leave = [this, held] {
        if (Sprite* s = held->getSprite()) s->setUserObject(nullptr);
        forgetPaiCollector(held.get());
        if (getObjectOf(held->getPos()) == held.get()) removeTile(held.get(), true);
    };
    if (sprite)
        sprite->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(leave), nullptr));
    else
        leave();
    // Uses the copied cell because, without a sprite, leave has already run by now and the piece
    // may be gone.
    if (_delegate) _delegate->onFullScreenCrash(cell, "fengche");
}

// --- Fruit platter -------------------------------------------------------------------------------

std::string GameManage::platterNodeNameOf(const FruitPlatter* platter) const {
    // The smallest cell tag names the node, so the order of the pieces does not matter: tags 34,
    // 35, 44 and 45 give "FruitPlatter:34". No pieces give 0.
    int smallest = INT_MAX;
    for (const GameObject* p : platter->getPieces()) smallest = std::min(smallest, pos2Tag(p->getPos()));
    return printed("FruitPlatter:%d", smallest == INT_MAX ? 0 : smallest);
}

// One piece stands in for the whole platter: its sprite carries the record and runs the sequence.
// While that record is there, further hits are ignored, so three hits at once cost one fruit.
void GameManage::crashPlatter(FruitPlatter* platter, float delay, int reason) {
    if (!platter || platter->getCount() <= 0) return;
    GameObject* anchor = nullptr;
    for (GameObject* p : platter->getPieces())
        if (getObjectOf(p->getPos()) == p && hasPropertiesOf("object", p->getPos())) {
            anchor = p;
            break;
        }
    if (!anchor || isCrashing(anchor) || !anchor->getSprite()) return;
    setCrashRecord(anchor->getSprite(), "", reason);
    auto heldAnchor = BoardRefs::hold(anchor);
    auto heldPlatter = BoardRefs::hold(platter);
    Action* seq = Sequence::create(
        CallFunc::create([this, heldAnchor] { crashEffectFunc(heldAnchor.get()); }), DelayTime::create(delay),
        CallFunc::create([this, heldAnchor, heldPlatter] {
            // The platter's end step: one fruit leaves it; the pieces stay until the last.
            if (Sprite* s = heldAnchor->getSprite()) {
                s->setVisible(true);
                s->setUserObject(nullptr);
            }
            FruitPlatter* pl = heldPlatter.get();
            pl->setCount(pl->getCount() - 1);
            _onCollect(heldAnchor.get());
            // Must come before the pieces are removed, because the picture is found by a name
            // built from their cells. At a count of 0 the call only takes the old picture away.
            freshPlatterFruits(pl);
            if (pl->getCount() > 0) return;
            for (GameObject* p : pl->getPieces())
                if (getObjectOf(p->getPos()) == p) removeTile(p, false);
        }),
        nullptr);
    seq->setTag(BoardTags::CrashSequence);
    anchor->getSprite()->runAction(seq);
}

void GameManage::freshPlatterFruits(FruitPlatter* platter) {
    ClippingNode* clip = getClippingNode();
    // The test for pieces also protects the average below from a division by zero.
    if (!platter || !clip || platter->getPieces().empty()) return;
    const std::string name = platterNodeNameOf(platter);
    clip->removeChildByName(name, true);
    if (platter->getCount() <= 0) return;
    Node* node = Node::create();
    node->setName(name);
    // At the middle of the platter's cells, above the pieces.
    Vec2 centre;
    // Adds up the cell centres and divides by their number: x values of 35 and 105 put the picture
    // at 70.
    for (const GameObject* p : platter->getPieces()) centre = centre + cellCentre(p->getPos());
    const float n = static_cast<float>(platter->getPieces().size());
    node->setPosition(Vec2(centre.x / n, centre.y / n));
    // One picture per fruit, the lowest first; there are pictures for up to nine.
    for (int i = 1; i <= std::min(platter->getCount(), 9); ++i)
        if (Sprite* layer = Sprite::create(printed("images/obstacle_09_0%d.png", i))) node->addChild(layer, i);
    TMXLayer* object = getLayer("object");
    clip->addChild(node, object ? object->getLocalZOrder() + 1 : 1, name);
}

// --- Fruit tree ----------------------------------------------------------------------------------

void GameManage::freshTree(FruitTreeObject* tree) {
    // A null tree or one without a node is ignored. The tracks are cleared first so that
    // animations queued by growTree do not carry on after the new state.
    Node* node = tree ? _getNode(nodeNameOf(tree)) : nullptr;
    if (!node) return;
    BoardFx::clearTracks(node);
    BoardFx::setAnimation(node, printed("state%d", tree->getState()), true);
}

void GameManage::growTree(FruitTreeObject* tree) {
    if (!tree || tree->isRipe()) return;
    // The state is read before and after the growth because the two name the transition: from 1 to
    // 2 plays "state1Tostate2" once, then loops "state2". Growth counts even when the tree has no
    // node.
    const int from = tree->getState();
    tree->setGrowth(tree->getGrowth() + 1);
    const int to = tree->getState();
    Node* node = _getNode(nodeNameOf(tree));
    if (!node) return;
    BoardFx::clearTracks(node);
    BoardFx::setAnimation(node, "state" + std::to_string(from) + "Tostate" + std::to_string(to), false);
    BoardFx::addAnimation(node, printed("state%d", to), true);
}

// Variants 1 to 6 give a fruit of that number, so 3 gives fruit_03_01. Only variant 9 uses number:
// 4 gives obstacle_16_04, while 0 or less gives obstacle_16_09. A null tree or another variant
// gives an empty string.
std::string GameManage::_getTreeFruitType(const GameObject* tree, int number) const {
    if (!tree) return "";
    const int variant = tree->getTileType().variantNumber();
    if (variant >= 1 && variant <= 6) return printed("fruit_%02d_01", variant);
    if (variant == 7) return "surfacecollect_01_01";
    if (variant == 8) return "obstacle_06_01";
    if (variant == 9) return number > 0 ? printed("obstacle_16_%02d", number) : "obstacle_16_09";
    return "";
}
