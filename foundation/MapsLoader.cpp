// The map loader: catalogue, sprite sheets and level counts.
#include "foundation/MapsLoader.h"

#include "foundation/AllLevelInfo.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Log.h"

#include "platform/engine/formats/SpriteFrameCache.h"

// Creates the loader on first use, and that creation is what fills two shared stores: the level
// catalogue and the sprite frame cache. The object itself holds no data, so each count is worked
// out afresh from the catalogue's class 1 levels when asked for.
MapsLoader* MapsLoader::mInstance = nullptr;

MapsLoader* MapsLoader::sharedLoader() {
    if (!mInstance) {
        mInstance = new MapsLoader();
        // Runs once per instance; after destroyInstance() the next sharedLoader() goes through the
        // catalogue and the sheets again.
        mInstance->initData();
    }
    return mInstance;
}

void MapsLoader::destroyInstance() {
    delete mInstance;
    mInstance = nullptr;
}

const std::vector<const char*>& MapsLoader::spriteSheets() {
    static const std::vector<const char*> sheets = {"TileMap/elem.plist",           "TileMap/surface.plist",
                                                    "TileMap/conveyor.plist",       "TileMap/mark.plist",
                                                    "TileMap/surfacecollect.plist", "TileMap/top.plist"};
    return sheets;
}

void MapsLoader::initData() {
    // Called for its effect alone; the result is not used.
    AllLevelInfo::getInstance();
    for (const char* sheet : spriteSheets()) {
        if (!engine::FileUtils::getInstance()->isFileExist(sheet)) {
            engine::log("MapsLoader: sprite sheet %s is missing", sheet);
            // A missing sheet is logged and skipped, so the remaining sheets still load.
            continue;
        }
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
}

int MapsLoader::mapCount() const {
    return static_cast<int>(AllLevelInfo::getInstance()->getLevelsOfClass(1).size());
}

std::vector<int> MapsLoader::allBossMapIndexes() const {
    std::vector<int> indexes;
    for (const auto& entry : AllLevelInfo::getInstance()->getLevelsOfClass(1))
        if (entry.second->getLevelModeType() == LEVEL_MODE_BOSS)
            indexes.push_back(entry.second->getNum() - 1);
    return indexes;
}

int MapsLoader::bossCount() const {
    return static_cast<int>(allBossMapIndexes().size());
}
