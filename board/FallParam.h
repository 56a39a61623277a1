// FallParam: one generator cell's refill settings, from its "ground" map object, handed to
// the owner's extended generator callback.
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/Value.h"

#include <string>

struct FallParam {
    engine::Vec2 pos;
    std::string fallType;
    std::string fallCube;
    std::string fallProb;
    int fallNum = 0;
    int chestnutArray = 0;

    // Each field takes the ground object's property of the same name when present.
    static FallParam from(const engine::Vec2& cell, const engine::ValueMap& ground);
};
