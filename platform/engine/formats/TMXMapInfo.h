// What a TMX map file holds, read into plain data: the map's size and properties, its
// tilesets (inline or external ".tsx") with tile properties by global id, its tile layers
// and its object groups. TMXTiledMap builds its nodes from this.
//
// Every file is read through FileUtils (so hooks and packages apply). An external tileset's
// "source", and every image source, is taken relative to the file that names it.
//
// Object coordinates are converted once, here, to bottom-up map pixels: "y" is the object's
// lower-left corner measured up from the map's bottom edge,
//   y = mapHeight * tileHeight - y_file - height   (a plain object: its top-left in the file)
//   y = mapHeight * tileHeight - y_file            (a tile object, with a gid: already its bottom-left)
// "x" stays as in the file. "polylinePoints" and "points" (polygon) keep the file's offsets
// from the object's origin, with y pointing down.
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The three top bits of a global id are flip flags; the rest is the id.
constexpr uint32_t TMXTileFlipHorizontal = 0x80000000u;
constexpr uint32_t TMXTileFlipVertical = 0x40000000u;
constexpr uint32_t TMXTileFlipDiagonal = 0x20000000u;
constexpr uint32_t TMXTileFlipAll = TMXTileFlipHorizontal | TMXTileFlipVertical | TMXTileFlipDiagonal;
constexpr uint32_t TMXTileGIDMask = ~TMXTileFlipAll;

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 0;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    std::string sourceImage; // relative to the search paths, like the map's own name
    Size imageSize;

    // The tile's rectangle in the tileset picture, in pixels from its top-left.
    Rect getRectForGID(uint32_t gid) const;
};

struct TMXLayerInfo {
    std::string name;
    Size layerSize;              // in tiles
    std::vector<uint32_t> tiles; // row by row from the top-left, flip bits kept
    ValueMap properties;
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset; // pixels, as in the file
};

struct TMXObjectGroupInfo {
    std::string name;
    ValueMap properties;
    ValueVector objects; // each a ValueMap
};

// The most cells a tile layer may have (2048 x 2048); a larger one fails the load.
constexpr size_t kMaxLayerCells = size_t(1) << 22;

struct TMXMapInfo {
    Size mapSize;  // in tiles
    Size tileSize; // in pixels
    ValueMap properties;
    std::vector<std::shared_ptr<const TMXTilesetInfo>> tilesets; // in file order
    std::vector<TMXLayerInfo> layers;                            // in file order
    std::vector<TMXObjectGroupInfo> objectGroups;                // in file order
    ValueMapIntKey tileProperties; // global id -> ValueMap, for tiles that have properties

    // Reads a whole map. Answers false and logs the reason (one engine log line) for a
    // missing file, malformed XML, a map that is not orthogonal and finite, a layer of more
    // cells than kMaxLayerCells or than its data holds, layer data that does not fit, a
    // number that is not finite (opacity, offset, size, position), or a picture size that
    // is not an int.
    bool load(const std::string& tmxFile);
};

} // namespace engine
