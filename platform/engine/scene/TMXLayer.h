// One tile layer of a TMX map: a node holding the layer's global tile ids, its size, tileset
// and properties, and one tile sprite per non-empty cell, made the first time it is asked
// for. Tile coordinates are (column, row) with (0, 0) at the map's top-left, as in the file.
//
//   Sprite* s = layer->getTileAt(Vec2(2, 0));      // null for an empty cell
//   layer->setTileGID(7, Vec2(2, 0));              // the same sprite, now showing tile 7
//   layer->removeTileAt(Vec2(2, 0));               // id 0; the sprite goes, cleaned up
//
// A tile sprite is a child of the layer tagged (and ordered) by its cell index
// column + row * width, anchored at its lower-left corner at getPositionAt. Removing a tile
// sprite from the layer in any way (removeChild, removeFromParent) empties its cell, as the
// engine family does. Nothing is drawn: the sprite shows the tile's rectangle of the
// tileset picture, whose size is read when the picture can be found.
#pragma once

#include "platform/engine/formats/TMXMapInfo.h"
#include "platform/engine/scene/Node.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Sprite;
class Texture2D;

class TMXLayer : public Node {
public:
    // The layer's tileset may be none (an empty layer with no tileset of its name).
    static TMXLayer* create(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                            const Size& mapTileSize);
    ~TMXLayer() override;

    const std::string& getLayerName() const { return _layerName; }
    void setLayerName(const std::string& name) { _layerName = name; }
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const TMXTilesetInfo* getTileSet() const { return _tileset.get(); }
    // The tileset's picture (looked up once), or null when the tileset has none.
    Texture2D* getTexture() { return tilesetTexture(); }

    // --- Cells ----------------------------------------------------------------------
    // The id at a cell with its flip bits masked off (0: empty, or outside the layer);
    // `flags`, when given, receives the flip bits.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // The cell's tile sprite, made on the first ask; null for an empty cell or one outside.
    Sprite* getTileAt(const Vec2& tileCoordinate);
    // Sets a cell's id (flip bits may ride in `gid` or come in `flags`). An existing tile
    // sprite is kept and re-pictured in place (its position, actions and children stay;
    // a diagonal flip turns it about its centre); id 0 removes the tile. An id below the tileset's first one, or a cell outside the
    // layer, changes nothing.
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate, uint32_t flags);
    // Empties a cell; its tile sprite, if one was made, is removed with clean-up.
    void removeTileAt(const Vec2& tileCoordinate);
    // The lower-left corner of a cell in the layer's space (y up).
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;
    // Every cell's id as in the file (flip bits kept), row by row from the top-left.
    const std::vector<uint32_t>& getTiles() const { return _tiles; }

    // The older names of the same calls.
    uint32_t tileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const {
        return getTileGIDAt(tileCoordinate, flags);
    }
    Sprite* tileAt(const Vec2& tileCoordinate) { return getTileAt(tileCoordinate); }
    Vec2 positionAt(const Vec2& tileCoordinate) const { return getPositionAt(tileCoordinate); }

    // --- Properties -----------------------------------------------------------------
    const ValueMap& getProperties() const { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    Value getProperty(const std::string& name) const;

    // A tile sprite leaving the layer empties its cell.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* kind() const override { return "TMXLayer"; }

protected:
    // A map and its layers are made from their file, never cloned.
    Node* createCloneInstance() const override { return nullptr; }
    TMXLayer() = default;
    bool initWithInfo(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                      const Size& mapTileSize);

private:
    // The cell index of a coordinate, or -1 outside the layer.
    long indexOf(const Vec2& tileCoordinate) const;
    Vec2 coordinateOf(size_t index) const;
    Rect rectForGID(uint32_t gid) const;
    // Shows `gidAndFlags` on `sprite` at cell `index`: rectangle, flips and the rotation a
    // diagonal flip needs.
    void pictureTile(Sprite* sprite, size_t index, uint32_t gidAndFlags);
    Texture2D* tilesetTexture();

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    std::shared_ptr<const TMXTilesetInfo> _tileset;
    std::vector<uint32_t> _tiles;
    ValueMap _properties;
    // The tile sprites made so far, by cell index; each is a child (held by the tree).
    std::unordered_map<size_t, Sprite*> _tileSprites;
    Texture2D* _texture = nullptr; // retained once looked up
    bool _textureLookedUp = false;
};

} // namespace engine
