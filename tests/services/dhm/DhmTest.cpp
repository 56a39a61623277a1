// Redeem codes and prize claims against loopback servers: each reply, a server that is
// down, the callback forms.
#include "services/dhm/DhmData.h"
#include "services/dhm/ExchangeData.h"
#include "services/share/ServiceServers.h"
#include "tests/services/MainThreadFixture.h"
#include "tests/services/ServerReplies.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using services_test::reply;

// The loopback handler runs on the server's own thread while the test thread changes the reply
// between calls, so both take the mutex around the status and the body.
class RedeemServers : public services_test::MainThreadFixture {
protected:
    void SetUp() override {
        MainThreadFixture::SetUp();
        kelvo::ServiceServers::setRedeemServer(server.address());
        kelvo::ServiceServers::setAdServer(server.address());
    }
    // Sets the reply for both paths from the next request on. It has to be called before the
    // request it is meant for, and the reply stays until the next call.
    void answer(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex);
        _status = status;
        _body = std::move(body);
    }

    std::mutex mutex;
    int _status = 200;
    std::string _body;
    // Declared last on purpose: the handler uses the mutex, the status and the body, and members
    // are built in order and destroyed in reverse. The server therefore starts after them and is
    // gone before they are.
    testing_support::HttpServer server{[this](httplib::Server& s) {
        auto handler = [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = _status;
            res.set_content(_body, "text/xml");
        };
        s.Get("/dhvm", handler);
        s.Get("/exchange", handler);
    }};
};

// A price or message that is missing or unreadable gives 0 or "", and a missing or unreadable
// state gives -1, each without spoiling the other fields. A price holding "name:count" pieces
// fills the items instead: "coin:1,coin:2" keeps coin at 1, while "junk" and "a:b:c" are dropped
// because they do not have exactly one colon. A 404 gives -100, apart from the -1 of a reply that
// came without a state.
TEST_F(RedeemServers, RedeemCodeOnEachReply) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        int price;
        const char* msg;
        int state;
        std::map<std::string, int> items;
    } cases[] = {
        {"valid", 200, reply("dhvm-valid.xml"), 600, "OK", 1, {}},
        {"items", 200, reply("dhvm-items.xml"), 0, "Items for you", 1, {{"coin", 100}, {"energy", 5}}},
        {"used", 200, reply("dhvm-used.xml"), 0, "This code was used already", 2, {}},
        {"unknown", 200, reply("dhvm-unknown.xml"), 0, "Unknown code", 0, {}},
        {"malformed", 200, reply("dhvm-malformed.xml"), 0, "", -1, {}},
        {"empty", 200, "", 0, "", -1, {}},
        {"404", 404, reply("not-found.html"), 0, "", -100, {}},
        {"first count stays", 200, "<r><price>coin:1,coin:2</price></r>", 0, "", -1, {{"coin", 1}}},
        {"odd pieces skipped", 200, "<r><price>coin:100,junk,a:b:c</price></r>", 0, "", -1, {{"coin", 100}}},
        {"no count", 200, "<r><price>coin:</price></r>", 0, "", -1, {{"coin", 0}}},
        {"price not a number", 200, "<r><price>lots</price><state>1</state></r>", 0, "", 1, {}},
        {"state not whole", 200, "<r><msg>m</msg><state>1a</state></r>", 0, "m", -1, {}},
        {"state with blanks", 200, "<r><state> 3 </state></r>", 0, "", 3, {}},
        {"any root name", 200, "<?xml version=\"1.0\"?><x><price>5</price></x>", 5, "", -1, {}},
        {"only a state", 200, "<r><state>1</state></r>", 0, "", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.status, c.body);
        kelvo::dhm::DhmData d = kelvo::dhm::use("CODE1");
        EXPECT_EQ(d.price, c.price);
        EXPECT_EQ(d.msg, c.msg);
        EXPECT_EQ(d.state, c.state);
        EXPECT_EQ(d.items, c.items);
    }
    // The first target belongs to the "valid" case. With no Java side the five identity fields
    // before the code are empty, which leaves five '#' in front of CODE1.
    EXPECT_EQ(server.targets().at(0).rfind("/dhvm?value=", 0), 0u);
    EXPECT_EQ(services_test::valueOf(server.targets().at(0)), "#####CODE1");
}

