// Board construction: init in its thirteen steps, the items the map receives for its
// tiles with their companion nodes, covers locking their pieces, portals, exits, boss pigs,
// snakes, and the colours of random cells.
#include "board/GameManage.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BossPig.h"
#include "board/CrashDelegate.h"
#include "board/FruitObject.h"
#include "board/GameSurface.h"
#include "board/MoveSearch.h"
#include "board/ObstacleObjects.h"
#include "board/Snake.h"
#include "core/Log.h"
#include "foundation/GameConstants.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;

namespace {
// A missing key reads as 0, so callers need no presence test: an absent gid is skipped as no tile,
// and an absent width is widened to 1 where a pig's rectangle is walked.
float number(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.0f : it->second.asFloat();
}
} // namespace

// Returns false only when the map fails to load, and then none of the later steps has run. The
// overlays are created before the load because the nodes made for tiles go into them through
// _addNode, which drops a node whose overlay does not exist yet.
bool GameManage::init(const std::string& mapPath, const std::vector<std::string>& fallCubeTypes) {
    // 1. The landing timelines.
    BoardFx::addTimelines();
    // 2. The overlay layers.
    _objectOverlay = Layer::create();
    _surfaceOverlay = Layer::create();
    _hideLayer = Layer::create();
    _surfaceEffectLayer = Layer::create();
    _objectOverlay->setName("objectOverlay");
    _surfaceOverlay->setName("surfaceOverlay");
    _hideLayer->setName("hideLayer");
    _surfaceEffectLayer->setName("surfaceEffectLayer");
    for (Layer* l : {_objectOverlay, _surfaceOverlay, _hideLayer, _surfaceEffectLayer}) addChild(l);
    // The fruit label follower, for every fruit at once: a label sits at its fruit's centre
    // plus (20, -20), shown only while the fruit shows and counts above 1.
    _objectOverlay->schedule([this](float) { followFruitLabels(); }, "updatePos");
    // 3, 4. The fall cubes, then the map with this board as its owner.
    _fallCubeTypes = fallCubeTypes;
    if (!initWithTMXFile(mapPath, this)) return false;
    // 5. Overlay z-orders.
    auto readd = [this](Layer* layer, int z) {
        // The parent may hold the only reference, so the layer is retained while it has no parent.
        // Removing it without cleanup keeps its schedules, among them the label follower on
        // _objectOverlay.
        layer->retain();
        removeChild(layer, false);
        addChild(layer, z, layer->getName());
        layer->release();
    };
    if (getObjectGroup("hide")) readd(_hideLayer, TMXTiledMap::getLayer("conveyor")->getLocalZOrder());
    if (TMXLayer* surface = TMXTiledMap::getLayer("surface")) readd(_surfaceOverlay, surface->getLocalZOrder());
    if (TMXLayer* object = TMXTiledMap::getLayer("object")) {
        // One below the object layer puts surface effects behind the pieces, while the object
        // overlay shares the pieces' own z-order.
        readd(_surfaceEffectLayer, object->getLocalZOrder() - 1);
        readd(_objectOverlay, object->getLocalZOrder());
    }
    // 6. Record and hint finder.
    if (!_record) _record = std::make_unique<GameRecord>();
    if (!_promper)
        _promper = std::make_unique<GamePromper>(*this, [this](const TileType& t) {
            // _delegate is read at each call, so a delegate set or changed after init is honoured;
            // with none, no type counts as custom.
            TileType copy = t;
            return _delegate && _delegate->isCustomType(copy);
        });
    // 7. The spare node just above the object layer.
    _spareNode = Node::create();
    _spareNode->setName("spare");
    addChild(_spareNode, TMXTiledMap::getLayer("object")->getLocalZOrder() + 1);
    // 9. Random cells, rows from the bottom.
    BoardRefs::releaseAll(_randomCells);
    for (int y = 0; y < getBoardHeight(); ++y)
        for (int x = 0; x < getBoardWidth(); ++x)
            if (GameObject* p = getObjectOf(Vec2(static_cast<float>(x), static_cast<float>(y))))
                if (p->getTileType().isKind("random")) {
                    // The list owns one reference to each random cell, which the releaseAll before
                    // this scan gives back on a later build.
                    p->retain();
                    _randomCells.push_back(p);
                }
    // 10. Covers lock the pieces under them.
    if (const TileList* tops = getGameTileList("top"))
        for (auto& [tag, cover] : *tops) lockObjectOfTopType(getObjectOf(cover->getPos()), dynamic_cast<GameTop*>(cover));
    // 11. Marks: exits and portal animations.
    readMarkCells();
    // 12. Boss pigs and snakes.
    buildBossPigsAndSnakes();
    // 8, 13. Random cells take colours that leave no ready match and a move.
    colourRandomCells();
    return true;
}

