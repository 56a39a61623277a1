// UserEncryptDefault: typed settings (bool, int, float, double, text) kept in the engine's
// stored settings as scrambled texts ("%d" for bools and ints, "%f" for floats and
// doubles), scrambled with its own eight-integer key. Each set flushes.
#pragma once

#include <string>

class UserEncryptDefault {
public:
    static UserEncryptDefault* shareUserEncryptDefault();
    static void releaseSelf();

    static const int myXorKey[8];

    void xorEncodeSave(const std::string& key, const std::string& text);
    // The stored text under `key` (empty when absent), unscrambled.
    std::string xorDecodeLoad(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // The default when the key holds nothing. A text holding no number reads the bool as
    // false and leaves the numbers at their defaults; bools are true exactly for 1; doubles
    // are read at float precision.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

private:
    UserEncryptDefault() = default;
    static UserEncryptDefault* s_instance;
};
