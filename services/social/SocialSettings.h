// kelvo::social::SocialSettings: the social service's settings. The Facebook graph host,
// on which head-image addresses are built, is a setting of the build (CMake cache value
// KELVO_GRAPH_HOST); a host or a test overrides it at run time. Safe from any thread.
//
//   kelvo::social::SocialSettings::setGraphHost("127.0.0.1:40123");
#pragma once

#include <string>

namespace kelvo {
namespace social {

class SocialSettings {
public:
    // "host" or "host:port", reached over HTTPS.
    static std::string graphHost();
    static void setGraphHost(const std::string& host);
};

} // namespace social
} // namespace kelvo