// Reads the tile objects of the "mark" group and sorts them by their tile's "type" property. Exits
// are stored as cells for later tests, whereas portals only get an animation here.
void GameManage::readMarkCells() {
    _exitCells.clear();
    TMXObjectGroup* group = getObjectGroup("mark");
    if (!group) return;
    const Size& t = getTileSize();
    for (const Value& v : group->getObjects()) {
        if (v.getType() != Value::Type::MAP) continue;
        const ValueMap& obj = v.asValueMap();
        const uint32_t gid = static_cast<uint32_t>(number(obj, "gid"));
        if (!gid) continue;
        // Half a tile is added so that the point converted is the middle of the marked tile, not
        // its corner, which lies on the border between cells.
        const Vec2 cell = postion2Pos(Vec2(number(obj, "x") + t.width / 2, number(obj, "y") + t.height / 2));
        const ValueMap* props = tilePropertiesOf(gid);
        // Without properties this iterator is a placeholder; the next line tests props first and
        // so never compares or dereferences it.
        auto it = props ? props->find("type") : ValueMap::const_iterator();
        const std::string type = props && it != props->end() ? it->second.asString() : "";
        if (type == "mark_02_01") {
            if (isValidPos(cell)) _exitCells.push_back(cell);
        } else if (type == "mark_01_01" || type == "mark_01_02") {
            // Both portal ends use the same skeleton and differ only in their name and in the
            // looping animation chosen below.
            Node* portal = BoardFx::createSkeleton("spine/CSM/CSM", 1.12f);
            portal->setAnchorPoint(Vec2(0.5f, 0.5f));
            portal->setPosition(cellCentre(cell));
            portal->setName(type == "mark_01_01" ? "portalIn" : "portalOut");
            addChild(portal, 10);
            BoardFx::setAnimation(portal, type == "mark_01_01" ? "csm_xia" : "csm_shang", true);
        }
    }
    // The check for collected pieces is installed only on boards that have at least one exit.
    if (!_exitCells.empty()) setMoveFunction([this](GameObject* piece) { checkLiziCollected(piece); });
}

// Scans the board column by column for obstacle numbers 38 and 18, and on the way records whether
// any cell lacks a floor. It must run before colourRandomCells, which reads _hasEmptyCells.
void GameManage::buildBossPigsAndSnakes() {
    _hasEmptyCells = false;
    BoardRefs::releaseAll(_bossPigs);
    BoardRefs::releaseAll(_snakes);
    const Size& t = getTileSize();
    for (int x = 0; x < getBoardWidth(); ++x)
        for (int y = 0; y < getBoardHeight(); ++y) {
            const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            if (!hasFloorAt(cell)) _hasEmptyCells = true;
            GameObject* p = getObjectOf(cell);
            if (!p || !p->getTileType().isObstacle()) continue;
            // The cell that carries the properties stands for the whole pig. A 38 cell without
            // them starts no pig of its own.
            if (p->getTileType().secondeValue() == "38" && hasPropertiesOf("object", cell)) {
                const ValueMap props = getPropertiesOf("object", cell);
                BossPig* pig = BossPig::create(static_cast<int>(number(props, "num")));
                const float rx = number(props, "x"), ry = number(props, "y");
                // A missing or zero size still covers one tile. With tiles 70 wide, rw = 0 visits
                // only rx, and rw = 140 visits rx and rx + 70, then stops at rx + 140.
                const float rw = number(props, "width"), rh = number(props, "height");
                // The rectangle's far edges are excluded: n tiles wide covers n columns.
                for (float px = rx; px < rx + std::max(rw, 1.0f); px += t.width)
                    for (float py = ry; py < ry + std::max(rh, 1.0f); py += t.height) {
                        GameObject* q = getObjectByPosition(Vec2(px, py));
                        if (!q) continue;
                        if (Sprite* s = q->getSprite()) {
                            s->setVisible(false);
                            // Hiding once is not enough if other code shows the sprite again, so
                            // it is hidden anew on each update. The schedule belongs to the sprite
                            // itself, so the captured pointer cannot outlive it.
                            s->schedule([s](float) { s->setVisible(false); }, "setVisiableFalse");
                        }
                        pig->addPiece(q);
                    }
                pig->retain();
                _bossPigs.push_back(pig);
            } else if (p->getTileType().secondeValue() == "18") {
                auto* snake = dynamic_cast<Snake*>(p);
                if (!snake) continue;
                snake->retain();
                _snakes.push_back(snake);
                // A snake takes its setup from the "mark" properties of its own cell, with a
                // converter from map positions to cells. Without them it is still listed, but
                // initSnake is not called.
                if (hasPropertiesOf("mark", cell))
                    snake->initSnake(getPropertiesOf("mark", cell), t, [this](const Vec2& pt) { return postion2Pos(pt); });
            }
        }
}

