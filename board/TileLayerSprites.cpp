// The tile sprites of a TMX layer.
#include "board/TileLayerSprites.h"

#include "platform/engine/formats/TMXMapInfo.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

using namespace engine;

// Takes its own copy of the tile ids; later changes go to that copy and not to the layer's list.
// Ids and sprites have equal length, so one index serves both. The layer is retained until the
// destructor.
TileLayerSprites::TileLayerSprites(TMXLayer* layer)
    : _layer(layer),
      _width(static_cast<int>(layer->getLayerSize().width)),
      _height(static_cast<int>(layer->getLayerSize().height)),
      _tileSize(layer->getMapTileSize()) {
    _layer->retain();
    _gids.reserve(layer->getTiles().size());
    // The mask strips the flip flags from the top bits, leaving an id that can be compared with
    // the tileset's first one.
    for (uint32_t raw : layer->getTiles()) _gids.push_back(raw & TMXTileGIDMask);
    _sprites.assign(_gids.size(), nullptr);
}

// Gives back this object's references only; sprites still on the layer are not removed from it.
TileLayerSprites::~TileLayerSprites() {
    for (Sprite* s : _sprites)
        if (s) s->release();
    if (_texture) _texture->release();
    _layer->release();
}

int TileLayerSprites::indexOf(const Vec2& tile) const {
    // The test is written as a negated range so that a NaN coordinate is refused too. With a width
    // of 9, tile (2, 3) has index 29.
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < _width && tile.y < _height)) return -1;
    return static_cast<int>(tile.x) + static_cast<int>(tile.y) * _width;
}

uint32_t TileLayerSprites::getTileGIDAt(const Vec2& tile) const {
    const int i = indexOf(tile);
    return i < 0 ? 0 : _gids[static_cast<size_t>(i)];
}

// Rows count from the top but y runs upwards, so the row is mirrored: with 9 rows of height 70,
// row 0 lies at y 560 and row 8 at 0.
Vec2 TileLayerSprites::getPositionAt(const Vec2& tile) const {
    return Vec2(tile.x * _tileSize.width, (static_cast<float>(_height) - 1 - tile.y) * _tileSize.height);
}

// On false, the rectangle is left untouched.
bool TileLayerSprites::rectForGID(uint32_t gid, Rect& rect) const {
    const TMXTilesetInfo* ts = _layer->getTileSet();
    if (!ts || gid < ts->firstGid) return false;
    rect = ts->getRectForGID(gid);
    return true;
}

Sprite* TileLayerSprites::getTileAt(const Vec2& tile) {
    const int i = indexOf(tile);
    if (i < 0 || _gids[static_cast<size_t>(i)] == 0) return nullptr;
    Sprite*& slot = _sprites[static_cast<size_t>(i)];
    // A sprite someone took off the layer is no longer the cell's sprite.
    if (slot && slot->getParent() != _layer) {
        // Gives back the reference taken when the sprite was made; a new one is then built for the
        // cell.
        slot->release();
        slot = nullptr;
    }
    if (!slot) {
        Rect rect;
        const TMXTilesetInfo* ts = _layer->getTileSet();
        Sprite* s = nullptr;
        if (ts && !_textureRead) {
            // Set before the load, so a picture that fails to load is not tried again for every
            // cell.
            _textureRead = true;
            _texture = TextureCache::getInstance()->addImage(ts->sourceImage);
            if (_texture) _texture->retain();
        }
        if (_texture && rectForGID(_gids[static_cast<size_t>(i)], rect)) s = Sprite::createWithTexture(_texture, rect);
        // Without a texture or rectangle the cell still gets a blank sprite, which can be
        // positioned and tagged like the others.
        if (!s) s = Sprite::create();
        if (!s) return nullptr;
        s->setAnchorPoint(Vec2::ZERO);
        s->setPosition(getPositionAt(tile));
        _layer->addChild(s, 0, i);
        // This reference is separate from the layer's own, so the pointer stays valid after the
        // sprite leaves the layer, and the parent check above can rely on it.
        s->retain();
        slot = s;
    }
    return slot;
}

void TileLayerSprites::setTileGID(uint32_t gid, const Vec2& tile) {
    const int i = indexOf(tile);
    if (i < 0) return;
    gid &= TMXTileGIDMask;
    if (gid == 0) {
        removeTileAt(tile);
        return;
    }
    // The id is stored even when the cell has no sprite yet; getTileAt then builds one from the
    // new id.
    _gids[static_cast<size_t>(i)] = gid;
    Sprite* s = _sprites[static_cast<size_t>(i)];
    Rect rect;
    if (s && s->getParent() == _layer && rectForGID(gid, rect)) s->setTextureRect(rect);
}

void TileLayerSprites::removeTileAt(const Vec2& tile) {
    const int i = indexOf(tile);
    if (i < 0) return;
    _gids[static_cast<size_t>(i)] = 0;
    Sprite*& slot = _sprites[static_cast<size_t>(i)];
    if (!slot) return;
    Sprite* s = slot;
    // The slot is emptied before the sprite leaves, while the local pointer still holds this
    // object's reference. The sprite therefore cannot be freed until the release at the end.
    slot = nullptr;
    if (s->getParent() == _layer) s->removeFromParentAndCleanup(true);
    s->release();
}
