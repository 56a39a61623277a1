// kelvo::UserDefault: the SDK's thin wrapper of the engine's stored settings, for the few
// text settings the game keeps through the SDK.
//
//   kelvo::UserDefault::getInstance()->setStringForKey("k", "v");
//   kelvo::UserDefault::getInstance()->flush();
#pragma once

#include <string>

namespace kelvo {

class UserDefault {
public:
    static UserDefault* getInstance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    void setStringForKey(const std::string& key, const std::string& value);
    void flush();

private:
    UserDefault() = default;
};

} // namespace kelvo
