// The SDK-core answers with their replaceable sources.
#include "foundation/SdkBridge.h"

#include "core/SysConfig.h"
#include "core/Utils.h"

#include <mutex>

namespace {

// Answers the clock and country questions from a replaceable source, or from the SDK when none is
// set. One mutex guards both sources, and a reader copies the source under it, then calls the copy
// after letting go. A slow source therefore doesn't block the setters, and a source may call back
// into this class without a deadlock.
std::mutex sourceMutex;
std::function<bool(long long&)> netTimeSource;
std::function<std::string()> countrySource;

} // namespace

bool SdkBridge::getNetTime(long long& millis) {
    std::function<bool(long long&)> source;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        source = netTimeSource;
    }
    return source ? source(millis) : kelvo::utils::getNetTime(millis);
}

void SdkBridge::setNetTimeSource(std::function<bool(long long&)> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    netTimeSource = std::move(source);
}

std::string SdkBridge::getCountry() {
    std::function<std::string()> source;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        source = countrySource;
    }
    return source ? source() : kelvo::SysConfig::getInstance()->getCountry();
}

void SdkBridge::setCountrySource(std::function<std::string()> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    countrySource = std::move(source);
}
