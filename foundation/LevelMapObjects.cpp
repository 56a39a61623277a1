// Object counts of a level map through engine::TMXTiledMap.
#include "foundation/LevelMapObjects.h"

#include "platform/engine/base/Log.h"

#include "platform/engine/scene/TMXTiledMap.h"

// Loads a tile map, finds one object group by name and counts its objects whose "type" text
// matches exactly, case included. Objects without that property are passed over, and a missing
// group gives 0 without a log line.
int countMapObjectsOfType(const std::string& mapPath, const std::string& group, const std::string& type) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(mapPath);
    if (!map) {
        engine::log("level map %s could not be read", mapPath.c_str());
        return 0;
    }
    auto* objects = map->getObjectGroup(group);
    if (!objects) return 0;
    int count = 0;
    for (const engine::Value& object : objects->getObjects()) {
        const engine::ValueMap& dict = object.asValueMap();
        auto it = dict.find("type");
        if (it != dict.end() && it->second.asString() == type) ++count;
    }
    return count;
}
