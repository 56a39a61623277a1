// The resource preloader's list and its one-entry-a-frame loading (see the header).
#include "foundation/PRELOAD_RES.h"

#include "foundation/Common.h"
#include "foundation/SkeletonAnimationEx.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/TextureCache.h"

namespace {

// Works through a fixed-order list of resources, with its state held in these variables.
// gg_list_res() must fill the list before gg_load_res() is polled, since an empty list already
// counts as complete. g_next marks what has been started and g_finished what is done; the two
// differ while textures are still arriving.
std::vector<PRELOAD_RES> g_list;
size_t g_next = 0;
size_t g_finished = 0;
bool g_listed = false;
bool g_asyncStarted = false;

const char* const kSheets[] = {"elem", "surface", "conveyor", "mark", "surfacecollect", "top"};

void load(const PRELOAD_RES& res) {
    switch (res.kind) {
    case PRELOAD_RES::EFFECT: engine::SimpleAudioEngine::getInstance()->preloadEffect(res.path); break;
    case PRELOAD_RES::SPRITE_SHEET: engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(res.path); break;
    case PRELOAD_RES::SKELETON:
        SkeletonAnimationEx::getInstance()->loadSkeletonAnimation(res.path + ".json", res.path + ".atlas");
        break;
    case PRELOAD_RES::ARMATURE: engine::editor::ArmatureDataManager::getInstance()->addArmatureFileInfo(res.path); break;
    case PRELOAD_RES::TEXTURE_ASYNC:
        // Counted when it arrives (also when it fails), on a later frame.
        engine::TextureCache::getInstance()->addImageAsync(res.path, [](engine::Texture2D*) { ++g_finished; });
        break;
    }
}

} // namespace

void gg_list_res() {
    if (g_listed) return;
    g_listed = true;
    // Textures must head the list, because the first gg_load_res() call starts only the unbroken
    // run of them at the front. The temporary path is safe to pass, as the entry copies it.
    for (const char* sheet : kSheets)
        g_list.emplace_back(PRELOAD_RES::TEXTURE_ASYNC, (std::string("TileMap/") + sheet + ".png").c_str());
    for (const std::string& name : CommonUtil::getFilenameListFromTxt("sounds/list.txt"))
        g_list.emplace_back(PRELOAD_RES::EFFECT, ("sounds/game/" + name).c_str());
    for (const char* sheet : kSheets)
        g_list.emplace_back(PRELOAD_RES::SPRITE_SHEET, (std::string("TileMap/") + sheet + ".plist").c_str());
    for (int i = 1; i <= 6; ++i) {
        std::string n = std::to_string(i);
        // The path has no extension because load() adds both; for 1 it ends in
        // "xiaochu_1/xiaochu_1".
        g_list.emplace_back(PRELOAD_RES::SKELETON,
                            ("armatureSpin/xiaochu_Export/xiaochu_" + n + "/xiaochu_" + n).c_str());
    }
    g_list.emplace_back(PRELOAD_RES::SKELETON, "armatureSpin/cat/Man_Export/nanmao");
    for (const char* armature : {"armature/jianglishike/jianglishike.ExportJson", "armature/shuaxin/shuaxin.ExportJson",
                                 "armature/guoguan_1/guoguan.ExportJson", "armature/danke/danke.ExportJson",
                                 "armature/jineng2/jineng2.ExportJson",
                                 "armature/UI_jineng_button/UI_jineng_button.ExportJson"})
        g_list.emplace_back(PRELOAD_RES::ARMATURE, armature);
}

int gg_load_res() {
    if (!g_asyncStarted) {
        // Starts all leading textures in one call, which then still goes on to load one ordinary
        // entry.
        g_asyncStarted = true;
        while (g_next < g_list.size() && g_list[g_next].kind == PRELOAD_RES::TEXTURE_ASYNC) load(g_list[g_next++]);
    }
    if (g_next < g_list.size()) {
        const PRELOAD_RES& res = g_list[g_next++];
        load(res);
        // Textures are counted by their callback, so counting them here would count them twice.
        // Other kinds count once tried, whatever the outcome, so a failed load cannot hold the
        // progress below 100.
        if (res.kind != PRELOAD_RES::TEXTURE_ASYNC) ++g_finished;
    }
    // Also answers for an empty list, which would otherwise divide by zero below.
    if (g_finished >= g_list.size()) return 100;
    // Rounds down, so 39 of 40 gives 97 and 100 is reached only when everything has finished.
    return static_cast<int>(g_finished * 100 / g_list.size());
}

const std::vector<PRELOAD_RES>& gg_res_list() {
    return g_list;
}
