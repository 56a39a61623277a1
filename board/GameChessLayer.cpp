// The board map: reading a TMX map into registries, queries, positions and edits. The fill
// pass is in GameChessFill.cpp.
#include "board/GameChessLayer.h"

#include "board/ChessDelegate.h"
#include "board/GameSurface.h"
#include "board/GameTile.h"
#include "core/Log.h"
#include "foundation/Common.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"
#include "platform/engine/formats/Texture2D.h"

#include <cmath>
#include <set>
#include <cstdlib>

using namespace engine;

// Loads a TMX board and keeps three views of it in step: the tile layers that draw it, the
// registries that hold items by cell, and flat arrays for quick floor and piece lookups. Loading
// goes from layers to group tables, type checks, items, marks and walls, and then to the link
// blocks and fill rules built on them. Cells count from the bottom left, so each access to a tile
// layer passes through iPos2TilePos. Registries own one reference per entry. Edits change the tile
// layer first where a new item needs its sprite, then the registry, and floor edits end with
// refreshFloor.
float GameChessLayer::s_durationFallUnit = 0.1f;
int GameChessLayer::s_slideCounter = 0;

namespace {

// The position in this array matters: _slots[0] is used directly as the floor and _slots[1] as the
// piece layer, and checkTypes covers the first five, leaving "mark" to readMarks. Reordering the
// names breaks all three.
const char* const kLayerNames[6] = {"conveyor", "object", "surface", "surfacecollect", "top", "mark"};
// The order in which readItems makes items, separate from the slot order. Surfaces come before
// objects, so an owner has been asked for the surfaces by the time it is asked for the pieces.
const char* const kItemLayerOrder[5] = {"conveyor", "surface", "surfacecollect", "object", "top"};

std::string textOf(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}

// A missing key reads as 0, which readMarks relies on: an object without a "gid" gives id 0 and is
// treated as having no picture.
float numberOf(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0.0f : it->second.asFloat();
}

// A type the board can read: a kind, then a number and a variant of decimal digits.
bool isKnownTypeName(const std::string& name) {
    // An empty number or variant passes, because the character loop then finds nothing to reject;
    // only the first part must be non-empty. The size test runs before any part is looked at.
    TileType t(name);
    if (t.size() < 3 || t.firstValue().empty()) return false;
    for (const std::string& part : {t.secondeValue(), t.thirdValue()})
        for (char c : part)
            if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

GameChessLayer::GameChessLayer() : _fillRules(*this) {
    for (int i = 0; i < 6; ++i) _slots[i].name = kLayerNames[i];
}

// Creation has two phases. On success the map is autoreleased, so the caller must retain it or add
// it to a parent. On failure it is deleted directly, and the destructor releases the items
// registered before the failing step.
GameChessLayer* GameChessLayer::createWithTMXFile(const std::string& path, ChessDelegate* owner) {
    auto* map = new GameChessLayer();
    if (map->initWithTMXFile(path, owner)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

// Gives back the one reference each registry entry took in registerPiece or registerTile, plus the
// separate one taken on the clipping node. The tile layers are not released here, since the slots
// hold plain pointers to them.
GameChessLayer::~GameChessLayer() {
    for (auto& [tag, p] : _pieces) p->release();
    for (TileList* list : {&_conveyors, &_surfaces, &_surfaceCollects, &_tops})
        for (auto& [tag, t] : *list) t->release();
    if (_clipping) _clipping->release();
}

// Both values are static and so shared by all maps in the process; a new map does not reset them
// by itself.
void GameChessLayer::resetSharedState() {
    s_durationFallUnit = 0.1f;
    s_slideCounter = 0;
}

// Zero and negative values are ignored and the previous unit stays in force.
void GameChessLayer::setDurationFallUnit(float d) {
    if (d > 0) s_durationFallUnit = d;
}

// --- Reading -------------------------------------------------------------------------------------

bool GameChessLayer::initWithTMXFile(const std::string& path, ChessDelegate* owner) {
    if (!TMXTiledMap::initWithTMXFile(path)) {
        kelvo::log("GameChessLayer: cannot read the map %s", path.c_str());
        return false;
    }
    _owner = owner;
    // This must come before the other readers: it sets the board and tile size, on which the cell
    // conversions and the flat arrays depend.
    if (!readLayers(path)) return false;

    // The floor is the clipping node's stencil; it stays the map's child.
    TMXLayer* object = _slots[1].layer;
    _clipping = ClippingNode::create(_slots[0].layer);
    // This extra reference keeps _clipping valid until the destructor, even if the node is taken
    // out of the map earlier.
    _clipping->retain();
    addChild(_clipping, object->getLocalZOrder(), object->getTag());

    // Several groups of one name: one of them is used, chosen anew at each reading.
    std::vector<TMXObjectGroup*>& groups = getObjectGroups();
    // The groups are shuffled in place, so the later getObjectGroup calls see the new order; this
    // has to precede readGroupTables and readMarks. With no groups the loop does not run, so there
    // is no division by zero, and lrand48 is never negative, so the index stays in range.
    const size_t count = groups.size();
    for (size_t i = 0; i < count; ++i) std::swap(groups[i], groups[static_cast<size_t>(lrand48()) % count]);

    // Detaching drops the parent's reference, so the layer is held across the move from the map to
    // the clipping node. Its z order and tag are read first and passed on, and cleanup is off so
    // that the move does not stop anything running on it.
    object->retain();
    const int z = object->getLocalZOrder(), tag = object->getTag();
    object->removeFromParentAndCleanup(false);
    _clipping->addChild(object, z, tag);
    object->release();

    // The pieces' and marks' pictures are drawn with smooth sampling.
    for (const char* name : {"object", "mark"})
        if (LayerSlot* slot = slotOf(name))
            if (slot->layer)
                if (Texture2D* picture = slot->layer->getTexture()) picture->setAntiAliasTexParameters();

    readGroupTables();
    // The order is part of the contract: checkTypes rejects a bad map before the owner is asked
    // for any item, and readMarks fills _walls, which the link blocks below are derived from.
    if (!checkTypes(path) || !readItems(path) || !readMarks(path)) return false;
    // The grid asks for the floor through a callback on this map, so readLayers must already have
    // filled the floor array.
    LinkGrid grid{_w, _h, [this](const Vec2& c) { return hasFloorAt(c); }};
    _linkBlocks = deriveLinkBlocks(_walls, grid);
    // Runs last among the reading steps, when items, walls and portals are all in place.
    _fillRules.refresh();
    scheduleUpdate();
    return true;
}

// Binds each slot to its layer and sizes the board. Only the floor and piece layers are required;
// the others may be absent, and slotOf then reports them as null.
bool GameChessLayer::readLayers(const std::string& path) {
    for (LayerSlot& slot : _slots) slot.layer = TMXTiledMap::getLayer(slot.name);
    // If both required layers are absent the message names "object"; "conveyor" is named only when
    // the object layer was found.
    if (!_slots[0].layer || !_slots[1].layer) {
        kelvo::log("GameChessLayer: %s lacks the layer \"%s\"", path.c_str(), _slots[1].layer ? "conveyor" : "object");
        return false;
    }
    // The object layer defines the board size. Every other layer present must match it, because
    // one cell coordinate is used to address them all.
    const Size size = _slots[1].layer->getLayerSize();
    _w = static_cast<int>(size.width);
    _h = static_cast<int>(size.height);
    _tile = _slots[1].layer->getMapTileSize();
    if (_w <= 0 || _h <= 0 || _tile.width <= 0 || _tile.height <= 0) {
        kelvo::log("GameChessLayer: %s has an empty board", path.c_str());
        return false;
    }
    for (LayerSlot& slot : _slots) {
        if (!slot.layer) continue;
        if (slot.layer->getLayerSize() != size) {
            kelvo::log("GameChessLayer: %s: layer \"%s\" is %gx%g, the board is %dx%d", path.c_str(), slot.name.c_str(),
                       slot.layer->getLayerSize().width, slot.layer->getLayerSize().height, _w, _h);
            return false;
        }
        slot.tiles = slot.layer;
    }
    // One entry per cell, indexed by pos2Tag. It mirrors _pieces for lookups without a search, so
    // the two must change together.
    _cells.assign(static_cast<size_t>(_w * _h), nullptr);
    refreshFloor();
    return true;
}

// Rebuilds the floor array and its count from the tile ids of the conveyor layer. It runs at load,
// before any piece exists, and again after conveyor tiles are inserted or removed.
void GameChessLayer::refreshFloor() {
    _floor.assign(static_cast<size_t>(_w * _h), 0);
    _floorCells = 0;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            const bool floor = _slots[0].tiles->getTileGIDAt(iPos2TilePos(cell)) != 0;
            _floor[static_cast<size_t>(pos2Tag(cell))] = floor;
            _floorCells += floor;
        }
    // registerPiece and unregisterPiece adjust this count one piece at a time, which cannot
    // account for the floor changing under a standing piece. Removing the floor tile below a
    // piece, for example, lowers both _floorCells and this count by one.
    _piecesOnFloor = 0;
    for (auto& [tag, p] : _pieces) _piecesOnFloor += _floor[static_cast<size_t>(tag)];
}

// Stores the raw properties of map objects by cell, for getPropertiesOf, hasPropertiesOf and
// getGroundFallType. Object coordinates are in pixels and are converted to cells here.
void GameChessLayer::readGroupTables() {
    for (const char* name : {"ground", "mark", "conveyor", "object"}) {
        // Indexing creates the table even if the map has no such group, so a missing group behaves
        // like an empty one in later lookups.
        std::map<int, ValueMap>& table = _groupTables[name];
        TMXObjectGroup* group = getObjectGroup(name);
        if (!group) continue;
        for (const Value& v : group->getObjects()) {
            const ValueMap& obj = v.asValueMap();
            const Vec2 cell = postion2Pos(Vec2(numberOf(obj, "x"), numberOf(obj, "y")));
            if (!isValidPos(cell)) continue;
            table[pos2Tag(cell)] = obj; // the later object of a cell wins
        }
    }
}

// Every item tile must carry a "type": a malformed map fails here, before any item is made.
bool GameChessLayer::checkTypes(const std::string& path) {
    // The set spans all five layers, so an id used in several of them is checked at the first cell
    // where it turns up, and that cell is the one named in the log.
    std::set<uint32_t> checked; // each tile id once
    for (int i = 0; i < 5; ++i) {
        LayerSlot& slot = _slots[i];
        if (!slot.tiles) continue;
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
                const uint32_t gid = slot.tiles->getTileGIDAt(iPos2TilePos(cell));
                if (!gid || !checked.insert(gid).second) continue;
                const ValueMap* props = tilePropertiesOf(gid);
                // A tile without any properties is allowed as plain decoration; readItems skips it
                // in the same way. A tile that has properties must have a "type" among them.
                if (!props) continue;
                auto type = props->find("type");
                if (type == props->end()) {
                    kelvo::log("GameChessLayer: %s: tile %u of layer \"%s\" at (%d,%d) has no \"type\"", path.c_str(), gid,
                               slot.name.c_str(), x, y);
                    return false;
                }
                if (!isKnownTypeName(type->second.asString())) {
                    kelvo::log("GameChessLayer: %s: tile %u of layer \"%s\" at (%d,%d) has the unknown type \"%s\"",
                               path.c_str(), gid, slot.name.c_str(), x, y, type->second.asString().c_str());
                    return false;
                }
            }
    }
    return true;
}

// Makes an item for each typed tile and registers it by cell. Rows go from the highest y down,
// which is top to bottom on screen, and each row from left to right; owners receive their calls in
// that order.
bool GameChessLayer::readItems(const std::string& path) {
    for (const char* layer : kItemLayerOrder) {
        LayerSlot* slot = slotOf(layer);
        if (!slot || !slot->tiles) continue;
        for (int y = _h - 1; y >= 0; --y)
            for (int x = 0; x < _w; ++x) {
                const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
                const uint32_t gid = slot->tiles->getTileGIDAt(iPos2TilePos(cell));
                if (!gid) continue;
                const ValueMap* props = tilePropertiesOf(gid);
                if (!props) continue; // a sprite, but no item
                // Pieces take their sprite through getObjectSpriteOf, which also sets the
                // bottom-centre anchor and snaps the sprite to its cell. Other layers use the
                // tile's sprite as the layer gives it.
                Sprite* sprite = std::string(layer) == "object" ? getObjectSpriteOf(cell) : slot->tiles->getTileAt(iPos2TilePos(cell));
                GameTile* item = makeItem(layer, cell, sprite, *props);
                // A null item is skipped without failing the load: the cell gets no entry in the
                // registry while its tile stays in the layer.
                if (!item) continue;
                if (std::string(layer) == "object") {
                    GameObject* piece = dynamic_cast<GameObject*>(item);
                    if (!piece) {
                        kelvo::log("GameChessLayer: %s: the owner made no piece at (%d,%d)", path.c_str(), x, y);
                        continue;
                    }
                    registerPiece(cell, piece);
                } else {
                    registerTile(*listOf(layer), cell, item);
                }
            }
    }
    return true;
}

// Handles two independent things an object of the "mark" group may carry: a picture, which can
// also put up walls, and a "toPos" that makes it a portal. A map without the group is valid; the
// only failure is a picture whose tile has no "type".
bool GameChessLayer::readMarks(const std::string& path) {
    TMXObjectGroup* group = getObjectGroup("mark");
    if (!group) return true;
    LayerSlot* mark = slotOf("mark");
    for (const Value& v : group->getObjects()) {
        const ValueMap& obj = v.asValueMap();
        const Vec2 at(numberOf(obj, "x"), numberOf(obj, "y"));
        const uint32_t gid = static_cast<uint32_t>(numberOf(obj, "gid"));
        if (gid != 0 && mark && mark->layer) {
            static const ValueMap none;
            const ValueMap* found = tilePropertiesOf(gid);
            const ValueMap& pm = found ? *found : none;
            if (pm.find("type") == pm.end()) {
                kelvo::log("GameChessLayer: %s: the mark picture %u has no \"type\"", path.c_str(), gid);
                return false;
            }
            const std::string type = textOf(pm, "type");
            Rect rect;
            Sprite* picture = nullptr;
            const TMXTilesetInfo* ts = mark->layer->getTileSet();
            // An id below the layer's first id is not in its tileset, so no rectangle is taken for
            // it and the empty sprite below stands in, still carrying the name and position.
            if (ts && gid >= ts->firstGid) {
                rect = ts->getRectForGID(gid);
                picture = Sprite::create(ts->sourceImage, rect);
            }
            if (!picture) picture = Sprite::create();
            // With a zero anchor the position is the picture's lower left corner, which the
            // offsets below assume.
            picture->setAnchorPoint(Vec2::ZERO);
            Vec2 p = at;
            // Only these three types are shifted. With tiles 90 high, mark_02_01 moves down 90,
            // mark_01_01 moves down 30 and mark_01_02 moves up 30.
            if (type == "mark_02_01") p.y -= _tile.height;
            if (type == "mark_01_01") p.y -= _tile.height / 3;
            if (type == "mark_01_02") p.y += _tile.height / 3;
            picture->setPosition(p);
            picture->setName(type);
            mark->layer->addChild(picture);
            // Measured from the object's own position, not from the shifted p, so the picture
            // offsets have no effect on which cells get walls.
            const Vec2 centre = at + Vec2(_tile.width / 2, _tile.height / 2);
            auto wall = [&](const Vec2& point, const Vec2& dir) {
                const Vec2 cell = postion2Pos(point);
                // Walls of several marks add up in one cell. A side that falls off the board is
                // dropped while the other side is still recorded.
                if (isValidPos(cell)) _walls[pos2Tag(cell)].add(dir);
            };
            // The two points lie on either side of a vertical edge. With 80x80 tiles and the
            // object at (120, 80), the centre is (160, 120) and the points have x 150 and 170:
            // cell (1,1) gets a wall to its right and cell (2,1) one to its left.
            if (type == "mark_03_01") {
                wall(centre - Vec2(10, 0), Vec2(1, 0));
                wall(centre + Vec2(10, 0), Vec2(-1, 0));
            } else if (type == "mark_03_02") {
                // The same for a horizontal edge: the upper cell is closed downwards and the lower
                // cell upwards. Both sides are needed for the wall to be recorded in each
                // direction.
                wall(centre + Vec2(0, 10), Vec2(0, -1));
                wall(centre - Vec2(0, 10), Vec2(0, 1));
            }
        }
        const std::string toPos = textOf(obj, "toPos");
        std::vector<std::string> parts;
        Common::split(toPos, ",", parts);
        // Exactly two parts make a portal; anything else, such as a missing "toPos", leaves the
        // object as a mark only. "4,7" leads to cell (4,7), given in board cells and not in
        // pixels.
        if (parts.size() == 2) {
            const Vec2 from = postion2Pos(at);
            const Vec2 to(static_cast<float>(std::atoi(parts[0].c_str())), static_cast<float>(std::atoi(parts[1].c_str())));
            if (!isValidPos(from) || !isValidPos(to)) {
                kelvo::log("GameChessLayer: %s: a portal to (%s) leaves the board; ignored", path.c_str(), toPos.c_str());
                continue;
            }
            // The two maps serve lookups in opposite directions. If two entrances share a
            // destination, both stay in _portals, but _portalSources keeps the one read later.
            _portals[pos2Tag(from)] = to;
            _portalSources[pos2Tag(to)] = from;
        }
    }
    return true;
}

// Pieces and surfaces are made by the owner if there is one and by the default classes otherwise;
// the remaining layers do not involve the owner. Null means no item: the type is missing, the
// layer is unknown or the factory declined. The reference that keeps the item is taken later, at
// registration.
GameTile* GameChessLayer::makeItem(const std::string& layer, const Vec2& cell, Sprite* sprite, const ValueMap& props) {
    if (props.find("type") == props.end()) return nullptr;
    if (layer == "conveyor") return GameConveyor::create(cell, sprite, props);
    if (layer == "object") return _owner ? _owner->genarateObject(cell, sprite, props) : GameObject::create(cell, sprite, props);
    if (layer == "surface") return _owner ? _owner->genarateSurface(cell, sprite, props) : GameSurface::create(cell, sprite, props);
    if (layer == "surfacecollect") return GameSurface1::create(cell, sprite, props);
    if (layer == "top") return GameTop::create(cell, sprite, props);
    return nullptr;
}

// --- Registries ----------------------------------------------------------------------------------

GameChessLayer::LayerSlot* GameChessLayer::slotOf(const std::string& name) {
    // A known name whose layer is absent from the map also gives null, so callers with a non-null
    // slot can use its layer without a further test.
    for (LayerSlot& s : _slots)
        if (s.name == name) return s.layer ? &s : nullptr;
    return nullptr;
}

const GameChessLayer::LayerSlot* GameChessLayer::slotOf(const std::string& name) const {
    return const_cast<GameChessLayer*>(this)->slotOf(name);
}

TileList* GameChessLayer::listOf(const std::string& name) {
    if (name == "conveyor") return &_conveyors;
    if (name == "surface") return &_surfaces;
    if (name == "surfacecollect") return &_surfaceCollects;
    if (name == "top") return &_tops;
    // "object" ends up here too, since pieces live in _pieces and need the floor count and _cells
    // kept up to date; callers handle that name before coming here.
    return nullptr;
}

// For "object" the result is a snapshot in a member that the next such call overwrites, and it
// holds no references, so it should not be kept across edits. For the other layers it is the live
// registry.
const TileList* GameChessLayer::getGameTileList(const std::string& name) const {
    if (name == "object") {
        _objectListCopy.clear();
        for (auto& [tag, p] : _pieces) _objectListCopy[tag] = p;
        return &_objectListCopy;
    }
    return const_cast<GameChessLayer*>(this)->listOf(name);
}

// Puts a piece in a cell and sets its position, replacing whatever was registered there. An entry
// the piece has under another cell is not cleared, so a caller that moves a piece must unregister
// or overwrite the old cell itself.
void GameChessLayer::registerPiece(const Vec2& cell, GameObject* piece) {
    const int tag = pos2Tag(cell);
    // Retained before the old occupant is released: if the same piece is registered again in its
    // own cell, releasing first could destroy it.
    piece->retain();
    piece->setPos(cell);
    auto it = _pieces.find(tag);
    if (it != _pieces.end()) {
        // The cell was occupied before and stays so, hence no change to _piecesOnFloor in this
        // branch.
        it->second->release();
        it->second = piece;
    } else {
        _pieces.emplace(tag, piece);
        _piecesOnFloor += _floor[static_cast<size_t>(tag)];
    }
    _cells[static_cast<size_t>(tag)] = piece;
}

// Clears the registry entry, the array cell and the floor count, but not the tile in the layer;
// removeObjectOf does both.
void GameChessLayer::unregisterPiece(int tag) {
    auto it = _pieces.find(tag);
    if (it == _pieces.end()) return;
    GameObject* p = it->second;
    _pieces.erase(it);
    _cells[static_cast<size_t>(tag)] = nullptr;
    _piecesOnFloor -= _floor[static_cast<size_t>(tag)];
    // Released last, as this may be the final reference. A caller that still needs the piece, such
    // as shiftObjectTo, must hold its own.
    p->release();
}

// The counterpart of registerPiece for the other layers, with the same retain-before-release order
// but without an array or count to maintain.
void GameChessLayer::registerTile(TileList& list, const Vec2& cell, GameTile* item) {
    const int tag = pos2Tag(cell);
    item->retain();
    item->setPos(cell);
    auto it = list.find(tag);
    if (it != list.end()) {
        it->second->release();
        it->second = item;
    } else {
        list.emplace(tag, item);
    }
}

// --- Geometry ------------------------------------------------------------------------------------

Vec2 GameChessLayer::iPos2TilePos(const Vec2& cell) const {
    // Board rows count from the bottom and tile rows from the top. On a board 9 high, y 0 becomes
    // row 8 and y 8 becomes row 0; applying it twice gives the original cell back.
    return Vec2(cell.x, static_cast<float>(_h) - 1 - cell.y);
}

Vec2 GameChessLayer::postion2Pos(const Vec2& point) const {
    const int tw = static_cast<int>(_tile.width), th = static_cast<int>(_tile.height);
    if (tw <= 0 || th <= 0) return Vec2(-1, -1);
    // Rounding down, not towards zero, keeps points just outside the board outside. With 80-pixel
    // tiles, x -1 gives column -1, which isValidPos rejects, where truncation would give column 0.
    return Vec2(std::floor(std::floor(point.x) / tw), std::floor(std::floor(point.y) / th));
}

Vec2 GameChessLayer::getPositionAt(const Vec2& cell) const {
    return Vec2(cell.x * _tile.width, cell.y * _tile.height);
}

// Gives the position at which a sprite with this anchor exactly lines up with the cell. With 80x80
// tiles, cell (2,1) and anchor (0.5, 0) give (200, 80), the middle of the cell's lower edge.
Vec2 GameChessLayer::spritePositionAt(const Vec2& cell, const Vec2& anchor) const {
    const Vec2 corner = getPositionAt(cell);
    return Vec2(corner.x + _tile.width * anchor.x, corner.y + _tile.height * anchor.y);
}

// --- Queries -------------------------------------------------------------------------------------

TMXLayer* GameChessLayer::getLayer(const std::string& name) const {
    // The mark layer is withheld from callers even when the map has one; code in this class
    // reaches it through slotOf.
    if (name == "mark") return nullptr;
    const LayerSlot* s = slotOf(name);
    return s ? s->layer : nullptr;
}

GameObject* GameChessLayer::getObjectOf(const Vec2& cell) const {
    // The array is indexed without a further check, so this test is what lets callers ask about
    // cells off the board and get null.
    if (!isValidPos(cell)) return nullptr;
    return _cells[static_cast<size_t>(pos2Tag(cell))];
}

GameObject* GameChessLayer::getObjectByPosition(const Vec2& point) const {
    return getObjectOf(postion2Pos(point));
}

GameTile* GameChessLayer::getGameTileOf(const std::string& layer, const Vec2& cell) const {
    if (!isValidPos(cell)) return nullptr;
    if (layer == "object") return getObjectOf(cell);
    const TileList* list = const_cast<GameChessLayer*>(this)->listOf(layer);
    if (!list) return nullptr;
    auto it = list->find(pos2Tag(cell));
    return it == list->end() ? nullptr : it->second;
}

bool GameChessLayer::hasFloorAt(const Vec2& cell) const {
    return isValidPos(cell) && _floor[static_cast<size_t>(pos2Tag(cell))];
}

bool GameChessLayer::hasTopAt(const Vec2& cell) const {
    return isValidPos(cell) && _tops.count(pos2Tag(cell)) != 0;
}

bool GameChessLayer::isLinkable(const Vec2& a, const Vec2& b) const {
    // The leading :: selects the free function; without it the name would refer to this member.
    return ::isLinkable(_linkBlocks, _w, _h, a, b);
}

// When it returns false, destination keeps the value the caller had in it. getPortalEntrance
// follows the same rule in the other direction.
bool GameChessLayer::getPortalDestination(const Vec2& entrance, Vec2& destination) const {
    if (!isValidPos(entrance)) return false;
    auto it = _portals.find(pos2Tag(entrance));
    if (it == _portals.end()) return false;
    destination = it->second;
    return true;
}

bool GameChessLayer::getPortalEntrance(const Vec2& destination, Vec2& entrance) const {
    if (!isValidPos(destination)) return false;
    auto it = _portalSources.find(pos2Tag(destination));
    if (it == _portalSources.end()) return false;
    entrance = it->second;
    return true;
}

// False covers a missing group, an invalid cell, a cell without an object and an object without
// "fallType"; in each case the output string is left alone.
bool GameChessLayer::getGroundFallType(const Vec2& cell, std::string& fallType) const {
    auto g = _groupTables.find("ground");
    if (g == _groupTables.end() || g->second.empty() || !isValidPos(cell)) return false;
    auto it = g->second.find(pos2Tag(cell));
    if (it == g->second.end()) return false;
    auto f = it->second.find("fallType");
    if (f == it->second.end()) return false;
    fallType = f->second.asString();
    return true;
}

Sprite* GameChessLayer::getSpriteOf(const std::string& layer, const Vec2& cell) {
    if (layer == "object") return getObjectSpriteOf(cell);
    if (layer == "conveyor") return getGroundSpriteOf(cell);
    LayerSlot* s = slotOf(layer);
    if (!s || !isValidPos(cell)) return nullptr;
    return s->tiles->getTileAt(iPos2TilePos(cell));
}

Sprite* GameChessLayer::getGroundSpriteOf(const Vec2& cell) {
    if (!isValidPos(cell)) return nullptr;
    return _slots[0].tiles->getTileAt(iPos2TilePos(cell));
}

// More than a query: it resets the sprite's anchor and snaps it to its cell. Calling it on a
// sprite that is being animated would make it jump, so swapObject reads the tile directly instead.
Sprite* GameChessLayer::getObjectSpriteOf(const Vec2& cell) {
    if (!isValidPos(cell)) return nullptr;
    Sprite* s = _slots[1].tiles->getTileAt(iPos2TilePos(cell));
    if (!s) return nullptr;
    s->setAnchorPoint(Vec2(0.5f, 0));
    s->setPosition(spritePositionAt(cell, Vec2(0.5f, 0)));
    return s;
}

ValueMap GameChessLayer::getPropertiesOf(const std::string& group, const Vec2& cell) const {
    // Any group name other than these three is looked up as "object", so an unknown name yields
    // piece properties and not an empty map.
    const std::string name = (group == "ground" || group == "mark" || group == "conveyor") ? group : "object";
    auto g = _groupTables.find(name);
    if (g == _groupTables.end() || !isValidPos(cell)) return ValueMap();
    auto it = g->second.find(pos2Tag(cell));
    return it == g->second.end() ? ValueMap() : it->second;
}

bool GameChessLayer::hasPropertiesOf(const std::string& group, const Vec2& cell) const {
    const std::string name = (group == "ground" || group == "mark" || group == "conveyor") ? group : "object";
    auto g = _groupTables.find(name);
    return g != _groupTables.end() && isValidPos(cell) && g->second.count(pos2Tag(cell)) != 0;
}

// Looks properties up once per tile id and caches the answer, including a null for ids that have
// none. The maps are held by pointer, so an address handed out stays valid while the cache grows.
const ValueMap* GameChessLayer::tilePropertiesOf(uint32_t gid) const {
    auto it = _tileProperties.find(gid);
    if (it == _tileProperties.end()) {
        Value v = getPropertiesForGID(gid);
        std::unique_ptr<ValueMap> props;
        if (!v.isNull()) props = std::make_unique<ValueMap>(v.asValueMap());
        it = _tileProperties.emplace(gid, std::move(props)).first;
    }
    return it->second.get();
}

uint32_t GameChessLayer::getTileGidOf(const std::string& layer, const Vec2& cell) const {
    const LayerSlot* s = slotOf(layer);
    return s && s->tiles && isValidPos(cell) ? s->tiles->getTileGIDAt(iPos2TilePos(cell)) : 0;
}

// Searches the tileset of the layer the type belongs to, from its first id upwards. If ids 1 to 3
// have properties and 4 has none, the search ends at 4. A failed search is cached as 0 as well, so
// it is not repeated.
uint32_t GameChessLayer::getGidByType(const std::string& typeName) {
    auto cached = _gidByType.find(typeName);
    if (cached != _gidByType.end()) return cached->second;
    uint32_t found = 0;
    LayerSlot* s = slotOf(TileType(typeName).layerName());
    if (s && s->layer->getTileSet()) {
        for (uint32_t gid = s->layer->getTileSet()->firstGid;; ++gid) {
            const ValueMap* props = tilePropertiesOf(gid);
            if (!props) break; // ids are searched while they have properties
            if (textOf(*props, "type") == typeName) {
                found = gid;
                break;
            }
        }
    }
    _gidByType[typeName] = found;
    return found;
}

// Pieces with the same y, from left to right. Empty cells are left out, so an index in the result
// is not a column.
PieceList GameChessLayer::getObjectsOfLine(int y) const {
    PieceList out;
    if (y < 0 || y >= _h) return out;
    for (int x = 0; x < _w; ++x)
        if (GameObject* p = getObjectOf(Vec2(static_cast<float>(x), static_cast<float>(y)))) out.push_back(p);
    return out;
}

// Pieces with the same x, from the bottom up: here "Row" means a vertical column, in contrast to
// the method above.
PieceList GameChessLayer::getObjectsOfRow(int x) const {
    PieceList out;
    if (x < 0 || x >= _w) return out;
    for (int y = 0; y < _h; ++y)
        if (GameObject* p = getObjectOf(Vec2(static_cast<float>(x), static_cast<float>(y)))) out.push_back(p);
    return out;
}

PieceList GameChessLayer::getObjectsOfCross(const Vec2& cell) const {
    PieceList out;
    // The piece at the crossing lies on both lines. It is skipped in the horizontal pass and comes
    // in with the vertical one, so it appears once.
    GameObject* own = getObjectOf(cell);
    for (GameObject* p : getObjectsOfLine(static_cast<int>(cell.y)))
        if (p != own) out.push_back(p);
    for (GameObject* p : getObjectsOfRow(static_cast<int>(cell.x))) out.push_back(p);
    return out;
}

PieceList GameChessLayer::getObjectsOfDiagonal(const Vec2& cell, int n) const {
    PieceList out;
    // The centre piece comes first, then the corners at distance 1, 2 and so on up to n, so the
    // result is ordered from near to far. Corners off the board give null and are skipped.
    if (GameObject* p = getObjectOf(cell)) out.push_back(p);
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i);
        for (const Vec2& o : {Vec2(-f, f), Vec2(-f, -f), Vec2(f, -f), Vec2(f, f)})
            if (GameObject* p = getObjectOf(cell + o)) out.push_back(p);
    }
    return out;
}

