// kelvo::http: the SDK's small HTTP client over libcurl's easy interface. A GET (redirects
// followed) and a POST (body sent as it is, redirects not followed) that block the caller,
// each also in a form that runs on a worker thread and hands the response to a callback on
// the main thread. Nothing is thrown: any failure shows as status 500.
//
//   kelvo::http::options opts;                  // 60 s for the request, 30 s to connect
//   opts.timeout = 120;
//   kelvo::http::response r = kelvo::http::get(url, opts);
//   if (r.code == 200) parse(r.body);
//
//   kelvo::http::get(url, [](kelvo::http::response r) { ... });   // main thread, later
//
// Every content encoding that libcurl knows is offered and the body arrives decoded. Only
// http:// and https:// addresses are fetched (also after a redirect); a GET follows at most
// maxRedirects() redirects, and a body longer than maxBodySize() once decoded (both settings
// of the build, far above any reply the servers send) fails the request: status 500, empty
// body.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kelvo {
namespace http {

struct options {
    // Two flags carried for the callers; no operation reads them.
    bool first_flag = true;
    bool second_flag = false;
    int timeout = 60;         // seconds, the whole request
    int connect_timeout = 30; // seconds, the connection
};

struct response {
    int code = 500; // HTTP status; 500 when no status was read
    // Four texts kept for the callers; no operation fills them.
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string body;    // the reply body, decoded, bytes as received
    int64_t elapsed = 0; // nanoseconds from the call's start to its end (monotonic clock)
};

using callback = std::function<void(response)>;

response get(const std::string& url);
response get(const std::string& url, options opts);
void get(const std::string& url, const callback& done);
void get(const std::string& url, const callback& done, options opts);

response post(const std::string& url, const std::string& body);
response post(const std::string& url, const std::string& body, options opts);
void post(const std::string& url, const std::string& body, const callback& done);
void post(const std::string& url, const std::string& body, const callback& done, options opts);

// The caps: the decoded body's bytes and the redirects a GET follows (build settings
// KELVO_HTTP_MAX_BODY and KELVO_HTTP_MAX_REDIRECTS).
size_t maxBodySize();
int maxRedirects();

// The seam for tests: the length of one "second" of the options' time-outs (1 s by default),
// so that a time-out can be tried in milliseconds.
void setTimeoutUnit(std::chrono::milliseconds unit);

} // namespace http
} // namespace kelvo
