// The game's server calls against loopback servers: each call on its sample replies (valid,
// empty, malformed, 404) and on a server that is down, and each request as the server
// receives it.
#include "core/ServerSettings.h"
#include "services/game/CallHelper.h"
#include "services/share/ServiceServers.h"
#include "tests/services/ServerReplies.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

using common::CallHelper;
using services_test::reply;

struct Answer {
    int status = 200;
    std::string body;
};

// One server stands in for all six service addresses and answers any path alike. A test therefore
// sets the answer first, makes the call, and then checks the path in the recorded target to see
// that the right service was asked.
class GameServers : public ::testing::Test {
protected:
    void SetUp() override {
        // The setters are listed as plain function pointers, so they must share one signature for
        // the list to compile. A service left out here would keep its former address and miss the
        // loopback server.
        for (auto set : {kelvo::ServiceServers::setRedeemServer, kelvo::ServiceServers::setAdServer,
                         kelvo::ServiceServers::setUserServer, kelvo::ServiceServers::setPresenceServer,
                         kelvo::ServerSettings::setChannelServer, kelvo::ServerSettings::setTimeServer})
            set(server.address());
    }
    // What every path answers from now on.
    void answer(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex);
        _answer = {status, std::move(body)};
    }
    // Points the six services at an address that refuses connections. Nothing in a test turns this
    // back, so it comes last, after the answers that need the server; the next test's SetUp sets
    // the addresses again.
    void serverDown() {
        std::string down = testing_support::refusedAddress();
        for (auto set : {kelvo::ServiceServers::setRedeemServer, kelvo::ServiceServers::setAdServer,
                         kelvo::ServiceServers::setUserServer, kelvo::ServiceServers::setPresenceServer,
                         kelvo::ServerSettings::setChannelServer, kelvo::ServerSettings::setTimeServer})
            set(down);
    }
    // Needs at least one request to have arrived, since back() on an empty list is undefined. A
    // call made after serverDown adds no target, so this would still give the one before it.
    std::string lastTarget() const { return server.targets().back(); }

    std::mutex mutex;
    Answer _answer;
    // Declared after the mutex and the answer because the handler uses both from the server's
    // thread: they exist before the server starts and outlive it.
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = _answer.status;
            res.set_content(_answer.body, "text/xml");
        });
    }};
};

// The three fields are text, the state included. A reply without them leaves the value and the
// message empty and the state "-1", so a failed call looks the same as a reply with nothing in it.
void expectData(const common::FreeGetData& d, const char* value, const char* msg, const char* state) {
    EXPECT_EQ(d.value, value);
    EXPECT_EQ(d.msg, msg);
    EXPECT_EQ(d.state, state);
}

// The fields are cut out between their tags and the reply is not parsed as a whole. That is why
// the malformed sample still gives "600" and "OK" and loses just its state, while dhm::use gets
// nothing from the same sample. With repeated tags the first one counts, so two prices 1 and 2
// give "1".
TEST_F(GameServers, RedeemCodeLookUp) {
    answer(200, reply("dhvm-valid.xml"));
    expectData(CallHelper::useDhm("CODE"), "600", "OK", "1");
    EXPECT_EQ(lastTarget().rfind("/dhvm?value=", 0), 0u);
    EXPECT_EQ(services_test::valueOf(lastTarget()), "#####CODE");
    answer(200, reply("dhvm-malformed.xml")); // the state's closing tag is cut off
    expectData(CallHelper::useDhm("CODE"), "600", "OK", "-1");
    answer(200, "");
    expectData(CallHelper::useDhm(""), "", "", "-1");
    // An empty code is still sent, as an empty last field after the five separators of the empty
    // identity.
    EXPECT_EQ(services_test::valueOf(lastTarget()), "#####");
    answer(404, reply("not-found.html"));
    expectData(CallHelper::useDhm("CODE"), "", "", "-1");
    answer(200, "<r><price>1</price><price>2</price><state>1</state></r>");
    expectData(CallHelper::useDhm("CODE"), "1", "", "1");
    // A typed code cannot add a field.
    CallHelper::useDhm("A#B&C");
    // Split at '#', the value must still have six fields with the typed text whole in the last
    // one. Unescaped, "A#B&C" would have opened a seventh field at its '#' and ended the value at
    // its '&'.
    EXPECT_EQ(services_test::hashFields(services_test::valueOf(lastTarget())),
              (std::vector<std::string>{"", "", "", "", "", "A#B&C"}));
    serverDown();
    expectData(CallHelper::useDhm("CODE"), "", "", "-1");
}