// --- Colours of random cells ---------------------------------------------------------------

std::set<std::string> GameManage::convertSimplesToSet(const std::vector<std::string>& fallCubes) {
    // A set merges duplicates, so a fall cube listed twice is no likelier to be picked for a
    // random cell.
    std::set<std::string> plain;
    for (const std::string& name : fallCubes) {
        TileType t(name);
        // For example, fruit_03_01 is kept, while fruit_03_02 fails on its third value and
        // fruit_11_01 on its second.
        if (t.isFruit() && t.secondeValue() != "11" && t.thirdValue() == "01") plain.insert(name);
    }
    return plain;
}

std::set<std::string> GameManage::_genFruitTypeRange(const Vec2& cell, const std::set<std::string>& set) const {
    return MoveSearch::genFruitTypeRange(*this, cell, set);
}

// Each pass colours all random cells blindly, then repairs those that complete a match, then asks
// whether the board has a move. It needs _randomCells and _hasEmptyCells filled beforehand.
void GameManage::colourRandomCells() {
    std::set<std::string> plain = convertSimplesToSet(_fallCubeTypes);
    // pick divides by the size of its list, so there must be at least one name whenever there are
    // cells to colour.
    if (plain.empty() && !_randomCells.empty()) {
        kelvo::log("GameManage: no plain fruit among the fall cubes; random cells take the six plain fruits");
        plain.insert(plainFruitTypes.begin(), plainFruitTypes.end());
    }
    const std::vector<std::string> names(plain.begin(), plain.end());
    auto pick = [](const std::vector<std::string>& from) { return from[static_cast<size_t>(lrand48()) % from.size()]; };
    // Type and picture are changed together; setting only one would let the piece match as a
    // colour it does not show.
    auto take = [this](GameObject* cell, const std::string& name) {
        cell->setType(name);
        setSpriteOf(cell->getPos(), name);
    };
    for (int attempt = 0; attempt < kColouringAttempts; ++attempt) {
        // All cells get a colour before any is checked, because a match depends on the neighbours,
        // which may be random cells too.
        for (GameObject* cell : _randomCells) take(cell, pick(names));
        for (GameObject* cell : _randomCells) {
            // Most cells' colour completes nothing: only those need their range.
            const std::vector<std::string> completed = MoveSearch::completedColours(*this, cell->getPos());
            if (std::find(completed.begin(), completed.end(), cell->getType()) == completed.end()) continue;
            std::set<std::string> range = _genFruitTypeRange(cell->getPos(), plain);
            // An empty range leaves the cell as it is, since there is nothing better to pick, and
            // a colour already inside the range is kept.
            if (!range.empty() && !range.count(cell->getType()))
                take(cell, pick(std::vector<std::string>(range.begin(), range.end())));
        }
        // A board with a floorless cell takes the first colouring without the test for a move, and
        // a board without random cells has nothing to retry.
        if (_hasEmptyCells || _randomCells.empty() || isCrashAble()) return;
    }
    // The colouring of the last pass stays on the board.
    kelvo::log("GameManage: no colouring of the random cells left a move after %d passes", kColouringAttempts);
}

// --- Items for the map's tiles ---------------------------------------------------------------

std::string GameManage::nodeNameOf(const GameTile* item) {
    // The first value carries the kind that overlayFor searches for and the hash tells items
    // apart, so this one string finds both the layer and the child in it.
    return item->getTileType().firstValue() + item->HashStr();
}

Layer* GameManage::overlayFor(const std::string& name) const {
    if (name.find("obstacle") != std::string::npos) return _objectOverlay;
    if (name.find("surface") != std::string::npos) return _surfaceOverlay;
    if (name.find("fruit") != std::string::npos) return _objectOverlay;
    // Names of other kinds have no overlay, and for them _addNode, _getNode and _removeNode do
    // nothing.
    return nullptr;
}

void GameManage::_addNode(Node* node, const std::string& name, int z) {
    Layer* layer = overlayFor(name);
    if (!layer || !node) return;
    layer->addChild(node, z, name);
}

Node* GameManage::_getNode(const std::string& name) const {
    Layer* layer = overlayFor(name);
    return layer ? layer->getChildByName(name) : nullptr;
}

