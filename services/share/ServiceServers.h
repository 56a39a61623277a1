// kelvo::ServiceServers: the addresses of the maker's servers that the platform services
// ask (beside the channel and time servers of kelvo::ServerSettings), the address of the
// QQ share picture, and the hosts whose pages a server's reply may open. Their defaults are
// settings of the build (CMake cache values KELVO_AD_SERVER, KELVO_USER_SERVER,
// KELVO_REDEEM_SERVER, KELVO_PRESENCE_SERVER, KELVO_QQ_SHARE_IMAGE, KELVO_LINK_HOSTS); a
// host or a test overrides them at run time:
//
//   kelvo::ServiceServers::setAdServer("127.0.0.1:40123");
//   std::string url = "http://" + kelvo::ServiceServers::adServer() + "/exchange?value=...";
//   if (kelvo::ServiceServers::isAllowedLink(chnl->activity)) ...
//
// An address is "host:port" (the ad and user servers listen on 8998, the presence server
// on 9090; the redeem-code server on HTTP's default port, so its setting may be a plain
// host). Safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

class ServiceServers {
public:
    // The maker's ad server: share texts, prize claims and the game's servlets.
    static std::string adServer();
    // The maker's user server: user names, update checks, player messages.
    static std::string userServer();
    static std::string redeemServer();
    static std::string presenceServer();
    // The full address of the picture a QQ share shows.
    static std::string qqShareImage();
    // The hosts whose pages may open, in small letters.
    static std::vector<std::string> linkHosts();

    static void setAdServer(const std::string& hostAndPort);
    static void setUserServer(const std::string& hostAndPort);
    static void setRedeemServer(const std::string& hostAndPort);
    static void setPresenceServer(const std::string& hostAndPort);
    static void setQqShareImage(const std::string& url);
    // Hosts separated by ";" (blanks around them ignored).
    static void setLinkHosts(const std::string& hosts);

    // True for an absolute http or https address whose host is one of linkHosts (any
    // port, the host's case ignored); false for anything else, an empty text included.
    static bool isAllowedLink(const std::string& url);
};

} // namespace kelvo
