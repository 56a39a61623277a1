/*
 * Forwards reads, writes and flushes of text settings to the engine's store. The single shared
 * object holds no data of its own, so the engine's copy is the only one.
 */
#include "core/UserDefault.h"

#include "platform/engine/files/UserDefault.h"

namespace kelvo {

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return engine::UserDefault::getInstance()->getStringForKey(key, defaultValue);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    engine::UserDefault::getInstance()->setStringForKey(key, value);
}

void UserDefault::flush() {
    engine::UserDefault::getInstance()->flush();
}

} // namespace kelvo
