// Loopback HTTP servers for the tests, on 127.0.0.1 and an ephemeral port, each serving
// from threads of its own until destroyed:
//
//   testing_support::HttpServer server([](httplib::Server& s) {
//       s.Get("/getTime", [](const httplib::Request&, httplib::Response& res) {
//           res.set_content("1700000000000", "text/plain");
//       });
//   });
//   kelvo::ServerSettings::setTimeServer(server.address());   // "127.0.0.1:40123"
//   server.targets();   // the raw request targets, "/MmChnl?value=cGlk...", in order
//
// Handlers see the query as the client sent it in `req.target` ("+" not turned into a
// blank). SilentServer accepts connections and never answers; refusedAddress() names a
// port where nothing listens.
#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpServer {
public:
    explicit HttpServer(const std::function<void(httplib::Server&)>& routes);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string address() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string url(const std::string& pathAndQuery) const { return "http://" + address() + pathAndQuery; }
    std::vector<std::string> targets() const;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _targets;
};

// Takes connections into its backlog and never reads or answers them.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string address() const { return "127.0.0.1:" + std::to_string(_port); }
    // Takes the connections waiting now (keeping them open, unanswered) without blocking;
    // true once any client has connected.
    bool connected();

private:
    int _socket = -1;
    int _port = 0;
    std::vector<int> _clients;
};

// "127.0.0.1:port" of a port that was free a moment ago: connecting is refused.
std::string refusedAddress();

// The text gzip-compressed (a gzip member, as a server sends with Content-Encoding gzip).
std::string gzip(const std::string& text);

} // namespace testing_support
