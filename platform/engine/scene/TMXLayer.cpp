// A TMX tile layer: ids, properties and the tile sprites made on demand; see TMXLayer.h.
#include "platform/engine/scene/TMXLayer.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/Sprite.h"

#include <cmath>

namespace engine {

// The lambda runs initWithInfo on the new layer, so a tile list that doesn't match the layer size
// is turned down there before anything is shown.
TMXLayer* TMXLayer::create(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                           const Size& mapTileSize) {
    return initOrNull(new TMXLayer(), [&](TMXLayer* l) { return l->initWithInfo(info, tileset, mapTileSize); });
}

TMXLayer::~TMXLayer() {
    // Gives back the reference that tilesetTexture took. _texture stays null when no look-up was
    // made or the picture wasn't found.
    if (_texture) _texture->release();
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                            const Size& mapTileSize) {
    if (!Node::init()) return false;
    // Invariant: one id per cell, so every in-range look-up is inside _tiles.
    if (info.tiles.size() !=
        static_cast<size_t>(info.layerSize.width) * static_cast<size_t>(info.layerSize.height))
        return false;
    _layerName = info.name;
    // Everything is copied from info, which the map drops once loading ends; only the tileset is
    // shared.
    _layerSize = info.layerSize;
    _mapTileSize = mapTileSize;
    _tileset = std::move(tileset);
    _tiles = info.tiles;
    _properties = info.properties;
    setName(info.name);
    setVisible(info.visible);
    setOpacity(info.opacity);
    // The size covers the whole grid in the map's cell size: 10 by 5 cells of 32 by 32 give 320 by
    // 160, however large the tileset's own tiles are.
    setContentSize(Size(_layerSize.width * mapTileSize.width, _layerSize.height * mapTileSize.height));
    return true;
}

// --- Cells ----------------------------------------------------------------------------

long TMXLayer::indexOf(const Vec2& c) const {
    // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
    // false, also gives -1. The range check must come before the casts, since converting a
    // negative float to size_t is undefined.
    if (!(c.x >= 0 && c.y >= 0 && c.x < _layerSize.width && c.y < _layerSize.height)) return -1;
    const size_t column = static_cast<size_t>(c.x);
    const size_t row = static_cast<size_t>(c.y);
    // Fractions are cut off first, so (2.7, 3) in a layer 10 wide is column 2, row 3, index 32.
    return static_cast<long>(column + row * static_cast<size_t>(_layerSize.width));
}

// The inverse of indexOf: index 32 at width 10 gives (2, 3). The width must not be zero, which
// holds for an index that came from indexOf, as a layer with no columns has no cell inside it.
Vec2 TMXLayer::coordinateOf(size_t index) const {
    const size_t width = static_cast<size_t>(_layerSize.width);
    return Vec2(static_cast<float>(index % width), static_cast<float>(index / width));
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    // Cleared before the range check, so a caller's flags variable is set even when the cell lies
    // outside.
    if (flags) *flags = 0;
    const long index = indexOf(tileCoordinate);
    if (index < 0) return 0;
    const uint32_t raw = _tiles[static_cast<size_t>(index)];
    if (flags) *flags = raw & TMXTileFlipAll;
    return raw & TMXTileGIDMask;
}

Vec2 TMXLayer::getPositionAt(const Vec2& c) const {
    // Orthogonal: rows count down from the top in the file, y counts up on the screen.
    return Vec2(std::floor(c.x) * _mapTileSize.width,
                (_layerSize.height - std::floor(c.y) - 1) * _mapTileSize.height);
}

Rect TMXLayer::rectForGID(uint32_t gid) const {
    // The rectangle comes from the tileset and may differ in size from a map cell. Without a
    // tileset, one cell at the origin stands in, so the sprite still gets a size.
    if (_tileset) return _tileset->getRectForGID(gid);
    return Rect(Vec2::ZERO, _mapTileSize);
}

Texture2D* TMXLayer::tilesetTexture() {
    if (!_textureLookedUp) {
        // Set before the attempt, so a picture that can't be found is looked for and logged once,
        // not on each tile made.
        _textureLookedUp = true;
        if (_tileset && !_tileset->sourceImage.empty()) {
            _texture = TextureCache::getInstance()->addImage(_tileset->sourceImage);
            if (_texture)
                _texture->retain();
            else
                log("TMX layer \"%s\": no picture %s, tiles show no texture", _layerName.c_str(),
                    _tileset->sourceImage.c_str());
        }
    }
    return _texture;
}

void TMXLayer::pictureTile(Sprite* sprite, size_t index, uint32_t gidAndFlags) {
    const Rect rect = rectForGID(gidAndFlags & TMXTileGIDMask);
    sprite->setTextureRect(rect, false, rect.size);
    const Vec2 corner = getPositionAt(coordinateOf(index));
    // An existing sprite may still carry the flips and rotation of its former tile, so they are
    // cleared before the new ones are applied.
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setRotation(0);
    if (gidAndFlags & TMXTileFlipDiagonal) {
        // A diagonal flip is a quarter turn about the tile's centre, plus a mirror for some.
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A quarter turn swaps the sides, so half the height goes to x and half the width to y. A
        // 32 by 64 tile covers 64 by 32 once turned, and its centre is at corner + (32, 16).
        sprite->setPosition(corner.x + rect.size.height / 2, corner.y + rect.size.width / 2);
        const uint32_t hv = gidAndFlags & (TMXTileFlipHorizontal | TMXTileFlipVertical);
        if (hv == TMXTileFlipHorizontal) {
            sprite->setRotation(90);
        } else if (hv == TMXTileFlipVertical) {
            sprite->setRotation(270);
        } else if (hv == (TMXTileFlipHorizontal | TMXTileFlipVertical)) {
            sprite->setRotation(90);
            sprite->setFlippedX(true);
        } else {
            sprite->setRotation(270);
            sprite->setFlippedX(true);
        }
    } else {
        sprite->setFlippedX((gidAndFlags & TMXTileFlipHorizontal) != 0);
        sprite->setFlippedY((gidAndFlags & TMXTileFlipVertical) != 0);
    }
}

Sprite* TMXLayer::getTileAt(const Vec2& tileCoordinate) {
    const long found = indexOf(tileCoordinate);
    if (found < 0) return nullptr;
    const size_t index = static_cast<size_t>(found);
    const uint32_t raw = _tiles[index];
    // Tests the id without its flip bits, so a cell holding flip bits alone still counts as empty.
    if ((raw & TMXTileGIDMask) == 0) return nullptr;
    auto it = _tileSprites.find(index);
    if (it != _tileSprites.end()) return it->second;

    Sprite* sprite = Sprite::create();
    if (!sprite) return nullptr;
    sprite->setTexture(tilesetTexture());
    sprite->setAnchorPoint(Vec2::ZERO);
    // The anchor and position are set before pictureTile, which leaves both alone for an
    // undiagonal tile and replaces them for a diagonal one.
    sprite->setPosition(getPositionAt(tileCoordinate));
    sprite->setOpacity(getOpacity());
    pictureTile(sprite, index, raw);
    const int tag = static_cast<int>(index);
    // The index serves as z-order and tag: later rows sort above earlier ones, and removeChild
    // uses the tag to find the cell quickly.
    addChild(sprite, tag, tag);
    // The map stores a plain pointer and takes no reference; the child list keeps the sprite
    // alive. Each way out of the layer must therefore erase the entry too.
    _tileSprites[index] = sprite;
    return sprite;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoordinate) {
    // Splits a raw file value into its id and flip bits, because the three-argument form drops
    // flip bits found in gid.
    setTileGID(gid & TMXTileGIDMask, tileCoordinate, gid & TMXTileFlipAll);
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoordinate, uint32_t flags) {
    const long found = indexOf(tileCoordinate);
    if (found < 0) return;
    const size_t index = static_cast<size_t>(found);
    gid &= TMXTileGIDMask;
    // Handled before the first-id check, which would otherwise refuse 0 for a tileset starting at
    // 1 and leave the tile in place.
    if (gid == 0) {
        removeTileAt(tileCoordinate);
        return;
    }
    // Refused before _tiles is written, so cell and sprite stay in step. Ids are not checked when
    // the layer has no tileset.
    if (_tileset && gid < _tileset->firstGid) {
        log("TMX layer \"%s\": id %u is below the tileset's first id %u", _layerName.c_str(), gid,
            _tileset->firstGid);
        return;
    }
    const uint32_t gidAndFlags = gid | (flags & TMXTileFlipAll);
    _tiles[index] = gidAndFlags;
    auto it = _tileSprites.find(index);
    if (it == _tileSprites.end()) return; // made, with the new picture, on the first ask
    // In place: where the sprite stands (it may be moving) stays the caller's, unless a
    // diagonal flip turns it about its centre.
    pictureTile(it->second, index, gidAndFlags);
}

void TMXLayer::removeTileAt(const Vec2& tileCoordinate) {
    const long found = indexOf(tileCoordinate);
    if (found < 0) return;
    const size_t index = static_cast<size_t>(found);
    _tiles[index] = 0;
    auto it = _tileSprites.find(index);
    if (it == _tileSprites.end()) return;
    Sprite* sprite = it->second;
    // The entry goes first, so no pointer to a freed sprite is left in the map. Calling Node's
    // version directly skips the search in the override, which would find nothing.
    _tileSprites.erase(it);
    Node::removeChild(sprite, true);
}

void TMXLayer::removeChild(Node* child, bool cleanup) {
    if (child && !_tileSprites.empty()) {
        // A tile sprite carries its cell index as its tag, unless the caller changed it.
        auto it = child->getTag() >= 0 ? _tileSprites.find(static_cast<size_t>(child->getTag()))
                                       : _tileSprites.end();
        // The tag is only a hint: a changed tag, or another child whose tag equals a cell index,
        // leads to a different sprite or none. The scan then compares pointers, and a child that
        // isn't a tile sprite passes through without touching a cell.
        if (it == _tileSprites.end() || it->second != child) {
            it = _tileSprites.begin();
            while (it != _tileSprites.end() && it->second != child) ++it;
        }
        if (it != _tileSprites.end()) {
            // The cell is emptied and the entry erased while the child is surely alive; the call
            // below may free it.
            _tiles[it->first] = 0;
            _tileSprites.erase(it);
        }
    }
    Node::removeChild(child, cleanup);
}

void TMXLayer::removeAllChildrenWithCleanup(bool cleanup) {
    // Only cells whose sprite was made are emptied. A tile never asked for keeps its id, and
    // getTileAt can still make its sprite afterwards.
    for (const auto& [index, sprite] : _tileSprites) _tiles[index] = 0;
    _tileSprites.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

// --- Properties -----------------------------------------------------------------------

Value TMXLayer::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    // A missing name gives a default Value, and the look-up adds no entry to the map.
    return it == _properties.end() ? Value() : it->second;
}

} // namespace engine
