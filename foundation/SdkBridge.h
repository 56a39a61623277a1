// SdkBridge: the two SDK-core answers the foundation reads whose source a test replaces:
// the time server's clock (kelvo::utils::getNetTime, which asks the server) and the device's
// country code (kelvo::SysConfig, read from the Java side).
#pragma once

#include <functional>
#include <string>

class SdkBridge {
public:
    // The time server's clock in milliseconds since the epoch; false when it gave none.
    static bool getNetTime(long long& millis);
    // Replaces the source of getNetTime; null restores kelvo::utils::getNetTime.
    static void setNetTimeSource(std::function<bool(long long&)> source);

    // The device's two-letter country code; "" when unknown.
    static std::string getCountry();
    // Replaces the source of getCountry; null restores kelvo::SysConfig's.
    static void setCountrySource(std::function<std::string()> source);
};
