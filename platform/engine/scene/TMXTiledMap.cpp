// The TMX map node: builds layers and object groups from TMXMapInfo; see TMXTiledMap.h.
#include "platform/engine/scene/TMXTiledMap.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    // Construction and loading are separate steps, so a bad file can be answered with null. The
    // delete below copes with a failed allocation as well, since deleting null does nothing.
    auto* map = new (std::nothrow) TMXTiledMap();
    if (map && map->initWithTMXFile(tmxFile)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

TMXTiledMap::~TMXTiledMap() {
    releaseContents();
}

void TMXTiledMap::releaseContents() {
    // Drops only the map's own references. A layer that is still a child of some node is kept
    // alive by that parent.
    for (TMXLayer* layer : _layers) layer->release();
    for (TMXObjectGroup* group : _objectGroups) group->release();
    _layers.clear();
    _objectGroups.clear();
}

// The tileset that holds the layer's first non-empty tile (the one with the largest first id
// not above it); for an empty layer, the tileset named like the layer; else none.
std::shared_ptr<const TMXTilesetInfo>
TMXTiledMap::tilesetForLayer(const TMXLayerInfo& layer,
                             const std::vector<std::shared_ptr<const TMXTilesetInfo>>& tilesets) const {
    // Only the first non-empty tile decides, so one tileset serves the whole layer. With first ids
    // 1 and 65, id 70 picks the second tileset and id 40 the first; an id below both gives null.
    for (uint32_t raw : layer.tiles) {
        const uint32_t gid = raw & TMXTileGIDMask;
        if (gid == 0) continue;
        std::shared_ptr<const TMXTilesetInfo> best;
        for (const auto& ts : tilesets)
            if (ts->firstGid <= gid && (!best || ts->firstGid > best->firstGid)) best = ts;
        return best;
    }
    for (const auto& ts : tilesets)
        if (ts->name == layer.name) return ts;
    return nullptr;
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    if (!Node::init()) return false;
    TMXMapInfo info;
    // Loading into a local comes before any member is changed, so a failed load leaves the map's
    // former contents as they were.
    if (!info.load(tmxFile)) return false;

    releaseContents();
    _mapSize = info.mapSize;
    _tileSize = info.tileSize;
    _properties = std::move(info.properties);
    _tileProperties = std::move(info.tileProperties);
    setContentSize(Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height));

    int index = 0;
    for (const TMXLayerInfo& layerInfo : info.layers) {
        TMXLayer* layer = TMXLayer::create(layerInfo, tilesetForLayer(layerInfo, info.tilesets), _tileSize);
        // A layer that can't be made is skipped without raising index, so z-orders and tags stay
        // consecutive and match positions in _layers.
        if (!layer) continue;
        // This reference is separate from the parent's, so the pointer in _layers stays valid
        // after the layer is moved or removed.
        layer->retain();
        _layers.push_back(layer);
        addChild(layer, index, index);
        ++index;
    }
    for (TMXObjectGroupInfo& group : info.objectGroups)
        _objectGroups.push_back(
            new TMXObjectGroup(std::move(group.name), std::move(group.properties), std::move(group.objects)));
    return true;
}

TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    // When names repeat, the earliest layer in file order is returned. The name compared is the
    // layer name, which setLayerName can change apart from the node name.
    for (TMXLayer* layer : _layers)
        if (layer->getLayerName() == layerName) return layer;
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const {
    for (TMXObjectGroup* group : _objectGroups)
        if (group->getGroupName() == groupName) return group;
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value() : it->second;
}

Value TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    // Flip bits are masked off first, so a raw value from getTiles finds the same entry as a plain
    // id.
    auto it = _tileProperties.find(static_cast<int>(gid & TMXTileGIDMask));
    return it == _tileProperties.end() ? Value() : it->second;
}

} // namespace engine
