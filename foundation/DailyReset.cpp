// The launch-time daily renewal.
#include "foundation/DailyReset.h"

#include "core/Utils.h"
#include "foundation/TaskManager.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/files/UserDefault.h"

namespace {

std::function<void(const std::string&)>& videoReset() {
    static std::function<void(const std::string&)> reset;
    return reset;
}

} // namespace

void DailyReset::setVideoReset(std::function<void(const std::string& position)> reset) {
    videoReset() = std::move(reset);
}

bool DailyReset::runAtLaunch() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string today = kelvo::utils::getDate();
    if (store->getStringForKey("LastPlayDate", "") == today) return false;

    store->setStringForKey("LastPlayDate", today);
    // The daily draw uses lrand48; the game's tool seeds it on first use, which must come
    // before the draw or every install gets the same first-day tasks.
    Zq_Tool::sharedTool();
    TaskManager::getInstance()->resetTask(TASK_CATEGORY_DAILY);
    if (videoReset()) videoReset()("");
    return true;
}