PieceList GameChessLayer::getObjectsOfDiagonal(const Vec2& cell) const {
    // The longer side minus one reaches the far corner from any cell: on a 9x7 board, 8 steps are
    // enough.
    return getObjectsOfDiagonal(cell, std::max(_w - 1, _h - 1));
}

PieceList GameChessLayer::getObjectsOfType(const TileType& type) const {
    PieceList out;
    for (auto& [tag, p] : _pieces)
        if (p->getTileType().equals(type)) out.push_back(p);
    return out;
}

// --- Sprite moves --------------------------------------------------------------------------------

void GameChessLayer::moveSpriteTo(Node* sprite, const Vec2& cell, float duration, FiniteTimeAction* then) {
    // Without a sprite the follow-up action does not run either, so logic that waits for it must
    // deal with that case separately. moveSpriteBy does the same.
    if (!sprite) return;
    // The target depends on the sprite's own anchor, so sprites anchored at the corner and at the
    // bottom centre both end up aligned with the cell.
    FiniteTimeAction* move = MoveTo::create(duration, spritePositionAt(cell, sprite->getAnchorPoint()));
    sprite->runAction(then ? static_cast<Action*>(Sequence::create(move, then, nullptr)) : move);
}

void GameChessLayer::moveSpriteBy(Node* sprite, const Vec2& delta, float duration, FiniteTimeAction* then) {
    if (!sprite) return;
    // The delta counts cells: (0, -2) with tiles 80 high moves the sprite down by 160 pixels.
    FiniteTimeAction* move = MoveBy::create(duration, Vec2(delta.x * _tile.width, delta.y * _tile.height));
    sprite->runAction(then ? static_cast<Action*>(Sequence::create(move, then, nullptr)) : move);
}