// The value comes back as the text "12,14", not split into its two numbers. No outer element is
// needed: a bare "<state>1</state>" is enough to give the state.
TEST_F(GameServers, FreeEnergyCodeLookUp) {
    answer(200, reply("redpoint-valid.xml"));
    expectData(CallHelper::useFreeget("E1"), "12,14", "Free energy", "1");
    EXPECT_EQ(lastTarget().rfind("/redPoint?value=", 0), 0u);
    answer(200, reply("redpoint-malformed.xml")); // "</msg>" before "<msg>", no closing tags
    expectData(CallHelper::useFreeget("E1"), "", "", "-1");
    answer(200, "<state>1</state>");
    expectData(CallHelper::useFreeget("E1"), "", "", "1");
    answer(200, "");
    expectData(CallHelper::useFreeget("E1"), "", "", "-1");
    // The body holds a state that could be read, so the "-1" here can come from nothing but the
    // 404 status.
    answer(404, "<segment>1</segment><state>1</state>");
    expectData(CallHelper::useFreeget("E1"), "", "", "-1");
    serverDown();
    expectData(CallHelper::useFreeget("E1"), "", "", "-1");
}

// The result is the number in the reply's tesmo element, or -1 when there is none to read.
TEST_F(GameServers, ChannelNumber) {
    answer(200, reply("mmchnl-tesmo.xml"));
    EXPECT_EQ(CallHelper::submitMmid(), 1);
    EXPECT_EQ(lastTarget().rfind("/MmChnl?value=", 0), 0u);
    EXPECT_EQ(services_test::valueOf(lastTarget()), "pid=&lsn=&imsi=&chlid=&appid=");
    // The last answer repeats the body that gave 1 above, now under a 404, so it shows that the
    // status is checked before the body. The one before it has no closing tag and is not taken as
    // 1.
    for (Answer a : {Answer{200, reply("mmchnl-no-tesmo.xml")}, Answer{200, ""}, Answer{200, "<tesmo>1"},
                     Answer{404, reply("mmchnl-tesmo.xml")}}) {
        answer(a.status, a.body);
        EXPECT_EQ(CallHelper::submitMmid(), -1) << a.status << " " << a.body;
    }
    serverDown();
    EXPECT_EQ(CallHelper::submitMmid(), -1);
}

// An empty name or an error page makes the call ask again, three requests in all, before it gives
// up with "". The first name that arrives ends it at once, so the recorded targets go from 1 to 4
// and then to 7.
TEST_F(GameServers, UserNameTriesThreeTimes) {
    answer(200, reply("username.txt"));
    EXPECT_EQ(CallHelper::fetchUserName("L&x=1"), "Sample Player");
    // The '&' and '=' of the argument are escaped; sent raw, the server would see a second field x
    // next to a shortened lsn.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/TavuGetUserNameServlet?lsn=L%26x%3D1"});
    answer(200, "");
    EXPECT_EQ(CallHelper::fetchUserName("L1"), "");
    EXPECT_EQ(server.targets().size(), 4u);
    answer(404, reply("not-found.html"));
    EXPECT_EQ(CallHelper::fetchUserName("L1"), "") << "an error page is no name";
    EXPECT_EQ(server.targets().size(), 7u);
    serverDown();
    EXPECT_EQ(CallHelper::fetchUserName("L1"), "");
}

// The result is 1 for online, 2 for unavailable and 0 for anything that gives no answer. An
// unavailable type is looked at before the signs of being online, because such a reply may hold a
// priority as well. An id alone counts as online, so the 404 page with an id must be turned away
// by its status.
TEST_F(GameServers, Presence) {
    struct Case {
        const char* name;
        Answer answer;
        int expected;
    } cases[] = {
        {"online", {200, reply("presence-online.xml")}, 1},
        {"unavailable wins over priority", {200, reply("presence-unavailable.xml")}, 2},
        {"error", {200, reply("presence-error.xml")}, 0},
        {"an id alone", {200, "<presence id=\"x\"/>"}, 1},
        {"neither", {200, "<presence/>"}, 0},
        {"empty", {200, ""}, 0},
        {"404 page with an id", {404, reply("not-found.html")}, 0},
    };
    for (const Case& c : cases) {
        answer(c.answer.status, c.answer.body);
        EXPECT_EQ(CallHelper::isUserOnline("player@chat.invalid/home x"), c.expected) << c.name;
    }
    // The same name is asked in each case, so the last target stands for all of them. The '@', the
    // '/' and the space must be escaped to stay within jid.
    EXPECT_EQ(lastTarget(), "/plugins/presence/status?jid=player%40chat.invalid%2Fhome%20x&type=xml");
    serverDown();
    EXPECT_EQ(CallHelper::isUserOnline("p"), 0);
}

