// The HTTP client against loopback servers: status rules, redirects, decoding, the POST
// body, time-outs, refused connections and the asynchronous forms.
#include "core/Http.h"
#include "tests/core/net/MainThreadTest.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::HttpServer;

// These tests send real requests to small servers on the local machine and compare the status,
// body and elapsed time that the client returns with what the server sent or recorded. Most share
// this set of routes; the limits test builds its own, because its bodies depend on the client's
// caps. The blocking calls return a finished response, while the asynchronous ones deliver theirs
// to a callback once the main thread is pumped. When no usable reply is obtained, the client
// itself reports code 500 with an empty body.
void routes(httplib::Server& s) {
    s.Get("/page",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("final", "text/plain"); });
    // Two redirects in a row with different codes: /moved leads to /found with 301, and /found
    // leads to /page with 302.
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/found", 301); });
    s.Get("/found", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/page", 302); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    s.Get("/zipped", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(testing_support::gzip("<response><mm>1</mm></response>"), "application/octet-stream");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        // The server counts the bytes itself and puts the number in front, so a body cut short on
        // the way is told apart from one cut short on the way back.
        res.set_content("length=" + std::to_string(req.body.size()) + ";" + req.body,
                        "application/octet-stream");
    });
    s.Post("/redirected",
           [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/page", 302); });
}

TEST(HttpGet, StatusAndBodyAsTheServerSends) {
    HttpServer server(routes);
    kelvo::http::response ok = kelvo::http::get(server.url("/page"));
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.body, "final");
    // The time is in nanoseconds, so even a fast local request gives more than 0.
    EXPECT_GT(ok.elapsed, 0);
    kelvo::http::response missing = kelvo::http::get(server.url("/missing"));
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_TRUE(missing.text1.empty() && missing.text2.empty() && missing.text3.empty() &&
                missing.text4.empty());
}

TEST(HttpGet, FollowsRedirectsToTheFinalPage) {
    HttpServer server(routes);
    kelvo::http::response r = kelvo::http::get(server.url("/moved"));
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "final");
    // The recorded targets prove that each hop was really requested, once and in order; the final
    // body alone would not show that.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/moved", "/found", "/page"}));
}

TEST(HttpGet, GzipBodyArrivesDecoded) {
    HttpServer server(routes);
    kelvo::http::response r = kelvo::http::get(server.url("/zipped"));
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "<response><mm>1</mm></response>");
}

TEST(HttpGet, QueryIsSentAsGiven) {
    HttpServer server(routes);
    // The characters "+", "/" and "=" have a meaning in URLs, and a client that escaped them would
    // send "%2B" for the "+". Callers must therefore pass a query that is already in its final
    // form.
    kelvo::http::get(server.url("/page?value=cGl+kPT/EmbH=="));
    EXPECT_EQ(server.targets().at(0), "/page?value=cGl+kPT/EmbH==");
}

TEST(HttpPost, BodySentWholeAndRedirectNotFollowed) {
    HttpServer server(routes);
    // The length is given because the second byte is zero; without it the string would end after
    // "a". All six bytes have to arrive.
    std::string body("a\0b=+/", 6);
    kelvo::http::response r = kelvo::http::post(server.url("/echo"), body);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.body, "length=6;" + body);
    EXPECT_EQ(kelvo::http::post(server.url("/echo"), "").body, "length=0;");

    kelvo::http::response moved = kelvo::http::post(server.url("/redirected"), "x");
    // Unlike a GET, a POST hands the 302 to the caller. The last recorded target is still
    // /redirected, so /page was not requested.
    EXPECT_EQ(moved.code, 302);
    EXPECT_EQ(server.targets().back(), "/redirected");
}

// A server that takes the connection and never answers: the call ends at its time-out with
// 500. One "second" of the options is a millisecond here.
TEST(HttpFailure, ServerThatNeverAnswersTimesOutWith500) {
    testing_support::SilentServer silent;
    kelvo::http::setTimeoutUnit(std::chrono::milliseconds(1));
    kelvo::http::options opts;
    // With the unit at one millisecond these are 300 ms for the whole call and 100 ms for
    // connecting. The server does accept the connection, so the longer limit has to end the call.
    opts.timeout = 300;
    opts.connect_timeout = 100;
    kelvo::http::response get = kelvo::http::get("http://" + silent.address() + "/getTime", opts);
    EXPECT_EQ(get.code, 500);
    EXPECT_EQ(get.body, "");
    // The lower bound lies between the two limits: a call ended by the connect limit would take
    // about 100 ms and fail it. The upper bound is wide for slow machines, yet far below the 300
    // seconds that an ignored unit would give.
    EXPECT_GE(get.elapsed, std::chrono::nanoseconds(std::chrono::milliseconds(250)).count());
    EXPECT_LT(get.elapsed, std::chrono::nanoseconds(std::chrono::seconds(20)).count());

    kelvo::http::response post = kelvo::http::post("http://" + silent.address() + "/x", "body", opts);
    EXPECT_EQ(post.code, 500);
    EXPECT_LT(post.elapsed, std::chrono::nanoseconds(std::chrono::seconds(20)).count());
}