// A refused connection gives the same -100 as an error page, so a caller can tell "no usable
// answer" from a reply that lacks a state.
TEST_F(RedeemServers, AServerThatIsDownGivesMinus100) {
    kelvo::ServiceServers::setRedeemServer(testing_support::refusedAddress());
    kelvo::ServiceServers::setAdServer(testing_support::refusedAddress());
    EXPECT_EQ(kelvo::dhm::use("X").state, -100);
    EXPECT_EQ(kelvo::exchange::use("Gift", "Li", "123", "Road 1").state, -100);
}

// Unlike a redeem reply, a claim reply that is empty or malformed gives -2, while one that can be
// read but has no state at the top level gives -1. The wrapped sample shows that elements inside
// an outer element are not looked for, yet a bare "<content>c</content>" is read.
TEST_F(RedeemServers, PrizeClaimOnEachReply) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* content;
        int state;
    } cases[] = {
        {"top level", 200, reply("exchange-valid.xml"), "Your prize is on its way", 1},
        {"wrapped", 200, reply("exchange-wrapped.xml"), "", -1},
        {"malformed", 200, reply("exchange-malformed.xml"), "", -2},
        {"empty", 200, "", "", -2},
        {"404", 404, reply("not-found.html"), "", -100},
        {"no state", 200, "<content>c</content>", "c", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.status, c.body);
        kelvo::exchange::ExchangeData d = kelvo::exchange::use("Gift", "Li", "123", "Road 1");
        EXPECT_EQ(d.content, c.content);
        EXPECT_EQ(d.state, c.state);
    }
    EXPECT_EQ(server.targets().at(0).rfind("/exchange?value=", 0), 0u);
    // The six identity fields keep their names when their values are empty, and the space in the
    // address travels as %20.
    EXPECT_EQ(services_test::valueOf(server.targets().at(0)),
              "pid=&lsn=&imsi=&chlid=&appid=&imei=&name=Li&tel=123&address=Road%201&prizename=Gift");
}

TEST_F(RedeemServers, CallbackFormsAnswerOnTheMainThread) {
    answer(200, reply("dhvm-valid.xml"));
    bool redeemed = false;
    std::thread::id thread;
    kelvo::dhm::DhmData got;
    kelvo::dhm::use("CODE2", [&](kelvo::dhm::DhmData d) {
        redeemed = true;
        got = d;
        thread = std::this_thread::get_id();
    });
    // The callback has to run on this thread, and this thread has not pumped yet, so the flag is
    // still false here however fast the server answers.
    EXPECT_FALSE(redeemed) << "the caller is not blocked";
    ASSERT_TRUE(pumpUntil([&] { return redeemed; }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(got.price, 600);

    answer(200, reply("exchange-valid.xml"));
    bool claimed = false;
    kelvo::exchange::use("Gift", "Li", "123", "Road 1", [&](kelvo::exchange::ExchangeData d) {
        // The flag follows the state, so a claim that fails leaves it false and the wait below
        // runs out instead of passing on a mere call.
        claimed = d.state == 1;
        thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(pumpUntil([&] { return claimed; }));
    EXPECT_EQ(thread, std::this_thread::get_id());

    // Empty callbacks: the requests are made, nothing is called.
    kelvo::dhm::use("CODE3", std::function<void(kelvo::dhm::DhmData)>());
    kelvo::exchange::use("G", "N", "T", "A", std::function<void(kelvo::exchange::ExchangeData)>());
    // Two requests came from the calls above and two from the empty callbacks. Reaching four
    // proves that the latter were sent.
    ASSERT_TRUE(pumpUntil([&] { return server.targets().size() == 4; }));
    // The replies are handed over on the main thread, so a few more frames give them the chance to
    // arrive. Calling an empty std::function would throw std::bad_function_call there.
    frames(2);
}


} // namespace
