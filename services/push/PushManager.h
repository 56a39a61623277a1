// kelvo::push::PushManager: the push service as the game calls it. Tags, an alias and the
// badge number go to the app's push provider on the Java side; a notification's custom
// action comes back as a map of texts to the handler, on the main thread. Each static call
// forwards to the one kelvo::push::PushManagerImpl; nothing fails (without the Java side a
// call is dropped).
//
//   kelvo::push::PushManager::init();                      // once, at start
//   kelvo::push::PushManager::setCustomActionCallback(
//       [](std::unordered_map<std::string, std::string> action) { ... });
//   kelvo::push::PushManager::addTag({"vip", "level_10"});
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>

namespace kelvo {
namespace push {

class PushManager {
public:
    static void init();
    static void setDisplayNotificationNumber(int number);
    // An empty set sends nothing.
    static void addTag(std::set<std::string> tags);
    static void removeTag(std::set<std::string> tags);
    static void resetTag();
    static void addAlias(std::string alias, int type);
    static void setCustomActionCallback(
        const std::function<void(std::unordered_map<std::string, std::string>)>& callback);
};

} // namespace push
} // namespace kelvo