// --- Edits ---------------------------------------------------------------------------------------

GameObject* GameChessLayer::insertObject(const Vec2& cell, uint32_t gid) {
    if (!isValidPos(cell) || gid == 0) return nullptr;
    const ValueMap* props = tilePropertiesOf(gid);
    if (!props || props->find("type") == props->end()) return nullptr;
    // The tile is placed before the piece is made because the factory needs its sprite; if no
    // piece results, the tile is removed again below.
    _slots[1].tiles->setTileGID(gid, iPos2TilePos(cell));
    Sprite* sprite = getObjectSpriteOf(cell);
    GameTile* item = makeItem("object", cell, sprite, *props);
    GameObject* piece = dynamic_cast<GameObject*>(item);
    if (!piece) {
        _slots[1].tiles->removeTileAt(iPos2TilePos(cell));
        return nullptr;
    }
    // Placing a tile in an occupied cell can leave the same sprite in use. The old piece must let
    // go of it before registerPiece releases that piece, since the sprite now belongs to the new
    // one.
    if (GameObject* old = getObjectOf(cell); old && old != piece && old->getSprite() == sprite) old->setSprite(nullptr);
    registerPiece(cell, piece);
    return piece;
}

GameObject* GameChessLayer::insertObject(const Vec2& cell, const std::string& typeName) {
    // A type that is not found gives id 0, which the overload above turns into null without
    // touching the board.
    return insertObject(cell, getGidByType(typeName));
}

