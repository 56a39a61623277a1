// Which links of the cross-promotion list may open: http(s) on an allowed host only.
#include "services/xyx/XYXSettings.h"

#include <gtest/gtest.h>

namespace {

using kelvo::XYXSettings;

TEST(XYXSettingsTest, OnlyWebLinksOnAllowedHosts) {
    // One host is given in mixed case and one address below in capitals, so the comparison has to
    // ignore case on both sides.
    XYXSettings::setLinkHosts({"promo.example.com", "Games.Example.org"});
    // The host must match as a whole: neither a longer name that starts with an allowed host nor a
    // subdomain of one passes. User information before an "@" is refused even when the host itself
    // is allowed, and a port must be all digits: 8443 passes, an empty one and 99x do not.
    const std::pair<const char*, bool> cases[] = {
        {"http://promo.example.com/cafe", true},
        {"https://promo.example.com", true},
        {"HTTPS://PROMO.EXAMPLE.COM/x?y=1#z", true},
        {"https://games.example.org:8443/p", true},
        {"https://promo.example.com?ref=1", true},
        {"https://evil.example.net/promo.example.com", false},
        {"https://promo.example.com.evil.example.net/", false},
        {"https://promo.example.com@evil.example.net/", false},
        {"https://user:pw@promo.example.com/", false},
        {"https://promo.example.com:/x", false},
        {"https://promo.example.com:99x/x", false},
        {"https://sub.promo.example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///data/data/app/shared_prefs.xml", false},
        {"intent://promo.example.com/#Intent;end", false},
        {"ftp://promo.example.com/", false},
        {"//promo.example.com/", false},
        {"https://promo.example.com/a b", false},
        {"https://promo.example.com/\n", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(XYXSettings::isLinkAllowed(c.first), c.second) << c.first;
    // The host list is static and each call replaces it. With an empty list no link passes, even
    // one allowed a moment ago.
    XYXSettings::setLinkHosts({});
    EXPECT_FALSE(XYXSettings::isLinkAllowed("https://promo.example.com/"));
}

} // namespace
