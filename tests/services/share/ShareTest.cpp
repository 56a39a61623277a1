// The share service without a Java side: the request record, the result, the share text
// from a loopback share server, the link allow-list and the request values' encoding.
#include "core/Base64.h"
#include "core/Http.h"
#include "services/share/ServerRequest.h"
#include "services/share/ServiceServers.h"
#include "services/share/ShareInfo.h"
#include "services/share/ShareManager.h"
#include "services/share/ShareManagerImpl.h"
#include "services/share/ShareResult.h"
#include "tests/services/MainThreadFixture.h"
#include "tests/services/ServerReplies.h"
#include "tests/support/LoopbackHttp.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::share;
using testing_support::HttpServer;

// The parameters live in one string map that getParams shows raw. A setter overwrites its key, so
// the second title wins, and numbers are kept as decimal text: SHARE_PLATFORM_GAME reads back as
// 4.
TEST(ShareInfo, ANewRequestHoldsPlatformAndTarget) {
    ShareInfo info;
    EXPECT_EQ(info.getParams(), (ShareInfo::Params{{"platform", "1"}, {"shareTo", "0"}}));
    info.platForm(SHARE_PLATFORM_GAME).title("t").title("T");
    EXPECT_EQ(info.getSharePlatform(), 4);
    EXPECT_EQ(info.getTitle(), "T");
    // The key is missing here, so the getter reads it as 0 and leaves an empty entry behind, not
    // "0".
    EXPECT_EQ(info.getShareType(), 0);
    EXPECT_EQ(info.getParams().at("shareType"), ""); // a getter adds what it misses
    EXPECT_EQ(info.getUrl(), "");
    // Five entries: platform and shareTo from the start, title from its setter, shareType and url
    // added by their getters. A caller that lists the map after reading it sees these empty
    // entries too.
    EXPECT_EQ(info.getParams().size(), 5u);
    info.shareType(ShareType(7));
    EXPECT_EQ(info.getParams().at("shareType"), "7");
}

// parse answers true when the code it ends with is 1. The code is read from its leading digits, so
// "1x" counts as 1, and a missing code leaves 0. The reason is read whether or not there is a
// code.
TEST(ShareResult, ReadsCodeAndReasonWhenPresent) {
    struct Case {
        std::unordered_map<std::string, std::string> map;
        bool ok;
        int code;
        const char* reason;
    } cases[] = {
        {{{"retCode", "1"}}, true, 1, ""},
        {{{"retCode", "3"}, {"reason", "cancelled"}}, false, 3, "cancelled"},
        {{{"reason", "no code"}}, false, 0, "no code"},
        {{{"retCode", "1x"}}, true, 1, ""},
        {{}, false, 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that a code or reason missing from the map shows the
        // default and not the previous case's value.
        ShareResult r;
        EXPECT_EQ(r.parse(c.map), c.ok);
        EXPECT_EQ(r.getRetCode(), c.code);
        EXPECT_EQ(r.getReason(), c.reason);
    }
}

// The share goes no further before init, yet its callback is stored, so results handed straight to
// the implementation still reach it. The share must come first for that reason.
TEST(ShareManagerAlone, SharesBeforeInitAreDroppedAndResultsReachTheLastCallback) {
    int calls = 0;
    ShareRetCode last = SHARE_RET_NONE;
    ShareInfo info;
    ShareManager::share(info, [&](ShareRetCode code, std::string) {
        ++calls;
        last = code;
    });
    EXPECT_EQ(calls, 0);
    // Before init the two queries differ: inviting is off, while sharing is reported as available.
    EXPECT_FALSE(ShareManager::inviteEnable(info));
    EXPECT_TRUE(ShareManager::isShareAvailable(info));
    // Every result reaches the stored callback.
    ShareManagerImpl::getInstance()->onShareFinish(SHARE_RET_SUCCESS, "");
    // The stored callback is not cleared by the first result, so a second one raises calls to 2
    // and replaces the code with 2.
    ShareManagerImpl::getInstance()->onShareFinish(ShareRetCode(2), "again");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(last, 2);
    bool friendsCalled = false;
    ShareManager::getInvitableFriendsId(info, [&](ShareRetCode, std::vector<InvitableFriendInfo>) { friendsCalled = true; });
    EXPECT_FALSE(friendsCalled);
}

// The closing tag counts only after the first opening tag: "</a><a>late</a>" gives "late", while
// "</a>x<a>" gives nothing. A missing tag and an empty element both give an empty string, so a
// caller cannot tell them apart.
TEST(ShareManagerAlone, GetValueBetweenTheFirstTags) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a>1</a><a>2</a>", "1"},
        {"<a>1", ""},
        {"</a>x<a>", ""},
        {"</a><a>late</a>", "late"},
        {"<a></a>", ""},
        {"no tags", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareManager::_getValue(c.text, "<a>", "</a>"), c.expected) << c.text;
}