// Registers a piece that already exists. The tile layer and the piece's sprite are not changed, so
// the picture is up to the caller.
GameObject* GameChessLayer::insertObject(const Vec2& cell, GameObject* piece) {
    if (!piece || !isValidPos(cell)) return nullptr;
    registerPiece(cell, piece);
    return piece;
}

GameTile* GameChessLayer::insertGameTile(const Vec2& cell, const std::string& typeName) {
    const std::string layer = TileType(typeName).layerName();
    if (layer == "object") return insertObject(cell, typeName);
    LayerSlot* s = slotOf(layer);
    TileList* list = listOf(layer);
    if (!s || !list || !isValidPos(cell)) return nullptr;
    const uint32_t gid = getGidByType(typeName);
    if (!gid) return nullptr;
    s->tiles->setTileGID(gid, iPos2TilePos(cell));
    // The floor array is a snapshot of the tile ids, so it has to be rebuilt once they change;
    // otherwise hasFloorAt would go on answering for the old tile.
    if (layer == "conveyor") refreshFloor();
    Sprite* sprite = s->tiles->getTileAt(iPos2TilePos(cell));
    const ValueMap* props = tilePropertiesOf(gid);
    GameTile* item = props ? makeItem(layer, cell, sprite, *props) : nullptr;
    if (!item) return nullptr;
    registerTile(*list, cell, item);
    return item;
}

