// Loopback HTTP servers of the tests.
#include "tests/support/LoopbackHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <stdexcept>

namespace testing_support {

namespace {

// A socket bound to 127.0.0.1 on an ephemeral port; answers the port.
int bindLoopback(int& socketOut) {
    socketOut = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one it was.
    addr.sin_port = 0;
    if (socketOut < 0 || ::bind(socketOut, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    socklen_t length = sizeof addr;
    ::getsockname(socketOut, reinterpret_cast<sockaddr*>(&addr), &length);
    return ntohs(addr.sin_port);
}

} // namespace

HttpServer::HttpServer(const std::function<void(httplib::Server&)>& routes) {
    // Runs ahead of the routes, so requests that match none are recorded too; Unhandled then
    // passes the request on. The lock is needed because requests arrive on server threads while
    // the test reads targets().
    _server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard<std::mutex> lock(_mutex);
        _targets.push_back(req.target);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    routes(_server);
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("cannot bind the loopback HTTP server");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // A stop before the loop runs would be missed and the loop would never end.
    while (!_server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    // stop() makes listen_after_bind() return, without which the join would wait forever.
    _server.stop();
    _thread.join();
}

std::vector<std::string> HttpServer::targets() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _targets;
}

SilentServer::SilentServer() {
    _port = bindLoopback(_socket);
    ::listen(_socket, 16);
}

SilentServer::~SilentServer() {
    for (int client : _clients) ::close(client);
    ::close(_socket);
}

bool SilentServer::connected() {
    pollfd waiting{_socket, POLLIN, 0};
    // The zero timeout makes poll() answer at once, and accept() is called only when a connection
    // is waiting. Accepted sockets stay in _clients until destruction, so the answer stays true
    // from then on.
    while (::poll(&waiting, 1, 0) == 1) {
        int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0) break;
        _clients.push_back(client);
    }
    return !_clients.empty();
}

std::string refusedAddress() {
    int s = -1;
    // The socket is bound but never listens, and closing it gives the port back.
    int port = bindLoopback(s);
    ::close(s);
    return "127.0.0.1:" + std::to_string(port);
}

std::string gzip(const std::string& text) {
    z_stream z{};
    // 15 is the largest window size; adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that one deflate() call with Z_FINISH can take the whole text;
    // the string is cut to the bytes written afterwards.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace testing_support