// Points the share service at a loopback server whose reply a test sets with answer(). The handler
// runs on the server's threads, so the status and body it shares with the test are guarded by the
// mutex.
class ShareServer : public services_test::MainThreadFixture {
protected:
    // The address is a global setting, so it is set anew for each test. A test that redirects it
    // therefore does not affect the next one here.
    void SetUp() override {
        MainThreadFixture::SetUp();
        kelvo::ServiceServers::setAdServer(server.address());
    }
    // The server answers `body` with `status` ("" status 200: an empty reply).
    void answer(int status, std::string body) {
        // Status and body change under one lock, so a request cannot get one case's status with
        // another case's body.
        std::lock_guard<std::mutex> lock(mutex);
        _status = status;
        _body = std::move(body);
    }

    std::mutex mutex;
    int _status = 200;
    std::string _body;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the mutex,
    // status and body that the handler uses exist before the server starts and outlive it.
    HttpServer server{[this](httplib::Server& s) {
        s.Get("/AloneShareServlet", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = _status;
            res.set_content(_body, "text/xml");
        });
    }};
};

// A reply is read only when its status is good: the valid text sent with 500 gives the same empty
// record as a malformed one. A refusal keeps its code and message, and a missing url leaves the
// other fields filled. In the table, {} stands for five empty fields.
TEST_F(ShareServer, ShareTextOnEachReply) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        WXShareData expected;
    } cases[] = {
        {"valid", 200, services_test::reply("share-valid.xml"),
         {"0", "ok", "http://127.0.0.1/share/level", "Level cleared", "I cleared the level, can you beat my score?"}},
        {"no url", 200, services_test::reply("share-no-url.xml"), {"0", "ok", "", "Level cleared", "I cleared the level"}},
        {"refused", 200, services_test::reply("share-refused.xml"), {"1", "no share text today", "", "", ""}},
        {"malformed", 200, services_test::reply("share-malformed.xml"), {}},
        {"empty", 200, "", {}},
        {"404", 404, services_test::reply("not-found.html"), {}},
        {"500 with a reply", 500, services_test::reply("share-valid.xml"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.status, c.body);
        // This form blocks until the reply is in or the request has failed, so the result can be
        // checked at once.
        WXShareData d = ShareManager::submitWXShare(3, 1200);
        EXPECT_EQ(d.resultCode, c.expected.resultCode);
        EXPECT_EQ(d.resultMsg, c.expected.resultMsg);
        EXPECT_EQ(d.url, c.expected.url);
        EXPECT_EQ(d.title, c.expected.title);
        EXPECT_EQ(d.content, c.expected.content);
    }
    // The request: the identity (empty here, without a Java side), level and score.
    std::string target = server.targets().at(0);
    // Each case sends the same level and score, so the first request stands for the rest.
    // Searching with rfind from position 0 is a prefix test.
    EXPECT_EQ(target.rfind("/AloneShareServlet?value=", 0), 0u);
    EXPECT_EQ(services_test::valueOf(target), "pid=&lsn=&imsi=&chlid=&appid=&imei=&level=3&score=1200");
}

// A refused connection is not reported apart from the data: the caller gets a record with an empty
// code, which differs from the "0" of a good reply.
TEST_F(ShareServer, AServerThatIsDownGivesEmptyFields) {
    kelvo::ServiceServers::setAdServer(testing_support::refusedAddress());
    WXShareData d = ShareManager::submitWXShare(1, 1);
    EXPECT_EQ(d.resultCode, "");
    EXPECT_EQ(d.url, "");
}

