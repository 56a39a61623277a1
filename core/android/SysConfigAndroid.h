// kelvo::SysConfigAndroid: the device and app information from the Java class
// "com/google/extra/platform/Utils" (static methods), the channel app id from "feedata.xml"
// and the model and system version from the system properties. init runs once, on the
// first kelvo::SysConfig::getInstance (the main thread at start); the class and the method
// IDs it looked up are kept process-wide, so the questions also work on worker threads.
#pragma once

#include "core/SysConfig.h"

#include <jni.h>

namespace kelvo {

class SysConfigAndroid : public SysConfig {
public:
    SysConfigAndroid() = default;

    void init() override;
    int getNetState() override;
    bool get_app_installed(const std::string& packageName) override;
    int get_ElapsedRealtime() override;
    void setStringToPasterBoard(const std::string& text) override;
    std::string getAdvertisingId() override;

private:
    // The "appid" under "data" in "feedata.xml"; "null" when there is none.
    static std::string readChannelAppId();
};

} // namespace kelvo
