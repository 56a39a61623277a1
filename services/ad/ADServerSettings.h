// kelvo::ad::ADServerSettings: the ad service's settings of the build, with the run-time
// overrides a host or a test uses before the service starts:
//   - the host of the "Tesmo" agent's default back end (CMake cache KELVO_TESMO_HOST); the
//     address handed to the Java side is "http://HOST:5998/a/adb.jsp";
//   - the allow-list of hosts that the channel configuration's "apiGet" (where the ad
//     configuration is requested, with the device's identity) and "api" (the Tesmo back end)
//     may name (CMake cache KELVO_AD_ALLOWED_HOSTS, names separated by ",").
//
//   kelvo::ad::ADServerSettings::setAllowedHosts({"127.0.0.1"});
//   if (kelvo::ad::ADServerSettings::isAllowedUrl(url)) ...
//
// Safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace kelvo {
namespace ad {

class ADServerSettings {
public:
    static std::string tesmoHost();
    static void setTesmoHost(const std::string& host);
    // "http://" + host + ":5998/a/adb.jsp".
    static std::string tesmoDefaultUrl();

    static std::vector<std::string> allowedHosts();
    static void setAllowedHosts(const std::vector<std::string>& hosts);

    // The host of an "http://" or "https://" address ("" when it has none or the address
    // holds a blank, a control byte or a backslash), lower case, without user or port.
    static std::string hostOf(const std::string& url);
    // The address is well formed and its host is on the allow-list (case-insensitive).
    static bool isAllowedUrl(const std::string& url);
};

} // namespace ad
} // namespace kelvo
