// TileLayerSprites: one sprite per cell of a TMX tile layer, made on demand from the
// layer's tileset and kept as a child of the layer, tagged with its tile index
// (column + row * width, rows from the top). The board reads and changes its map only
// through these operations: the tile id at a cell, its sprite, a new id in place (the same
// sprite takes the new picture), removing a tile (its sprite leaves with clean-up, so its
// actions stop), and a cell's corner position.
//
// The engine's TMX layer keeps tile ids only; this is the board's seam for the tile sprites
// the engine's layer will make itself.
#pragma once

#include "platform/engine/base/Types.h"

#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
class TMXLayer;
} // namespace engine

class TileLayerSprites {
public:
    explicit TileLayerSprites(engine::TMXLayer* layer);
    ~TileLayerSprites();
    TileLayerSprites(const TileLayerSprites&) = delete;
    TileLayerSprites& operator=(const TileLayerSprites&) = delete;

    engine::TMXLayer* layer() const { return _layer; }
    // Tile coordinates: (column, row), row 0 at the top.
    uint32_t getTileGIDAt(const engine::Vec2& tile) const;
    // The cell's sprite, null for an empty cell.
    engine::Sprite* getTileAt(const engine::Vec2& tile);
    void setTileGID(uint32_t gid, const engine::Vec2& tile);
    void removeTileAt(const engine::Vec2& tile);
    // The bottom-left corner of the tile in the layer's pixel space.
    engine::Vec2 getPositionAt(const engine::Vec2& tile) const;
    // The picture rectangle of a tile id in the layer's tileset.
    bool rectForGID(uint32_t gid, engine::Rect& rect) const;

private:
    int indexOf(const engine::Vec2& tile) const;

    engine::TMXLayer* _layer;
    int _width, _height;
    engine::Size _tileSize;
    std::vector<uint32_t> _gids;
    std::vector<engine::Sprite*> _sprites; // each retained while it is the cell's sprite
    engine::Texture2D* _texture = nullptr; // the tileset's picture, retained once read
    bool _textureRead = false;
};
