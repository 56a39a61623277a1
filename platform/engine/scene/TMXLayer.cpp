// A TMX tile layer's ids and properties; see TMXLayer.h.
#include "platform/engine/scene/TMXLayer.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                           const Size& mapTileSize) {
    auto* layer = new (std::nothrow) TMXLayer();
    if (layer && layer->initWithInfo(info, std::move(tileset), mapTileSize)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, std::shared_ptr<const TMXTilesetInfo> tileset,
                            const Size& mapTileSize) {
    // Invariant: one id per cell, so every in-range look-up is inside _tiles.
    if (info.tiles.size() !=
        static_cast<size_t>(info.layerSize.width) * static_cast<size_t>(info.layerSize.height))
        return false;
    _layerName = info.name;
    _layerSize = info.layerSize;
    _mapTileSize = mapTileSize;
    _tileset = std::move(tileset);
    _tiles = info.tiles;
    _properties = info.properties;
    setName(info.name);
    setVisible(info.visible);
    setOpacity(info.opacity);
    setContentSize(Size(_layerSize.width * mapTileSize.width, _layerSize.height * mapTileSize.height));
    return true;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    if (flags) *flags = 0;
    if (!(tileCoordinate.x >= 0 && tileCoordinate.y >= 0 && tileCoordinate.x < _layerSize.width &&
          tileCoordinate.y < _layerSize.height))
        return 0;
    const size_t column = static_cast<size_t>(tileCoordinate.x);
    const size_t row = static_cast<size_t>(tileCoordinate.y);
    const uint32_t raw = _tiles[column + row * static_cast<size_t>(_layerSize.width)];
    if (flags) *flags = raw & TMXTileFlipAll;
    return raw & TMXTileGIDMask;
}

Value TMXLayer::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value() : it->second;
}

} // namespace engine
