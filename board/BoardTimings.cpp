// The board timings and their file.
#include "board/BoardTimings.h"

#include "board/GameChessLayer.h"
#include "platform/engine/files/FileUtils.h"

#include <cstdlib>

// Holds the durations as plain globals that load() overwrites through a table of key names and
// pointers. The values outlast a board, so a key absent from the file keeps whatever an earlier
// load set, not the default. reset() is what brings the defaults back.
float DURATION_CRASH = 0.18f;
float DURATION_TRANSFORM = 0.58f;
float DURATION_DELAY_RAINBOW = 0.3f;
float DURATION_CHANGE_COLOR = 0.5f;
float DURATION_CONVEY = 0.15f;
float DURATION_CONVEY_DELAY = 0.1f;
float DURATION_TREE = 0.5f;
float DURATION_FALL_UNIT = 0.08f;
float DURATION_ACTION_GUOZHIHU = 0.2f;
float DURATION_OIL_CAN = 1.1f;

namespace BoardTimings {

namespace {
struct Key {
    const char* name;
    float* value;
};
// A duration can be set from the file only if it has a row here; DURATION_OIL_CAN has none, so
// load() leaves it alone.
const Key kKeys[] = {
    {"DURATION_CRASH", &DURATION_CRASH},
    {"DURATION_TRANSFORM", &DURATION_TRANSFORM},
    {"DURATION_DELAY_RAINBOW", &DURATION_DELAY_RAINBOW},
    {"DURATION_CHANGE_COLOR", &DURATION_CHANGE_COLOR},
    {"DURATION_CONVEY", &DURATION_CONVEY},
    {"DURATION_CONVEY_DELAY", &DURATION_CONVEY_DELAY},
    {"DURATION_TREE", &DURATION_TREE},
    {"DURATION_FALL_UNIT", &DURATION_FALL_UNIT},
    {"DURATION_ACTION_GUOZHIHU", &DURATION_ACTION_GUOZHIHU},
};

// A number as text reads as that number; anything else as 0.
float asNumber(const engine::Value& v) {
    if (v.getType() != engine::Value::Type::STRING) return v.asFloat();
    const std::string text = v.asString();
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "0.2" gives 0.2, while "0.2s" stops at the "s" and gives 0,
    // as does empty text.
    return (end && end != text.c_str() && *end == '\0') ? static_cast<float>(d) : 0.0f;
}
} // namespace

void load(const std::string& file) {
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    engine::ValueMap dict = fu->isFileExist(file) ? fu->getValueMapFromFile(file) : engine::ValueMap();
    for (const Key& k : kKeys) {
        auto it = dict.find(k.name);
        if (it != dict.end()) *k.value = asNumber(it->second);
    }
    // The fill pass times its moves with s_durationFallUnit, not with this global, so the value is
    // passed on, even when no file was found.
    GameChessLayer::setDurationFallUnit(DURATION_FALL_UNIT);
}

void reset() {
    // The same numbers as in the definitions at the top; a changed default has to be changed in
    // both places.
    DURATION_CRASH = 0.18f;
    DURATION_TRANSFORM = 0.58f;
    DURATION_DELAY_RAINBOW = 0.3f;
    DURATION_CHANGE_COLOR = 0.5f;
    DURATION_CONVEY = 0.15f;
    DURATION_CONVEY_DELAY = 0.1f;
    DURATION_TREE = 0.5f;
    DURATION_FALL_UNIT = 0.08f;
    DURATION_ACTION_GUOZHIHU = 0.2f;
    DURATION_OIL_CAN = 1.1f;
}

} // namespace BoardTimings
