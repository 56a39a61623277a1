// The platform-free part of the device and app information.
#include "core/SysConfig.h"

#include "core/PlatformInstance.h"

#include "platform/engine/base/Clock.h"

#include <cstdio>

namespace kelvo {

SysConfig* SysConfig::getInstance() {
    return PlatformInstance<SysConfig>::get("kelvo::SysConfig");
}

namespace {

// The position of a code is part of the result, so inserting, removing or reordering entries
// changes the index of every later country. US at 0 gives 1, CA at 1 gives 3, and AL, last at 51,
// gives 103.
const char* const kCountries[] = {"US", "CA", "MX", "AU", "NZ", "JP", "CN", "SG", "HK", "TW", "ID",
                                  "IN", "RU", "TR", "IL", "ZA", "SA", "AE", "GB", "DK", "SE", "CH",
                                  "NO", "LU", "MT", "CY", "DE", "FR", "AT", "BG", "EE", "SK", "BE",
                                  "CZ", "LV", "LT", "NL", "ES", "IT", "SI", "GR", "IE", "PL", "PT",
                                  "FI", "RO", "HU", "KR", "TH", "IS", "HR", "AL"};

} // namespace

int SysConfig::getCountryIndex() {
    // -1 means not worked out yet; real results are odd and positive, so they cannot be mistaken
    // for it. Once stored, a later change of country has no effect.
    if (_countryIndex == -1) _countryIndex = initCountryIndex();
    return _countryIndex;
}

int SysConfig::initCountryIndex() {
    std::string country = getCountry();
    int n = 0;
    for (const char* code : kCountries) {
        if (country == code) return 2 * n + 1;
        n++;
    }
    // The same number that CN gives (position 6, 2 * 6 + 1), so it must follow if CN moves in the
    // list.
    return 13;
}

bool SysConfig::get_app_installed(const std::string&) {
    return true;
}

void SysConfig::setStringToPasterBoard(const std::string&) {}

std::string SysConfig::genAppJsonString() {
    const std::pair<const char*, std::string> pairs[] = {{"lsn", getLsn()},
                                                         {"imsi", getImsi()},
                                                         {"mobile", getMobile()},
                                                         {"tesmoPrjId", getPrjid()},
                                                         {"tesmoAppId", getAppid()},
                                                         {"mmChannel", getMmid()},
                                                         {"version", getAppVersion()},
                                                         {"packageName", getPackage()}};
    std::string json = "{";
    for (const auto& pair : pairs) {
        // The opening brace alone has size 1, so the first pair gets no comma.
        if (json.size() > 1) json += ",";
        json += "\"" + std::string(pair.first) + "\" : \"" + pair.second + "\"";
    }
    json += "}";
    // Pay times is not among the pairs written above, so a caller that needs it must read
    // getPayTimes before this call.
    _payTimes = 0;
    return json;
}

std::string SysConfig::getDateString() {
    std::tm t = engine::Clock::localTime();
    char out[32];
    // Fourteen digits and the terminator fit in the buffer: 2 January 2026, 03:04:05 gives
    // 20260102030405.
    std::strftime(out, sizeof out, "%Y%m%d%H%M%S", &t);
    return out;
}

} // namespace kelvo
