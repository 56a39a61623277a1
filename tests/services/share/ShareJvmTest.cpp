// The share service through the real JVM: a share and its result from a Java thread, the
// request map the Java side receives, the invite calls, and the share text's request with
// the device identity as the share server reads it.
#include "services/share/ServiceServers.h"
#include "services/share/ShareManager.h"
#include "tests/services/ServerReplies.h"
#include "tests/services/ServicesJvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <thread>

namespace {

using namespace kelvo::share;
using testing_support::JavaSide;
using testing_support::JavaValue;

// Sends shares through ShareManager, reads the request from the Java journal and plays the result
// back as the Java side would. deliver() calls the native method on a Java thread; the result then
// waits until the test runs the main thread, where Heard records it. init() has to come before the
// share, or nothing reaches Java. The last test takes another way out, over HTTP to the loopback
// server, and reads the fields from the request it received.
const char kSocial[] = "com/libSocial/SocialManagerNative";

struct Heard {
    int calls = 0;
    ShareRetCode code = SHARE_RET_NONE;
    std::string reason;
    std::thread::id thread;
    // The callback keeps this pointer, so the Heard must stay in place and outlive every result
    // that may still come.
    ShareCallback callback() {
        return [this](ShareRetCode c, std::string r) {
            ++calls;
            code = c;
            reason = std::move(r);
            thread = std::this_thread::get_id();
        };
    }
};

class ShareJvm : public services_test::ServicesJvmTest {
protected:
    // Made before the fixture starts the JVM: the server's start changes a signal handler,
    // which the JVM's checks report when it happens later.
    testing_support::HttpServer server{[](httplib::Server& s) {
        s.Get("/AloneShareServlet", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(services_test::reply("share-valid.xml"), "text/xml");
        });
    }};

    void deliver(const JavaValue::Map& result) {
        ASSERT_TRUE(JavaSide::callOnJavaThread(kSocial, "nativeOnShareResult", "(Ljava/util/HashMap;)V",
                                               {JavaValue::map(result)}));
        // Waiting for the Java threads means that the result has been handed over when this
        // returns, so a caller can tell a queued result from a late one.
        EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    }
};

TEST_F(ShareJvm, ASharesResultReachesItsCallbackOnTheMainThreadEveryTime) {
    ShareManager::init();
    Heard heard;
    ShareInfo info;
    ShareManager::share(info, heard.callback());
    std::vector<testing_support::JavaCall> shares = JavaSide::journal(kSocial, "share");
    ASSERT_EQ(shares.size(), 1u);
    // An untouched ShareInfo still sends two fields, platform 1 and target 0; texts that were not
    // set are left out.
    EXPECT_EQ(shares[0].args.at(0).asMap(), (JavaValue::Map{{"platform", "1"}, {"shareTo", "0"}}));

    deliver({{"retCode", "1"}});
    EXPECT_EQ(heard.calls, 0) << "the result waits for the main thread";
    ASSERT_TRUE(untilAcrossThreads([&] { return heard.calls == 1; }));
    EXPECT_EQ(heard.code, SHARE_RET_SUCCESS);
    EXPECT_EQ(heard.reason, "");
    EXPECT_EQ(heard.thread, std::this_thread::get_id());

    // The callback stays registered after its first result, so no new share is needed here. The
    // text "4" arrives as code 4.
    deliver({{"retCode", "4"}, {"reason", "cancelled"}});
    ASSERT_TRUE(untilAcrossThreads([&] { return heard.calls == 2; }));
    EXPECT_EQ(heard.code, 4);
    EXPECT_EQ(heard.reason, "cancelled");
}

TEST_F(ShareJvm, TheRequestReachesJavaWithItsFieldsButNotTheLog) {
    ShareManager::init();
    ShareInfo info;
    info.platForm(SHARE_PLATFORM_GAME).title("My title").text("private words").url("http://127.0.0.1/s").shareTo("10");
    ShareManager::share(info, nullptr);
    ShareManager::invite(info);
    JavaSide::answerBoolean(kSocial, "inviteEnable", true);
    EXPECT_TRUE(ShareManager::inviteEnable(info));
    std::vector<std::string> calls = JavaSide::journalTexts(kSocial);
    ASSERT_EQ(calls.size(), 3u);
    // The journal shows the keys in alphabetical order, whatever the order of the setters.
    const std::string map = "{platform=4, shareTo=10, text=private words, title=My title, url=http://127.0.0.1/s}";
    EXPECT_EQ(calls[0], "share(" + map + ")");
    EXPECT_EQ(calls[1], "invite(" + map + ")");
    EXPECT_EQ(calls[2], "inviteEnable(" + map + ")");
    EXPECT_EQ(logged("ShareLog").size(), 6u); // three ids, then the three operations
    EXPECT_FALSE(inLog("private words"));
    // A result without a pending share's callback is dropped quietly.
    deliver({{"retCode", "1"}});
    // A result still queued for the main thread runs in these frames, inside the test.
    frames(3);
}

TEST_F(ShareJvm, BeforeInitSharesAreDropped) {
    Heard heard;
    ShareInfo info;
    ShareManager::share(info, heard.callback());
    EXPECT_FALSE(ShareManager::inviteEnable(info));
    EXPECT_EQ(JavaSide::journal(kSocial).size(), 0u);
    EXPECT_EQ(heard.calls, 0);
    // The names are logged although the calls are dropped, so a log line is no sign that Java was
    // reached.
    EXPECT_EQ(logged("ShareLog"), (std::vector<std::string>{"shareOnPlatform\n", "inviteEnable\n"}));
}

TEST_F(ShareJvm, TheStandInReportsTheShareWhenAnswering) {
    ShareManager::init();
    // With answering on, the Java side reports the result by itself, so deliver() is not used.
    socialStandIn("setAnswering", true);
    Heard heard;
    ShareInfo info;
    ShareManager::share(info, heard.callback());
    ASSERT_TRUE(untilAcrossThreads([&] { return heard.calls == 1; }));
    EXPECT_EQ(heard.code, SHARE_RET_SUCCESS);
    EXPECT_EQ(heard.thread, std::this_thread::get_id());
}

TEST_F(ShareJvm, TheShareTextRequestCarriesTheIdentityIntact) {
    kelvo::ServiceServers::setAdServer(server.address());
    WXShareData d = ShareManager::submitWXShare(12, 3400);
    EXPECT_EQ(d.resultCode, "0");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using services_test::Identity;
    // Fields is a list, so the order of the query counts as well as the values; level and score
    // are the 12 and 3400 passed above.
    EXPECT_EQ(services_test::queryFields(services_test::valueOf(server.targets().at(0))),
              (Fields{{"pid", Identity::prjid},
                      {"lsn", Identity::lsn},
                      {"imsi", Identity::imsi},
                      {"chlid", Identity::mmid},
                      {"appid", Identity::appid},
                      {"imei", Identity::imei},
                      {"level", "12"},
                      {"score", "3400"}}));
    EXPECT_FALSE(inLog(Identity::imsi));
}

} // namespace
