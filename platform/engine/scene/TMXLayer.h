// One tile layer of a TMX map: a node that keeps the layer's global tile ids (no sprite per
// cell), its size, tileset and properties. Tile coordinates are (column, row) with (0, 0) at
// the map's top-left, as in the file.
#pragma once

#include "platform/engine/scene/Node.h"
#include "platform/engine/formats/TMXMapInfo.h"

#include <memory>

namespace engine {

class TMXLayer : public Node {
public:
    // The layer's tileset may be none (an empty layer with no tileset of its name).
    static TMXLayer* create(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                            const Size& mapTileSize);

    const std::string& getLayerName() const { return _layerName; }
    const Size& getLayerSize() const { return _layerSize; }
    const Size& getMapTileSize() const { return _mapTileSize; }
    const TMXTilesetInfo* getTileSet() const { return _tileset.get(); }

    // The id at a cell with its flip bits masked off (0: empty, or outside the layer);
    // `flags`, when given, receives the flip bits.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // Every cell's id as in the file (flip bits kept), row by row from the top-left.
    const std::vector<uint32_t>& getTiles() const { return _tiles; }

    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;

    const char* kind() const override { return "TMXLayer"; }

protected:
    TMXLayer() = default;
    bool initWithInfo(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                      const Size& mapTileSize);

private:
    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    std::shared_ptr<const TMXTilesetInfo> _tileset;
    std::vector<uint32_t> _tiles;
    ValueMap _properties;
};

} // namespace engine
