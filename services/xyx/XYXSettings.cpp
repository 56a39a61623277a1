// The cross-promotion settings, starting from the build's values.
#include "services/xyx/XYXSettings.h"

#include "core/LockedSetting.h"

#include <algorithm>
#include <cctype>

#ifndef KELVO_XYX_SERVER
#define KELVO_XYX_SERVER "127.0.0.1:8998"
#endif
#ifndef KELVO_XYX_LINK_HOSTS
#define KELVO_XYX_LINK_HOSTS ""
#endif

namespace kelvo {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for a negative value, which a
// plain char holding a non-ASCII byte can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The hosts of a list written "a.test,b.test" (blanks around names ignored).
std::vector<std::string> splitHosts(const std::string& list) {
    std::vector<std::string> hosts;
    size_t start = 0;
    // The test is <= so that start may equal the size: an empty list makes one pass, finds an
    // empty name, drops it and ends with start at 1. For "a.test, B.test" the passes cut "a.test"
    // and " B.test" and keep "a.test" and "b.test".
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string host = list.substr(start, end - start);
        host.erase(0, host.find_first_not_of(" \t"));
        // For a name of blanks alone, the line above has already erased everything; here npos + 1
        // wraps to 0, so the erase works on an empty string and does nothing.
        host.erase(host.find_last_not_of(" \t") + 1);
        if (!host.empty()) hosts.push_back(lower(host));
        start = end + 1;
    }
    return hosts;
}

struct Values {
    LockedSetting<std::string> server{KELVO_XYX_SERVER};
    LockedSetting<std::vector<std::string>> linkHosts{splitHosts(KELVO_XYX_LINK_HOSTS)};
};

// Never destroyed: the download thread may read it while the process exits.
Values& values() {
    static Values* v = new Values;
    return *v;
}

} // namespace

std::string XYXSettings::server() {
    return values().server.get();
}

void XYXSettings::setServer(const std::string& hostAndPort) {
    values().server.set(hostAndPort);
}

std::vector<std::string> XYXSettings::linkHosts() {
    return values().linkHosts.get();
}

void XYXSettings::setLinkHosts(const std::vector<std::string>& hosts) {
    std::vector<std::string> kept;
    // Names are lowered because isLinkAllowed compares them with a lowered address. Blanks are not
    // trimmed here, unlike in splitHosts.
    for (const std::string& host : hosts)
        if (!host.empty()) kept.push_back(lower(host));
    values().linkHosts.set(kept);
}

bool XYXSettings::isLinkAllowed(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string text = lower(url);
    size_t start;
    if (text.compare(0, 7, "http://") == 0)
        start = 7;
    else if (text.compare(0, 8, "https://") == 0)
        start = 8;
    else
        return false;
    size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority;
    size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        host = authority.substr(0, colon);
        std::string port = authority.substr(colon + 1);
        // A colon needs one to five digits after it: "a.test:8998" passes, "a.test:" does not.
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
    }
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == '-';
        }))
        return false;
    const std::vector<std::string> hosts = linkHosts();
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

} // namespace kelvo