void GameChessLayer::removeObjectOf(const Vec2& cell) {
    if (!isValidPos(cell)) return;
    if (GameObject* p = getObjectOf(cell)) {
        // The tile's removal below takes this sprite with it, so the piece gives up its pointer
        // first. A piece showing some other sprite keeps it.
        if (p->getSprite() == _slots[1].tiles->getTileAt(iPos2TilePos(cell))) p->setSprite(nullptr);
        unregisterPiece(pos2Tag(cell));
    }
    // Runs even if no piece is registered, which also clears decoration tiles that have no item.
    _slots[1].tiles->removeTileAt(iPos2TilePos(cell));
}

void GameChessLayer::removeObject(GameObject* piece) {
    if (!piece) return;
    // Only the piece's own entry: a stale registration elsewhere is not touched.
    if (getObjectOf(piece->getPos()) == piece) removeObjectOf(piece->getPos());
}

void GameChessLayer::removeGameTileOf(const std::string& layer, const Vec2& cell) {
    if (layer == "object") {
        removeObjectOf(cell);
        return;
    }
    LayerSlot* s = slotOf(layer);
    TileList* list = listOf(layer);
    if (!s || !list || !isValidPos(cell)) return;
    auto it = list->find(pos2Tag(cell));
    if (it != list->end()) {
        GameTile* item = it->second;
        list->erase(it);
        if (item->getSprite() == s->tiles->getTileAt(iPos2TilePos(cell))) item->setSprite(nullptr);
        // The registry's reference is given back only after the sprite comparison, because the
        // item may be destroyed here.
        item->release();
    }
    s->tiles->removeTileAt(iPos2TilePos(cell));
    if (layer == "conveyor") refreshFloor();
}

