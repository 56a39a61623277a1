// kelvo::XYXSettings: the settings of the cross-promotion service. Their defaults are
// settings of the build (CMake cache values KELVO_XYX_SERVER, KELVO_XYX_LINK_HOSTS); a host
// or a test overrides them at run time, before the service starts:
//
//   kelvo::XYXSettings::setServer("127.0.0.1:40123");        // the list's server, host:port
//   kelvo::XYXSettings::setLinkHosts({"promo.example.com"});
//   if (kelvo::XYXSettings::isLinkAllowed(item->linkUrl)) kelvo::browser::openInnerWeb(...);
//
// The list comes from the maker's ad server (port 8998) over plain HTTP, so nothing in it
// is trusted: a link is opened only when it is an http or https address whose host is one
// of the allowed hosts. Safe from any thread.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

class XYXSettings {
public:
    static std::string server();
    static void setServer(const std::string& hostAndPort);

    static std::vector<std::string> linkHosts();
    static void setLinkHosts(const std::vector<std::string>& hosts);

    // True for "http://" or "https://" (any case), a host of the allowed list (any case),
    // an optional numeric port, then nothing or a path, query or fragment. Addresses with
    // a user part ("user@host"), blanks or control characters are refused.
    static bool isLinkAllowed(const std::string& url);
};

} // namespace kelvo
