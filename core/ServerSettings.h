// kelvo::ServerSettings: the addresses of the maker's servers and the request-signature salt.
// Their defaults are settings of the build (CMake cache values KELVO_CHANNEL_SERVER,
// KELVO_TIME_SERVER, KELVO_SIGN_SALT); a host or a test overrides them at run time, before
// the SDK starts:
//
//   kelvo::ServerSettings::setChannelServer("127.0.0.1:40123");
//   std::string url = "http://" + kelvo::ServerSettings::channelServer() + "/MmChnl?value=...";
//
// An address is "host:port" (the channel server listens on 6502, the time server on 8998).
// The committed salt is a dummy; a release build sets the real one. Nothing logs the salt.
// Safe from any thread.
#pragma once

#include <string>

namespace kelvo {

class ServerSettings {
public:
    static std::string channelServer();
    static std::string timeServer();
    static std::string signSalt();

    static void setChannelServer(const std::string& hostAndPort);
    static void setTimeServer(const std::string& hostAndPort);
    static void setSignSalt(const std::string& salt);
};

} // namespace kelvo
