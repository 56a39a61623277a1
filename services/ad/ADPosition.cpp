// The ad position and the position list.
#include "services/ad/ADPosition.h"

#include "core/Lexical.h"
#include "core/Utils.h"

namespace kelvo {
namespace ad {

// Fills a position's agent and share lists from comma-separated texts, keeps its extra parameters
// in a map, and finds positions by exact, case-sensitive name. Setting a value or a list again
// replaces the earlier one.
std::string ADPosition::getValue(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

void ADPosition::setValue(const std::string& key, const std::string& value) {
    params[key] = value;
}

void ADPosition::setAgent(const std::string& text) {
    agents = utils::splitString(text, ",");
}

void ADPosition::setAgentPercent(const std::string& text) {
    agentPercents.clear();
    for (const std::string& piece : utils::splitString(text, ",")) {
        int share = 0;
        lexical::lexical_convert(piece, share);
        // One entry is pushed for each piece, even an unreadable one, so "30,x,70" still puts 70
        // at index 2.
        agentPercents.push_back(share);
    }
}

std::shared_ptr<ADPosition> ADPositionList::getAdPosition(std::string name) const {
    for (const auto& pos : list)
        if (pos && pos->name == name) return pos;
    return nullptr;
}

} // namespace ad
} // namespace kelvo
