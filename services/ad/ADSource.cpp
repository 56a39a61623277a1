// The ad source, its placements and the source list.
#include "services/ad/ADSource.h"

namespace kelvo {
namespace ad {

// Keeps an account's placements in insertion order and searches them by type, so the first
// placement of a type hides later ones. getSourceList filters accounts through havePlacement,
// which rests on getPlacement. The filtered list shares its source objects with the original
// instead of copying them.
std::string ADSource::placement::getValue(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

void ADSource::placement::setValue(const std::string& key, const std::string& value) {
    params[key] = value;
}

ValueMap ADSource::placement::getValueMap() const {
    ValueMap map(params.begin(), params.end());
    map.emplace("type", type); // emplace keeps a value already present
    map.emplace("code", code);
    return map;
}

ADSource::ADSource(const std::string& agent, const std::string& appid, const std::string& appkey)
    : agent(agent), appid(appid), appkey(appkey) {}

ValueMap ADSource::getValueMap() const {
    return {{"agent", agent}, {"appid", appid}, {"appkey", appkey}};
}

void ADSource::insertPlacement(std::shared_ptr<placement> p) {
    placements.push_back(std::move(p));
}

bool ADSource::havePlacement(std::string type) const {
    return getPlacement(type) != nullptr;
}

std::shared_ptr<ADSource::placement> ADSource::getPlacement(std::string type) const {
    // Null entries can be inserted, so the scan tests each pointer before reading its type.
    for (const auto& p : placements)
        if (p && p->type == type) return p;
    return nullptr;
}

ADSourceList ADSourceList::getSourceList(std::string type) const {
    ADSourceList out;
    // A source is added once, however many of its placements have the type.
    for (const auto& source : list)
        if (source && source->havePlacement(type)) out.list.push_back(source);
    return out;
}

} // namespace ad
} // namespace kelvo