TEST_F(GameServers, TimeUpdateCheckAndMessages) {
    answer(200, reply("time.txt"));
    // The time is handed on as text, just as the server sent it, and an error page gives an empty
    // text.
    EXPECT_EQ(CallHelper::getBJTime(), "1767268800000");
    EXPECT_EQ(lastTarget(), "/getTime");
    answer(404, reply("not-found.html"));
    EXPECT_EQ(CallHelper::getBJTime(), "");

    // The 404 answer set above is still in force, so this shows the update check giving 0 on an
    // error page while its request goes out with escaped fields.
    EXPECT_EQ(CallHelper::doUpdateCheck("1.0", "p&q", "i", "m 1"), 0);
    EXPECT_EQ(lastTarget(), "/Updateapk?v=1.0&p=p%26q&i=i&m=m%201");

    answer(200, reply("advice-ok.txt"));
    EXPECT_TRUE(CallHelper::submitMessage("u 1", "great & fun&des=spam"));
    // Unescaped, the message "great & fun&des=spam" would send a second des field of its own.
    EXPECT_EQ(lastTarget(), "/Getuadvice?u=u%201&des=great%20%26%20fun%26des%3Dspam");
    answer(404, reply("not-found.html")); // holds "ok"
    EXPECT_FALSE(CallHelper::submitMessage("u", "d"));
    answer(200, "");
    EXPECT_FALSE(CallHelper::submitMessage("u", "d"));
    serverDown();
    EXPECT_FALSE(CallHelper::submitMessage("u", "d"));
    EXPECT_EQ(CallHelper::getBJTime(), "");
}

// The three servlet calls differ in how a failure looks: the bonus gives the number 0, while the
// share and the claim give empty texts, the claim's state included, where a code look-up would
// give "-1".
TEST_F(GameServers, Servlets) {
    answer(200, reply("servlet-bonus.xml"));
    EXPECT_EQ(CallHelper::submitGameBonus(3, 1200, 50, 900, 2), 3);
    EXPECT_EQ(lastTarget().rfind("/AlonePostServlet?value=", 0), 0u);
    // The arguments are level, score, coins, total and type, but the type goes first among them in
    // the request. The result is read from the reply's resultCode and does not echo the level.
    EXPECT_EQ(services_test::valueOf(lastTarget()),
              "pid=&lsn=&imsi=&chlid=&appid=&imei=&model=&topType=2&level=3&score=1200&coins=50&total=900");
    // A missing code, one that is not a number, one without its closing tag and one under a 404
    // all give 0. The arguments are all 1, so a 0 cannot be one of them passed through.
    for (Answer a : {Answer{200, ""}, Answer{200, "<resultCode>x</resultCode>"}, Answer{200, "<resultCode>3"},
                     Answer{404, reply("servlet-bonus.xml")}}) {
        answer(a.status, a.body);
        EXPECT_EQ(CallHelper::submitGameBonus(1, 1, 1, 1, 1), 0) << a.body;
    }

    answer(200, reply("servlet-share.xml"));
    kelvo::share::WXShareData share = CallHelper::submitWXShare(4, 800);
    EXPECT_EQ(services_test::valueOf(lastTarget()), "pid=&lsn=&imsi=&chlid=&appid=&imei=&level=4&score=800");
    EXPECT_EQ(share.resultCode, "0");
    EXPECT_EQ(share.url, "http://127.0.0.1/share/level");
    EXPECT_EQ(share.content, "Beat my score");
    answer(404, reply("servlet-share.xml"));
    // A good reply has the code "0", so the empty text is what tells a caller that no answer came;
    // turned into a number, the two would look alike.
    EXPECT_EQ(CallHelper::submitWXShare(4, 800).resultCode, "");

    answer(200, reply("servlet-exchange.xml"));
    common::ExchangeContactData claim = CallHelper::submitExchangeContact("Gift", "Li", "123", "Road 1");
    EXPECT_EQ(lastTarget().rfind("/exchange?value=", 0), 0u);
    EXPECT_EQ(services_test::valueOf(lastTarget()),
              "pid=&lsn=&imsi=&chlid=&appid=&imei=&name=Li&tel=123&address=Road%201&prizename=Gift");
    EXPECT_EQ(claim.resultCode, "0");
    EXPECT_EQ(claim.resultMsg, "ok");
    EXPECT_EQ(claim.content, "Your prize is on its way");
    EXPECT_EQ(claim.state, "1");
    serverDown();
    EXPECT_EQ(CallHelper::submitExchangeContact("Gift", "Li", "123", "Road 1").state, "");
    EXPECT_EQ(CallHelper::_submitGameParam("AlonePostServlet", "x"), "");
}

// The closing tag is looked for behind the opening one. In "</msg><msg>x</msg>" the stray tag at
// the start is passed over and "x" is found, while an opening tag that is not closed gives an
// empty text and not the rest of the reply.
TEST(CallHelper, GetValueAndMovedData) {
    EXPECT_EQ(CallHelper::_getValue("<msg>a</msg><msg>b</msg>", "<msg>", "</msg>"), "a");
    EXPECT_EQ(CallHelper::_getValue("<msg>open", "<msg>", "</msg>"), "");
    EXPECT_EQ(CallHelper::_getValue("</msg><msg>x</msg>", "<msg>", "</msg>"), "x");
    common::FreeGetData from;
    from.value = "v";
    from.state = "1";
    common::FreeGetData to;
    to = std::move(from);
    EXPECT_EQ(to.value, "v");
    EXPECT_EQ(to.state, "1");
}

} // namespace
