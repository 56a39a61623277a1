// The profile's hooks into the tasks and the bag table.
#include "foundation/MetaHooks.h"

#include "foundation/ConfigManage.h"
#include "foundation/Services.h"
#include "foundation/TaskManager.h"

// Puts two lambdas into the shared Services object, through which the profile reaches the tasks
// and the bag table. They capture nothing and look up their managers when called, not at install
// time.
void MetaHooks::install() {
    Services& services = Services::get();
    services.completeTask = [](int type, int value, const std::string& key, bool total) {
        TaskManager::getInstance()->completeTask(E_TASK_TYPE(type), value, key, total);
    };
    services.itemBagIds = [] {
        std::vector<int> ids;
        for (const T_ITEM_BAG& item : ConfigManage::getInstance()->getItemBag()->getItems())
            ids.push_back(item.getItemId());
        return ids;
    };
}
