// MetaHooks: connects the profile's hooks to the tasks and the bag table. Start-up calls
// install() once, before the profile is first loaded:
//   Services::completeTask -> TaskManager::completeTask (spending reports)
//   Services::itemBagIds   -> the item ids of ConfigItemBag, in table order
#pragma once

class MetaHooks {
public:
    static void install();
};
