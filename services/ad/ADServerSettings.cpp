// The ad service's build settings and the host check.
#include "services/ad/ADServerSettings.h"

#include "core/LockedSetting.h"
#include "core/Utils.h"

#include <algorithm>
#include <cctype>

#ifndef KELVO_TESMO_HOST
// Holds the host settings, seeded from build macros and replaceable at run time, and decides
// whether an address may be used. isAllowedUrl reduces the address to its host through hostOf and
// compares that with the allow-list entries. Both settings live in one process-wide object made on
// first use.
#define KELVO_TESMO_HOST "127.0.0.1"
#endif
#ifndef KELVO_AD_ALLOWED_HOSTS
#define KELVO_AD_ALLOWED_HOSTS "127.0.0.1"
#endif

namespace kelvo {
namespace ad {

namespace {

std::string lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Values {
    LockedSetting<std::string> tesmoHost{KELVO_TESMO_HOST};
    LockedSetting<std::vector<std::string>> allowed{utils::splitString(KELVO_AD_ALLOWED_HOSTS, ",")};
};

// Never destroyed: download workers may read it while the process exits.
Values& values() {
    static Values* v = new Values;
    return *v;
}

} // namespace

std::string ADServerSettings::tesmoHost() {
    return values().tesmoHost.get();
}

void ADServerSettings::setTesmoHost(const std::string& host) {
    values().tesmoHost.set(host);
}

std::string ADServerSettings::tesmoDefaultUrl() {
    return "http://" + tesmoHost() + ":5998/a/adb.jsp";
}

std::vector<std::string> ADServerSettings::allowedHosts() {
    return values().allowed.get();
}

void ADServerSettings::setAllowedHosts(const std::vector<std::string>& hosts) {
    values().allowed.set(hosts);
}

std::string ADServerSettings::hostOf(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\') return "";
    const std::string text = lower(url);
    size_t start;
    if (text.compare(0, 7, "http://") == 0)
        start = 7;
    else if (text.compare(0, 8, "https://") == 0)
        start = 8;
    else
        return "";
    size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        // An IPv6 literal has colons of its own, so it is cut at the bracket instead: "[::1]:80"
        // gives "[::1]", brackets included.
        size_t close = authority.find(']');
        if (close == std::string::npos) return "";
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    return host;
}

bool ADServerSettings::isAllowedUrl(const std::string& url) {
    const std::string host = hostOf(url);
    if (host.empty()) return false;
    // Entries must equal the whole host: a parent domain does not admit its subdomains, and an
    // entry written with a port cannot match.
    for (const std::string& allowed : allowedHosts())
        if (!allowed.empty() && lower(allowed) == host) return true;
    return false;
}

} // namespace ad
} // namespace kelvo
