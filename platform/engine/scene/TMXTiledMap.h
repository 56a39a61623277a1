// A TMX tile map as a node: its tile layers are child nodes (z-order and tag = their index
// among the layers, name = the layer's name), its object groups and tile properties are
// kept for look-up. Nothing is drawn.
//
//   auto* map = TMXTiledMap::create("TileMap/level1.tmx");   // null when the file is bad
//   TMXLayer* pieces = map->getLayer("object");
//   uint32_t gid = pieces->getTileGIDAt(Vec2(col, row));      // (0, 0) = top-left
//   Sprite* tile = pieces->getTileAt(Vec2(col, row));         // made on the first ask
//   Value props = map->getPropertiesForGID(gid);              // a ValueMap, or null
//   TMXObjectGroup* hide = map->getObjectGroup("hide");       // objects in bottom-up pixels
//
// Subclasses override initWithTMXFile and call this one first.
#pragma once

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/TMXLayer.h"
#include "platform/engine/formats/TMXObjectGroup.h"

#include <vector>

namespace engine {

class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    virtual bool initWithTMXFile(const std::string& tmxFile);
    ~TMXTiledMap() override;

    const Size& getMapSize() const { return _mapSize; }   // in tiles
    const Size& getTileSize() const { return _tileSize; } // in pixels

    // Found by name among the map's layers even after a layer is moved to another parent.
    TMXLayer* getLayer(const std::string& layerName) const;
    const std::vector<TMXLayer*>& getLayers() const { return _layers; }

    // The first group of that name, or null. The list may be reordered by callers.
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    std::vector<TMXObjectGroup*>& getObjectGroups() { return _objectGroups; }

    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;
    // The tileset properties of a tile (flip bits ignored) as a ValueMap, or a null Value
    // when the tile has none.
    Value getPropertiesForGID(uint32_t gid) const;

    const char* kind() const override { return "TMXTiledMap"; }

protected:
    // A map and its layers are made from their file, never cloned.
    Node* createCloneInstance() const override { return nullptr; }
    TMXTiledMap() = default;

private:
    std::shared_ptr<const TMXTilesetInfo>
    tilesetForLayer(const TMXLayerInfo& layer,
                    const std::vector<std::shared_ptr<const TMXTilesetInfo>>& tilesets) const;
    void releaseContents();

    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    ValueMapIntKey _tileProperties;
    std::vector<TMXLayer*> _layers;             // each retained
    std::vector<TMXObjectGroup*> _objectGroups; // each retained
};

} // namespace engine