void GameChessLayer::removeGameTile(GameTile* item) {
    if (!item) return;
    const std::string layer = item->getTileType().layerName();
    // The item is removed only if it is the one registered at its own position; an item that has
    // since been replaced there leaves its successor in place.
    if (getGameTileOf(layer, item->getPos()) == item) removeGameTileOf(layer, item->getPos());
}

// Changes the registry entry and the item's position only. Tile ids and sprites stay as they are,
// and so does the entry under the previous cell.
void GameChessLayer::changeGameTilePos(GameTile* item, const Vec2& cell) {
    if (!item || !isValidPos(cell)) return;
    const std::string layer = item->getTileType().layerName();
    if (layer == "object") {
        if (auto* piece = dynamic_cast<GameObject*>(item)) registerPiece(cell, piece);
        return;
    }
    if (TileList* list = listOf(layer)) registerTile(*list, cell, item);
}

void GameChessLayer::setSpriteOf(const Vec2& cell, const std::string& typeName) {
    LayerSlot* s = slotOf(TileType(typeName).layerName());
    if (!s || !isValidPos(cell)) return;
    const uint32_t gid = getGidByType(typeName);
    if (gid) s->tiles->setTileGID(gid, iPos2TilePos(cell));
}

void GameChessLayer::changeGameTile(GameTile* item, const std::string& typeName) {
    if (!item) return;
    // The new tile has to be set before the sprite is fetched, so that the item is given the
    // sprite that shows the new type.
    setSpriteOf(item->getPos(), typeName);
    const std::string layer = TileType(typeName).layerName();
    Sprite* sprite = getSpriteOf(layer, item->getPos());
    item->setSprite(sprite);
    if (sprite) sprite->setPosition(spritePositionAt(item->getPos(), sprite->getAnchorPoint()));
}