TEST(HttpFailure, RefusedConnectionAndBadAddressGive500) {
    // Nothing listens at this address, so the 500 is made by the client and not sent by a server.
    std::string address = testing_support::refusedAddress();
    kelvo::http::response r = kelvo::http::get("http://" + address + "/page");
    EXPECT_EQ(r.code, 500);
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(kelvo::http::post("http://" + address + "/echo", "x").code, 500);
    EXPECT_EQ(kelvo::http::get("not a url at all").code, 500);
}

// Servers that misbehave: bodies over the cap (announced, chunked, or a small gzip body that
// inflates beyond it), endless redirects, and addresses that are not HTTP. Each is a failed
// request: 500 and no body kept. Just at the caps, the request succeeds.
TEST(HttpLimits, OverTheCapsIsAFailedRequest) {
    // The caps are asked from the client, so the cases below move with them when they change.
    const size_t cap = kelvo::http::maxBodySize();
    const int redirects = kelvo::http::maxRedirects();
    const std::string atCap(cap, 'b');
    const std::string overCap(cap + 1, 'b');
    const std::string bomb = testing_support::gzip(std::string(cap + 1, '\0'));
    // Zeros compress extremely well. The packed body must be far smaller than the cap, or the case
    // could fail on its size in transit and prove nothing about the inflated size.
    ASSERT_LT(bomb.size(), cap / 100);
    HttpServer server([&](httplib::Server& s) {
        s.Get("/at-cap", [&](const httplib::Request&, httplib::Response& res) { res.set_content(atCap, "text/plain"); });
        s.Get("/over-cap",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(overCap, "text/plain"); });
        s.Post("/over-cap",
               [&](const httplib::Request&, httplib::Response& res) { res.set_content(overCap, "text/plain"); });
        s.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
            // Called repeatedly with the number of bytes sent so far, it writes pieces of at most
            // 65536 bytes until the text is used up. No total length is announced, so the client
            // can notice the excess only by counting what arrives.
            res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
                if (offset >= overCap.size()) {
                    sink.done();
                    return true;
                }
                const size_t n = std::min<size_t>(65536, overCap.size() - offset);
                return sink.write(overCap.data() + offset, n);
            });
        });
        s.Get("/bomb", [&](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/octet-stream");
        });
        // /hop/N redirects to /hop/N-1; /hop/0 is the page.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("arrived", "text/plain");
            else
                res.set_redirect("/hop/" + std::to_string(n - 1), 302);
        });
        // The target is a local file reached through a redirect, so checking the protocol of the
        // first address alone would not stop it.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname", 302);
        });
    });
    struct Case {
        std::string what, url;
        bool post;
        int code;
        size_t bodySize;
    };
    // The hop cases sit on both sides of the limit: exactly the allowed number succeeds with the 7
    // bytes of "arrived", one more fails.
    const Case cases[] = {
        {"body at the cap", server.url("/at-cap"), false, 200, cap},
        {"announced body over the cap", server.url("/over-cap"), false, 500, 0},
        {"POST reply over the cap", server.url("/over-cap"), true, 500, 0},
        {"chunked body over the cap", server.url("/chunked"), false, 500, 0},
        {"gzip body inflating over the cap", server.url("/bomb"), false, 500, 0},
        {"redirects up to the cap", server.url("/hop/" + std::to_string(redirects)), false, 200, 7},
        {"one redirect too many", server.url("/hop/" + std::to_string(redirects + 1)), false, 500, 0},
        {"redirect to a local file", server.url("/to-file"), false, 500, 0},
        {"a local file", "file:///etc/hostname", false, 500, 0},
        {"another protocol", "ftp://127.0.0.1/x", false, 500, 0},
        {"POST to a local file", "file:///etc/hostname", true, 500, 0},
    };
    for (const Case& c : cases) {
        kelvo::http::response r = c.post ? kelvo::http::post(c.url, "x") : kelvo::http::get(c.url);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.body.size(), c.bodySize) << c.what;
    }
}

class HttpAsync : public nettest::MainThreadTest {};

TEST_F(HttpAsync, CallbacksRunOnTheMainThread) {
    HttpServer server(routes);
    std::string refused = testing_support::refusedAddress();
    std::vector<int> codes;
    std::vector<std::thread::id> threads;
    // The callbacks store into locals by reference, so the test must not leave before all three
    // have run. The two lists need no lock because callbacks and checks share the main thread,
    // which the last line confirms.
    auto done = [&](kelvo::http::response r) {
        codes.push_back(r.code);
        threads.push_back(std::this_thread::get_id());
    };
    kelvo::http::get(server.url("/page"), done);
    kelvo::http::post(server.url("/echo"), "x", done);
    kelvo::http::get("http://" + refused + "/page", done);
    ASSERT_TRUE(pumpUntil([&] { return codes.size() == 3; }));
    // The three requests can finish in any order, so the codes are sorted before they are
    // compared.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{200, 200, 500}));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

} // namespace
