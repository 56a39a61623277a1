// The catalogue's one look into a level map: counting the objects of an object group by
// their "type" property, read through the engine's TMX reader.
#pragma once

#include <string>

// The number of objects of `group` in the map whose property "type" equals `type`;
// 0 when the map or the group is missing (a missing map is logged).
int countMapObjectsOfType(const std::string& mapPath, const std::string& group, const std::string& type);
