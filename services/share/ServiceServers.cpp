// The service servers' settings, starting from the build's values, and the link check
// (libcurl's URL parser reads the address the way the browser will).
#include "services/share/ServiceServers.h"

#include "core/Utils.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#ifndef KELVO_AD_SERVER
// A value defined by the build wins; this one only fills the gap. It is the starting value of a
// field in Values, which a setter can replace at run time.
#define KELVO_AD_SERVER "127.0.0.1:8998"
#endif
#ifndef KELVO_USER_SERVER
#define KELVO_USER_SERVER "127.0.0.1:8998"
#endif
#ifndef KELVO_REDEEM_SERVER
#define KELVO_REDEEM_SERVER "127.0.0.1"
#endif
#ifndef KELVO_PRESENCE_SERVER
#define KELVO_PRESENCE_SERVER "127.0.0.1:9090"
#endif
#ifndef KELVO_QQ_SHARE_IMAGE
#define KELVO_QQ_SHARE_IMAGE "http://127.0.0.1/qq.jpg"
#endif
#ifndef KELVO_LINK_HOSTS
#define KELVO_LINK_HOSTS "127.0.0.1"
#endif

namespace kelvo {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to keep and gives an empty result, which
    // parseHosts then drops.
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Hosts are stored in small letters because isAllowedLink compares them exactly with the lowered
// host of a link. " A.com ;;b.org" gives "a.com" and "b.org".
std::vector<std::string> parseHosts(const std::string& hosts) {
    std::vector<std::string> out;
    for (const std::string& piece : utils::splitString(hosts, ";")) {
        std::string host = lower(trimmed(piece));
        if (!host.empty()) out.push_back(host);
    }
    return out;
}

// One mutex guards all the fields. Code outside read and write must not touch them, or it could
// see a string while another thread replaces it.
struct Values {
    std::mutex mutex;
    std::string ad = KELVO_AD_SERVER;
    std::string user = KELVO_USER_SERVER;
    std::string redeem = KELVO_REDEEM_SERVER;
    std::string presence = KELVO_PRESENCE_SERVER;
    std::string qqImage = KELVO_QQ_SHARE_IMAGE;
    std::vector<std::string> linkHosts = parseHosts(KELVO_LINK_HOSTS);
};

// Never destroyed: worker threads may read it while the process exits.
Values& values() {
    // Built at the first use, so a call made during library load finds the defaults in place; the
    // language makes this initialisation happen once even when threads race.
    static Values* v = new Values;
    return *v;
}

template <typename T>
T read(T Values::*field) {
    std::lock_guard<std::mutex> lock(values().mutex);
    // The copy is made while the lock is still held. Returning a reference would let a later write
    // change the text under the reader.
    return values().*field;
}

template <typename T>
void write(T Values::*field, T value) {
    std::lock_guard<std::mutex> lock(values().mutex);
    // The argument was copied before the lock was taken, so only a move happens under it.
    values().*field = std::move(value);
}

// The scheme and host of an absolute address, in small letters; false when libcurl
// cannot read it as one or it carries a user name (a host that reads as another).
bool schemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* handle = curl_url();
    if (!handle) return false;
    // With no flags libcurl does not add a missing scheme, so a text without one fails here.
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = lower(part);
        // Each part is an allocation of its own that curl_url_cleanup does not release.
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    // The test is reversed here: finding a user name is the failure. In "a@b" the host is b,
    // though a reader may take it for a.
    if (ok && curl_url_get(handle, CURLUPART_USER, &part, 0) == CURLUE_OK) {
        curl_free(part);
        ok = false;
    }
    // Failures only clear ok instead of returning, so that each path with a handle ends in this
    // cleanup.
    curl_url_cleanup(handle);
    return ok;
}

} // namespace

std::string ServiceServers::adServer() {
    return read(&Values::ad);
}
std::string ServiceServers::userServer() {
    return read(&Values::user);
}
std::string ServiceServers::redeemServer() {
    return read(&Values::redeem);
}
std::string ServiceServers::presenceServer() {
    return read(&Values::presence);
}
std::string ServiceServers::qqShareImage() {
    return read(&Values::qqImage);
}
std::vector<std::string> ServiceServers::linkHosts() {
    return read(&Values::linkHosts);
}

void ServiceServers::setAdServer(const std::string& hostAndPort) {
    write(&Values::ad, hostAndPort);
}
void ServiceServers::setUserServer(const std::string& hostAndPort) {
    write(&Values::user, hostAndPort);
}
void ServiceServers::setRedeemServer(const std::string& hostAndPort) {
    write(&Values::redeem, hostAndPort);
}
void ServiceServers::setPresenceServer(const std::string& hostAndPort) {
    write(&Values::presence, hostAndPort);
}
void ServiceServers::setQqShareImage(const std::string& url) {
    write(&Values::qqImage, url);
}
// Replaces the whole list rather than adding to it. A text with no host in it leaves the list
// empty, and isAllowedLink then refuses every link.
void ServiceServers::setLinkHosts(const std::string& hosts) {
    write(&Values::linkHosts, parseHosts(hosts));
}

bool ServiceServers::isAllowedLink(const std::string& url) {
    // Only an address that names its scheme: libcurl would guess one for "host/path".
    std::string start = lower(url.substr(0, 8));
    if (start.rfind("http://", 0) != 0 && start.rfind("https://", 0) != 0) return false;
    // Blanks, control bytes and backslashes are read differently by browsers.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\') return false;
    std::string scheme;
    std::string host;
    if (!schemeAndHost(url, scheme, host)) return false;
    // Checked again on the scheme libcurl read, so the answer rests on the parsed address and not
    // just on its first characters.
    if (scheme != "http" && scheme != "https") return false;
    // Held in a local because linkHosts returns a new copy at each call: begin and end must come
    // from the same vector.
    const std::vector<std::string> hosts = linkHosts();
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

} // namespace kelvo
