// One object group of a TMX map: its name, properties and objects, each object a ValueMap
// ("x", "y" in bottom-up map pixels at the lower-left corner, "width", "height", "name",
// "type", "gid" for tile objects, and its properties; see TMXMapInfo.h).
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Value.h"

#include <string>

namespace engine {

class TMXObjectGroup : public Ref {
public:
    TMXObjectGroup(std::string groupName, ValueMap properties, ValueVector objects)
        : _groupName(std::move(groupName)), _properties(std::move(properties)), _objects(std::move(objects)) {
    }

    const std::string& getGroupName() const { return _groupName; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;

    // The objects in file order; callers may edit the list.
    ValueVector& getObjects() { return _objects; }
    const ValueVector& getObjects() const { return _objects; }
    // The first object of that "name", or an empty map.
    ValueMap getObject(const std::string& name) const;

private:
    std::string _groupName;
    ValueMap _properties;
    ValueVector _objects;
};

} // namespace engine