TEST_F(ShareServer, ASilentServerTimesOutAfterThreeSeconds) {
    testing_support::SilentServer silent;
    kelvo::ServiceServers::setAdServer(silent.address());
    kelvo::http::setTimeoutUnit(std::chrono::milliseconds(20)); // 3 "seconds" = 60 ms
    WXShareData d = ShareManager::submitWXShare(1, 1);
    // The unit is shared by the whole process, so it must go back to a full second. Otherwise
    // later requests would also time out after 60 ms.
    kelvo::http::setTimeoutUnit(std::chrono::milliseconds(1000));
    // A refused connection gives empty fields as well. This check shows that the request did
    // connect and then waited.
    EXPECT_TRUE(silent.connected());
    EXPECT_EQ(d.resultCode, "");
}

// The request runs in the background and its callback is delivered while the main thread is
// pumped. The locals captured by reference must stay alive until then, which is why the test waits
// before it ends.
TEST_F(ShareServer, TheCallbackFormAnswersOnTheMainThread) {
    answer(200, services_test::reply("share-valid.xml"));
    bool got = false;
    WXShareData data;
    std::thread::id thread;
    ShareManager::submitWXShare(7, 99, [&](WXShareData d) {
        got = true;
        data = d;
        thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(got) << "the caller is not blocked";
    ASSERT_TRUE(pumpUntil([&] { return got; }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(data.title, "Level cleared");
    // An empty callback: the request is made all the same.
    ShareManager::submitWXShare(8, 1, WXShareCallback());
    // With no callback to wait for, the sign of success is the server's second request. The
    // assertion also guards the at(1) below.
    ASSERT_TRUE(pumpUntil([&] { return server.targets().size() == 2; }));
    EXPECT_EQ(services_test::valueOf(server.targets().at(1)), "pid=&lsn=&imsi=&chlid=&appid=&imei=&level=8&score=1");
}

TEST(ServiceServers, OnlyHttpLinksOnAllowedHostsOpen) {
    // The list is split at semicolons, trimmed and put in lower case, and empty items are dropped:
    // five pieces here leave two hosts.
    kelvo::ServiceServers::setLinkHosts(" pages.example.invalid ; Rank.Example.invalid;;");
    EXPECT_EQ(kelvo::ServiceServers::linkHosts(),
              (std::vector<std::string>{"pages.example.invalid", "rank.example.invalid"}));
    // The scheme must be http or https and the host must equal a listed one, both in either letter
    // case. A port is ignored. A longer host that merely starts with a listed one is refused, and
    // so is a link with a user part, even before a listed host.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://pages.example.invalid/a?b=1", true},
        {"https://PAGES.example.invalid:8443/", true},
        {"https://rank.example.invalid", true},
        {"HTTP://pages.example.invalid/x", true},
        {"", false},
        {"pages.example.invalid/a", false},
        {"ftp://pages.example.invalid/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://evil.example.invalid/", false},
        {"http://pages.example.invalid.evil.invalid/", false},
        {"http://pages.example.invalid@evil.invalid/", false},
        {"http://user@pages.example.invalid/", false},
        {"http://evil.invalid\\@pages.example.invalid/", false},
        {"http://evil.invalid/?pages.example.invalid", false},
        {"http://pages.example.invalid /", false},
        {"http://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(kelvo::ServiceServers::isAllowedLink(c.url), c.allowed) << c.url;
}

// Letters, digits and - . _ ~ stay, and other bytes become % with two upper-case hex digits. A
// space is %20, not +. The work is done per byte, so a three-byte UTF-8 character gives three
// escapes.
TEST(ServerRequest, EveryByteButTheUnreservedIsEncoded) {
    EXPECT_EQ(kelvo::ServerRequest::escape("Road 1 & #2=3+4/5?"), "Road%201%20%26%20%232%3D3%2B4%2F5%3F");
    EXPECT_EQ(kelvo::ServerRequest::escape("a-b.c_d~e09AZ"), "a-b.c_d~e09AZ");
    EXPECT_EQ(kelvo::ServerRequest::escape("\xE5\x8C\x97"), "%E5%8C%97");
    EXPECT_EQ(kelvo::ServerRequest::escape(""), "");
    EXPECT_EQ(kelvo::ServerRequest::codeValue(""), "#####"); // no identity without a Java side
    // The five leading # are separators and stay plain. A # inside the value becomes %23, so it
    // cannot be taken for a separator.
    EXPECT_EQ(kelvo::ServerRequest::codeValue("A#B"), "#####A%23B");
}

} // namespace
