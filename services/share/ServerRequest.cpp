// The request values of the maker's servers (libcurl's percent-encoding).
#include "services/share/ServerRequest.h"

#include "core/Http.h"
#include "core/SysConfig.h"

#include <curl/curl.h>

namespace kelvo {

std::string ServerRequest::escape(const std::string& text) {
    if (text.empty()) return std::string();
    // The explicit length keeps zero bytes inside the text, where a C string would stop. "a&b"
    // becomes "a%26b".
    char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!out) return std::string();
    std::string result(out);
    // The buffer belongs to libcurl, so it is copied into result before it is released here.
    curl_free(out);
    return result;
}

std::string ServerRequest::identityQuery() {
    SysConfig* sys = SysConfig::getInstance();
    return "pid=" + escape(sys->getPrjid()) + "&lsn=" + escape(sys->getLsn()) + "&imsi=" + escape(sys->getImsi()) +
           "&chlid=" + escape(sys->getMmid()) + "&appid=" + escape(sys->getAppid()) +
           "&imei=" + escape(sys->getImei());
}

// A "#" inside a value becomes "%23", so the text always splits into six fields. The appid stands
// before the project id here, unlike in identityQuery.
std::string ServerRequest::codeValue(const std::string& code) {
    SysConfig* sys = SysConfig::getInstance();
    return escape(sys->getLsn()) + "#" + escape(sys->getImsi()) + "#" + escape(sys->getAppid()) + "#" +
           escape(sys->getPrjid()) + "#" + escape(sys->getMmid()) + "#" + escape(code);
}

bool ServerRequest::get(const std::string& url, std::string& body) {
    http::options opts;
    opts.timeout = 10;
    opts.connect_timeout = 30;
    http::response reply = http::get(url, opts);
    // Any status but 200, even another 2xx, counts as failure and leaves body as the caller passed
    // it.
    if (reply.code != 200) return false;
    body = std::move(reply.body);
    return true;
}

} // namespace kelvo
