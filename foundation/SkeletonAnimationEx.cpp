// The skeleton data cache (see the header).
#include "foundation/SkeletonAnimationEx.h"

#include <mutex>

// Builds animation nodes from skeleton data kept by ".json" path. Creating a node first makes sure
// the pair is loaded, then looks it up again, since a missing entry is the only sign that loading
// failed.
SkeletonAnimationEx* SkeletonAnimationEx::getInstance() {
    static std::once_flag once;
    static SkeletonAnimationEx* instance = nullptr;
    std::call_once(once, [] { instance = new SkeletonAnimationEx(); });
    return instance;
}

void SkeletonAnimationEx::loadSkeletonAnimation(const std::string& json, const std::string& atlas) {
    // The atlas path isn't part of the key: a known ".json" keeps the atlas it was first loaded
    // with.
    if (_data.count(json)) return;
    engine::skeleton::Atlas* pages = engine::skeleton::Atlas::createFromFile(atlas);
    if (!pages) return;
    engine::skeleton::SkeletonData* data = engine::skeleton::SkeletonJson::readSkeletonDataFile(json, pages, 1);
    if (!data) return;
    // The maps hold plain pointers, so each entry needs its own reference to stay alive.
    pages->retain();
    data->retain();
    _atlases[json] = pages;
    _data[json] = data;
}

engine::skeleton::SkeletonAnimation* SkeletonAnimationEx::create(const std::string& json, const std::string& atlas,
                                                              float scale) {
    loadSkeletonAnimation(json, atlas);
    auto it = _data.find(json);
    if (it == _data.end()) return nullptr;
    engine::skeleton::SkeletonAnimation* node = engine::skeleton::SkeletonAnimation::createWithData(it->second, false);
    if (node) node->setScale(scale);
    return node;
}
