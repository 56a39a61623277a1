// The HTTP client on libcurl's easy interface. libcurl's global state is set up when the
// library is loaded and released at exit, unless a request (on a worker that nobody joins)
// is still using it; a request asked for after that answers 500 without touching libcurl.
#include "core/Http.h"

#include "core/Thread.h"
#include "core/Worker.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace kelvo {
namespace http {

namespace {

struct CurlState {
    std::mutex mutex;
    bool released = false;
    int active = 0;
};

// Never destroyed: requests may end while the process exits.
CurlState& curlState() {
    static CurlState* s = new CurlState;
    return *s;
}

const options s_defaultOptions;
std::atomic<long> s_timeoutUnitMillis{1000};

bool beginRequest() {
    std::lock_guard<std::mutex> lock(curlState().mutex);
    if (curlState().released) return false;
    curlState().active++;
    return true;
}

void endRequest() {
    std::lock_guard<std::mutex> lock(curlState().mutex);
    curlState().active--;
}

// The reply as it arrives, decoded, up to the cap.
struct Receiving {
    std::string* body;
    bool overCap = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
    auto* in = static_cast<Receiving*>(userdata);
    const size_t n = size * count;
    if (n > maxBodySize() - in->body->size()) {
        in->overCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    in->body->append(data, n);
    return n;
}

void setTimeouts(CURL* curl, const options& opts) {
    long unit = s_timeoutUnitMillis.load();
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(opts.timeout) * unit);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opts.connect_timeout) * unit);
}

void setReceiving(CURL* curl, Receiving& in) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &in);
}

// What every request may do: speak HTTP or HTTPS only (also after a redirect), follow at
// most the redirect cap, and receive at most the body cap (a larger announced length is
// refused before the body comes).
void setLimits(CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodySize()));
}

// One request: `body` null for a GET.
response perform(const std::string& url, const std::string* body, const options& opts) {
    auto start = std::chrono::steady_clock::now();
    response r;
    Receiving in{&r.body};
    if (beginRequest()) {
        if (CURL* curl = curl_easy_init()) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            if (body) {
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
                setReceiving(curl, in);
                setTimeouts(curl, opts);
            } else {
                curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
                setTimeouts(curl, opts);
                setReceiving(curl, in);
            }
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
            setLimits(curl);
            long code = 0;
            if (curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
                r.code = static_cast<int>(code);
            curl_easy_cleanup(curl);
        }
        endRequest();
    }
    // A reply over the cap is a failed request; what came of it is not kept.
    if (in.overCap) std::string().swap(r.body);
    r.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count();
    return r;
}

// Runs the request on a worker and hands the response to `done` on the main thread.
void performAsync(std::string url, bool isPost, std::string body, callback done, options opts) {
    Worker::start([url = std::move(url), isPost, body = std::move(body), done = std::move(done), opts] {
        response r = perform(url, isPost ? &body : nullptr, opts);
        Worker::Section section;
        if (!section || !done) return;
        Thread::runOnAppMainThread([done, r] { done(r); });
    });
}

} // namespace

// Set up with the library's static objects; released at process exit.
class CurlHandler {
public:
    CurlHandler() { curl_global_init(CURL_GLOBAL_ALL); }
    ~CurlHandler() {
        std::lock_guard<std::mutex> lock(curlState().mutex);
        curlState().released = true;
        if (curlState().active == 0) curl_global_cleanup();
    }
};

namespace {
const CurlHandler s_curlHandler;
} // namespace

response get(const std::string& url) {
    return perform(url, nullptr, s_defaultOptions);
}
response get(const std::string& url, options opts) {
    return perform(url, nullptr, opts);
}
void get(const std::string& url, const callback& done) {
    performAsync(url, false, "", done, s_defaultOptions);
}
void get(const std::string& url, const callback& done, options opts) {
    performAsync(url, false, "", done, opts);
}

response post(const std::string& url, const std::string& body) {
    return perform(url, &body, s_defaultOptions);
}
response post(const std::string& url, const std::string& body, options opts) {
    return perform(url, &body, opts);
}
void post(const std::string& url, const std::string& body, const callback& done) {
    performAsync(url, true, body, done, s_defaultOptions);
}
void post(const std::string& url, const std::string& body, const callback& done, options opts) {
    performAsync(url, true, body, done, opts);
}

size_t maxBodySize() {
    return KELVO_HTTP_MAX_BODY;
}

int maxRedirects() {
    return KELVO_HTTP_MAX_REDIRECTS;
}

void setTimeoutUnit(std::chrono::milliseconds unit) {
    s_timeoutUnitMillis = static_cast<long>(unit.count());
}

} // namespace http
} // namespace kelvo