void GameManage::_removeNode(const std::string& name) {
    // Removal with cleanup also ends the node's follower schedule, and with it the hold that
    // schedule has on its piece.
    if (Layer* layer = overlayFor(name)) layer->removeChildByName(name, true);
}

// _labelsShown buys one more pass after the last count drops. When a count goes from 3 to 1,
// countersAboveOne is 0 but the flag is still true, so this pass hides the label and clears the
// flag; the next call returns at once.
void GameManage::followFruitLabels() {
    // Labels show only for counts above 1: with none (and none left showing), nothing to do.
    if (FruitObject::countersAboveOne() == 0 && !_labelsShown) return;
    _labelsShown = false;
    for (auto& [tag, piece] : getAllObjects()) {
        auto* fruit = dynamic_cast<FruitObject*>(piece);
        Label* label = fruit ? fruit->getLabel() : nullptr;
        if (!label) continue;
        if (fruit->getIncrease() <= 1) {
            if (label->isVisible()) label->setVisible(false);
            continue;
        }
        Sprite* s = fruit->getSprite();
        if (!s) continue;
        const Vec2 a = s->getAnchorPoint();
        const Size& size = s->getContentSize();
        // The anchor terms lead from the sprite's position to its centre. For a 70 by 70 sprite
        // anchored at (0, 0) the offset is (35 + 20, 35 - 20) = (55, 15); anchored at its middle
        // it is (20, -20).
        label->setPosition(s->getPosition() + Vec2((0.5f - a.x) * size.width + 20, (0.5f - a.y) * size.height - 20));
        label->setVisible(s->isVisible());
        _labelsShown = _labelsShown || s->isVisible();
    }
}

void GameManage::addCommonFollower(Node* node, GameObject* item) {
    // The schedule keeps the piece alive for as long as the node runs it, so the callback can use
    // it even after the piece has left the board.
    auto held = BoardRefs::hold(item);
    node->schedule(
        [node, held](float) {
            Sprite* s = held->getSprite();
            // A piece can be without a sprite for a while, as when a conveyor step lands; the node
            // then stays where it last was.
            if (!s) return;
            // This is repeated on each update because a piece may receive a new sprite, which
            // would otherwise show under the animation. The hidden sprite still moves, and the
            // node copies that movement.
            s->setVisible(false);
            const Vec2 a = s->getAnchorPoint();
            const Size& size = s->getContentSize();
            node->setPosition(s->getPosition() + Vec2((0.5f - a.x) * size.width, (0.5f - a.y) * size.height));
        },
        "updatePos");
}

// Makes the piece for one tile and, for some obstacle numbers, an animated node that stands in for
// the tile's picture. Fruits get a count label instead, and the rest keep their plain sprite.
// Properties without a "type" give no piece.
GameObject* GameManage::genarateObject(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    auto it = properties.find("type");
    if (it == properties.end()) return nullptr;
    const TileType type(it->second.asString());
    const int z = sprite ? sprite->getLocalZOrder() : 0;
    const std::string number = type.secondeValue();
    const int hp = type.variantNumber();
    GameObject* piece = nullptr;
    Node* node = nullptr;
    if (type.isObstacle() && number == "06") {
        piece = JellyObject::create(cell, sprite, properties);
        node = BoardFx::createSkeleton("armatureSpin/guod/guod", 1.12f);
        BoardFx::setAnimation(node, "guod", true);
        // The animation restarts after 0 to 0.599 seconds, so that neighbouring jellies do not
        // move in step.
        const float delay = static_cast<float>(lrand48() % 600) / 1000.0f;
        node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([node] {
                                             BoardFx::clearTracks(node);
                                             BoardFx::setAnimation(node, "guod", true);
                                         }),
                                         nullptr));
    } else if (type.isObstacle() && number == "13") {
        piece = EggObject::create(cell, sprite, properties);
        node = BoardFx::createArmature("danke");
        node->setScale(1.08f);
        BoardFx::playArmature(node, hp == 3 ? "danke_ok" : hp == 2 ? "danke_broken" : "danke_stand");
    } else if (type.isObstacle() && number == "12") {
        piece = PotObject::create(cell, sprite, properties);
        node = BoardFx::createSkeleton("armatureSpin/guanz/guanz", 1.12f);
        // Only the last state, at 1, loops; the states for 3 and 2 play once.
        BoardFx::setAnimation(node, hp == 3 ? "guanz_ok" : hp == 2 ? "guanz_broken" : "guanz_stand", hp == 1);
    } else if (type.isObstacle() && number == "16") {
        piece = OilCanObject::create(cell, sprite, properties);
        node = BoardFx::createSkeleton("armatureSpin/youtong/youtong", 1.16f);
        BoardFx::setAnimation(node, "youtong_stand", false);
    } else if (type.isObstacle() && number == "18") {
        piece = Snake::create(cell, sprite, properties);
        node = BoardFx::createSkeleton("armatureSpin/shet/shet", 1.18f);
        BoardFx::setAnimation(node, "shet_dj1", true);
    } else if (type.isFruit()) {
        auto* fruit = FruitObject::create(cell, sprite, properties);
        Label* label = BoardFx::createLabel("GUI/fonts/tangshu.fnt", "*1", false);
        fruit->setLabel(label);
        _addNode(label, nodeNameOf(fruit), z);
        // Fruits leave early because followFruitLabels places their labels and their own sprite
        // must stay visible.
        return fruit;
    } else {
        return FallObject::create(cell, sprite, properties);
    }
    if (node) {
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Without a sprite the node has no position yet; the follower places it once the piece has
        // one.
        if (sprite) node->setPosition(cellCentre(cell));
        _addNode(node, nodeNameOf(piece), z);
        addCommonFollower(node, piece);
        if (sprite) sprite->setVisible(false);
    }
    return piece;
}

