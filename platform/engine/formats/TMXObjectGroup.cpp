// A TMX object group's look-ups; see TMXObjectGroup.h.
#include "platform/engine/formats/TMXObjectGroup.h"

namespace engine {

// A missing name gives a default-constructed Value, not an error.
Value TMXObjectGroup::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value() : it->second;
}

// Objects without a "name" key are skipped, not matched, even when the name asked for is empty.
ValueMap TMXObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : _objects) {
        const ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        if (it != map.end() && it->second.asString() == name) return map;
    }
    return ValueMap();
}

} // namespace engine
