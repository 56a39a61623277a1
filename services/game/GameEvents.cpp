// The label formats of the statistics vocabulary.
#include "services/game/GameEvents.h"

namespace {
// Builds statistics labels by joining a fixed prefix, an unpadded number and an optional suffix,
// so level 7 is "level_7" here but "007" in EventDataU's level texts.
std::string withNumber(const char* prefix, int n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}
} // namespace

std::string GameEvents::showGuide(int step) {
    return withNumber("show_", step);
}
std::string GameEvents::finishGuide(int step) {
    return withNumber("finish_", step);
}
std::string GameEvents::levelId(int level) {
    return withNumber("level_", level);
}
std::string GameEvents::levelStopChoice(int choice) {
    return withNumber("stop_", choice);
}

std::string GameEvents::boosterTap(int booster) {
    // The odd numbers 1, 3 and 5 have no label and fall to the default, so a caller can test for
    // "".
    switch (booster) {
    case 0: return "bomb";
    case 2: return "rainbow";
    case 4: return "hammer";
    case 6: return "add5";
    case 7: return "refresh";
    default: return "";
    }
}

std::string GameEvents::lifePack(int itemId) {
    return withNumber("id_", itemId);
}
std::string GameEvents::mapLevel(int level) {
    // This prefix has no underscore: level 12 gives "map12".
    return withNumber("map", level);
}
std::string GameEvents::mapChest(int itemId) {
    return withNumber("get_chests_", itemId);
}
std::string GameEvents::shopIndex(int index) {
    return withNumber("index_", index);
}
std::string GameEvents::shopIndexBought(int index) {
    // Index 3 gives "index_3_buy".
    return withNumber("index_", index, "_buy");
}