// Exchanges two pieces in the tile layer and the registry while both pictures stay where they are
// on screen, leaving the visible move to a later animation.
void GameChessLayer::swapObject(GameObject* a, GameObject* b) {
    if (!a || !b || a == b) return;
    const Vec2 pa = a->getPos(), pb = b->getPos();
    TMXLayer& tiles = *_slots[1].tiles;
    Sprite* sa = a->getSprite();
    Sprite* sb = b->getSprite();
    // Positions and ids are read before any tile changes, since the layer may reuse the same
    // sprite objects for the new pictures.
    const Vec2 posA = sa ? sa->getPosition() : Vec2::ZERO, posB = sb ? sb->getPosition() : Vec2::ZERO;
    const uint32_t ga = tiles.getTileGIDAt(iPos2TilePos(pa)), gb = tiles.getTileGIDAt(iPos2TilePos(pb));
    tiles.setTileGID(gb, iPos2TilePos(pa));
    tiles.setTileGID(ga, iPos2TilePos(pb));
    // Registering a in b's cell releases the registry's reference to b before b is registered
    // anew. Without these extra references b could be destroyed between the two calls.
    a->retain();
    b->retain();
    registerPiece(pb, a);
    registerPiece(pa, b);
    a->release();
    b->release();
    // After the trade, a's picture is in b's old cell. If a had id 5 at (0,0) and b id 9 at (1,0),
    // then (1,0) now holds 5, and its sprite is put back at a's old screen position.
    Sprite* na = tiles.getTileAt(iPos2TilePos(pb));
    Sprite* nb = tiles.getTileAt(iPos2TilePos(pa));
    a->setSprite(na);
    b->setSprite(nb);
    // The pictures trade cells; the sprites trade places, so nothing moves on screen.
    if (na && sa) na->setPosition(posA);
    if (nb && sb) nb->setPosition(posB);
}

