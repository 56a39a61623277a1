// Scrambled typed settings.
#include "foundation/UserEncryptDefault.h"

#include "foundation/XORCrypto.h"
#include "core/UserDefault.h"

#include <cstdio>

// Turns each setting into text, scrambles it with this key and stores it; reading reverses the
// steps and parses the text. The typed setters end in xorEncodeSave and the getters start from
// xorDecodeLoad, where an empty text means there is no value. Changing the key makes stored
// settings unreadable. Its entries stay below 32, so a printable character never becomes the zero
// byte at which decoding stops: '1' (49) at index 0 becomes 49 ^ 19 = 34.
const int UserEncryptDefault::myXorKey[8] = {19, 7, 28, 3, 25, 14, 9, 22};
UserEncryptDefault* UserEncryptDefault::s_instance = nullptr;

UserEncryptDefault* UserEncryptDefault::shareUserEncryptDefault() {
    if (!s_instance) s_instance = new UserEncryptDefault();
    return s_instance;
}

void UserEncryptDefault::releaseSelf() {
    // Pointers obtained earlier become invalid; clearing the field lets the next
    // shareUserEncryptDefault() build a new object.
    delete s_instance;
    s_instance = nullptr;
}

void UserEncryptDefault::xorEncodeSave(const std::string& key, const std::string& text) {
    // Scrambling works in place, so it needs a copy of the caller's text.
    std::string scrambled = text;
    XORCrypto::instance()->encode(scrambled.data(), myXorKey, 8);
    kelvo::UserDefault::getInstance()->setStringForKey(key, scrambled);
    kelvo::UserDefault::getInstance()->flush();
}

std::string UserEncryptDefault::xorDecodeLoad(const std::string& key) {
    std::string text = kelvo::UserDefault::getInstance()->getStringForKey(key, "");
    XORCrypto::instance()->decode(text.data(), myXorKey, 8);
    return text;
}

void UserEncryptDefault::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

void UserEncryptDefault::setIntegerForKey(const std::string& key, int value) {
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    xorEncodeSave(key, text);
}

void UserEncryptDefault::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

void UserEncryptDefault::setDoubleForKey(const std::string& key, double value) {
    char text[512];
    // "%f" keeps six decimals, so 0.0000001 is stored as "0.000000". Even the largest double needs
    // fewer than 320 characters.
    snprintf(text, sizeof text, "%f", value);
    xorEncodeSave(key, text);
}

void UserEncryptDefault::setStringForKey(const std::string& key, const std::string& value) {
    xorEncodeSave(key, value);
}

bool UserEncryptDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text = xorDecodeLoad(key);
    if (text.empty()) return defaultValue;
    int value = 0;
    return sscanf(text.c_str(), "%d", &value) == 1 && value == 1;
}

int UserEncryptDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text = xorDecodeLoad(key);
    int value = defaultValue;
    // A failed parse leaves value untouched, which keeps the default. Parsing stops at the first
    // character that does not fit: "3.500000" gives 3.
    if (!text.empty()) sscanf(text.c_str(), "%d", &value);
    return value;
}

float UserEncryptDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::string text = xorDecodeLoad(key);
    float value = defaultValue;
    if (!text.empty()) sscanf(text.c_str(), "%f", &value);
    return value;
}

double UserEncryptDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::string text = xorDecodeLoad(key);
    float value = 0;
    if (text.empty() || sscanf(text.c_str(), "%f", &value) != 1) return defaultValue;
    return value;
}

std::string UserEncryptDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text = xorDecodeLoad(key);
    // A stored empty string reads the same as a missing key and gives the default.
    return text.empty() ? defaultValue : text;
}