GameSurface* GameManage::genarateSurface(const Vec2& cell, Sprite* sprite, const ValueMap& properties) {
    GameSurface* surface = GameSurface::create(cell, sprite, properties);
    if (!surface || surface->getTileType().secondeValue() != "03") return surface;
    static const char* const skins[] = {"red", "green", "blue", "yellow", "purple", "orange"};
    Node* node = BoardFx::createSkeleton("spine/tsys/hsq", 1.0f);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(cellCentre(cell));
    const int colour = surface->getTileType().variantNumber();
    // Variants count from 1 and the array from 0, so variant 4 takes skins[3], "yellow". Other
    // variants keep the skeleton's own skin.
    if (colour >= 1 && colour <= 6) BoardFx::setSkin(node, skins[colour - 1]);
    // No follower is attached to a surface's node, so a conveyor has to move it along with its
    // item.
    _addNode(node, nodeNameOf(surface), sprite ? sprite->getLocalZOrder() : 0);
    return surface;
}

// --- Covers --------------------------------------------------------------------------------------

void GameManage::lockObjectOfTopType(GameObject* piece, GameTop* cover) {
    if (!piece || !cover) return;
    piece->setCanFall(false);
    piece->setCanTouch(false);
    // A cover that limits the crash rule stops the piece from matching; under any other cover it
    // is held in place but can still match.
    piece->setCrashRule(!cover->isLimitCrashRule());
}

void GameManage::unlockObjectOfTopType(GameObject* piece, GameTop* cover) {
    if (!piece || !cover) return;
    // The piece gets back the flags of its own tile: a fruit falls, is touched and matches
    // again, and an obstacle that never could does not start to.
    const ValueMap* props = tilePropertiesOf(getGidByType(piece->getNormalType()));
    // A type without tile properties has no flags to restore, so the piece becomes fully free.
    if (!props) {
        piece->setCanFall(true);
        piece->setCanTouch(true);
        piece->setCrashRule(true);
        return;
    }
    piece->setCanFall(tileFlag(*props, "canFall"));
    piece->setCanTouch(tileFlag(*props, "canTouch"));
    piece->setCrashRule(tileFlag(*props, "crashRule"));
}

void GameManage::lockObject(GameObject* piece) {
    if (!piece) return;
    // The crash rule is left alone, so a piece locked this way can still match.
    piece->setCanFall(false);
    piece->setCanTouch(false);
}

void GameManage::unlockObject(GameObject* piece) {
    if (!piece) return;
    // Both flags become true whatever the piece's tile says, unlike in unlockObjectOfTopType.
    piece->setCanFall(true);
    piece->setCanTouch(true);
}

void GameManage::produceFruit(GameTile* tile, const std::string& typeName, const Vec2& cell, float delay) {
    Sprite* s = tile ? tile->getSprite() : nullptr;
    if (!s) return;
    // The sequence runs on the tile's sprite, so nothing is inserted if that sprite is removed
    // before the delay ends. The type and cell are captured by value because the caller's
    // references may be gone by then.
    s->runAction(Sequence::create(CallFunc::create([this] { produceEffectFunc(); }), DelayTime::create(delay),
                                  CallFunc::create([this, typeName, cell] { insertGameTile(cell, typeName); }), nullptr));
}

void GameManage::produceEffectFunc() {}