void GameChessLayer::shiftObjectTo(GameObject* piece, const Vec2& cell) {
    if (!piece || !isValidPos(cell)) return;
    const Vec2 from = piece->getPos();
    if (from == cell) return;
    TMXLayer& tiles = *_slots[1].tiles;
    Sprite* old = piece->getSprite();
    // The sprite's look is saved now because removing the tile takes the sprite away. A piece
    // without one is assumed visible and at the bottom centre of its old cell.
    const Vec2 oldPos = old ? old->getPosition() : spritePositionAt(from, Vec2(0.5f, 0));
    const Vec2 oldAnchor = old ? old->getAnchorPoint() : Vec2(0.5f, 0);
    const bool visible = old ? old->isVisible() : true;
    const uint32_t gid = tiles.getTileGIDAt(iPos2TilePos(from));
    // Unregistering may drop the last reference, so the piece is held until it is registered in
    // the new cell.
    piece->retain();
    if (getObjectOf(from) == piece) unregisterPiece(pos2Tag(from));
    tiles.removeTileAt(iPos2TilePos(from));
    // A piece already in the target cell loses its sprite first, as the tile there is about to be
    // overwritten; registerPiece then releases that piece.
    if (GameObject* there = getObjectOf(cell); there && there != piece) there->setSprite(nullptr);
    tiles.setTileGID(gid, iPos2TilePos(cell));
    registerPiece(cell, piece);
    piece->release();
    Sprite* s = getObjectSpriteOf(cell);
    piece->setSprite(s);
    if (s) {
        const Vec2 anchor = s->getAnchorPoint();
        // Overrides the snap done by getObjectSpriteOf, so the picture stays at its starting
        // point. The anchor difference is made up for: an old anchor (0.5, 0.5) at (120, 120) with
        // 80x80 tiles becomes (120, 80) for the new anchor (0.5, 0).
        s->setPosition(oldPos + Vec2((anchor.x - oldAnchor.x) * _tile.width, (anchor.y - oldAnchor.y) * _tile.height));
        s->setVisible(visible);
    }
}

void GameChessLayer::copyObjectTo(GameObject* piece, const Vec2& cell) {
    // Copies only onto an occupied cell, whose piece is replaced; an empty target is left empty.
    if (!piece || !getObjectOf(cell)) return;
    const uint32_t gid = _slots[1].tiles->getTileGIDAt(iPos2TilePos(piece->getPos()));
    if (GameObject* copy = insertObject(cell, gid)) {
        if (Sprite* s = copy->getSprite()) {
            // The copy is anchored at its centre instead of the usual bottom centre, and the
            // position is recomputed to match, so it still fills its cell.
            s->setAnchorPoint(Vec2(0.5f, 0.5f));
            s->setPosition(spritePositionAt(cell, Vec2(0.5f, 0.5f)));
        }
    }
}

// --- Darkening -----------------------------------------------------------------------------------

void GameChessLayer::litTurnOff() {
    // A second call while the board is dark changes nothing, so cells already lit stay lit.
    if (getChildByName("darken")) return;
    DrawNode* stencil = DrawNode::create();
    ClippingNode* darken = ClippingNode::create(stencil);
    // Inverted clipping draws the dark layer everywhere except where the stencil has shapes. The
    // stencil starts out empty, so the whole board is dark until litOf draws into it.
    darken->setInverted(true);
    darken->setName("darken");
    const Size size(static_cast<float>(_w) * _tile.width, static_cast<float>(_h) * _tile.height);
    darken->addChild(LayerColor::create(Color4B(0, 0, 0, 180), size.width, size.height));
    addChild(darken, 10, "darken");
}

// Each call replaces the lit cells and does not add to them; an empty list darkens the whole board
// again. It has no effect unless litTurnOff has been called.
void GameChessLayer::litOf(const std::vector<Vec2>& cells) {
    auto* darken = dynamic_cast<ClippingNode*>(getChildByName("darken"));
    if (!darken) return;
    auto* stencil = dynamic_cast<DrawNode*>(darken->getStencil());
    if (!stencil) return;
    stencil->clear();
    for (const Vec2& c : cells) {
        const Vec2 corner = getPositionAt(c);
        stencil->drawSolidRect(corner, corner + Vec2(_tile.width, _tile.height), Color4F(1, 1, 1, 1));
    }
}

void GameChessLayer::litTurnOn() {
    // The stencil goes with the overlay, so the next litTurnOff starts with no cell lit.
    removeChildByName("darken");
}
