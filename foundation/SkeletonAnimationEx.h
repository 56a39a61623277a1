// SkeletonAnimationEx: the skeletal-animation data of the editor's ".json" and ".atlas"
// pairs, read once per file and kept for the process; animation nodes share it.
//
//   auto* hero = SkeletonAnimationEx::getInstance()->create("a/hero.json", "a/hero.atlas", 1);
#pragma once

#include <map>
#include <string>

#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/animation/SkeletonData.h"

class SkeletonAnimationEx {
public:
    static SkeletonAnimationEx* getInstance();
    // Reads the pair when the ".json" path is new; a pair that can't be read is tried again
    // on the next call.
    void loadSkeletonAnimation(const std::string& json, const std::string& atlas);
    // A node on the kept data with the scale; null when the files can't be read.
    engine::skeleton::SkeletonAnimation* create(const std::string& json, const std::string& atlas, float scale);
    bool isLoaded(const std::string& json) const { return _data.count(json) != 0; }

private:
    SkeletonAnimationEx() = default;
    std::map<std::string, engine::skeleton::SkeletonData*> _data;
    std::map<std::string, engine::skeleton::Atlas*> _atlases;
};
