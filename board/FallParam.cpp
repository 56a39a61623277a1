// FallParam from a ground object's properties.
#include "board/FallParam.h"

// Starts from a default FallParam and overwrites only the fields whose key is present, so a
// missing text stays empty and a missing number stays 0. Numbers are converted by asInt(), texts
// by asString().
FallParam FallParam::from(const engine::Vec2& cell, const engine::ValueMap& ground) {
    FallParam p;
    p.pos = cell;
    auto text = [&](const char* key, std::string& out) {
        auto it = ground.find(key);
        if (it != ground.end()) out = it->second.asString();
    };
    auto number = [&](const char* key, int& out) {
        auto it = ground.find(key);
        if (it != ground.end()) out = it->second.asInt();
    };
    text("fallType", p.fallType);
    text("fallCube", p.fallCube);
    text("fallProb", p.fallProb);
    number("fallNum", p.fallNum);
    number("chestnutArray", p.chestnutArray);
    return p;
}
