// Social login through the real JVM and the Java stand-in: each agent's login, user
// information and logout, reports from Java threads reaching the callbacks on the main
// thread, the stored records, and the bridge's log.
#include "services/social/FBAgent.h"
#include "services/social/MSDKAgent.h"
#include "services/social/SocialManager.h"
#include "services/social/WeChatAgent.h"
#include "tests/services/ServicesJvmTest.h"

#include <thread>

namespace {

using namespace kelvo::social;
using testing_support::JavaSide;
using testing_support::JavaValue;

// The JNI form of the class name, with slashes. It selects the journal to read, the answers to
// script and the class to report through.
const char kSocial[] = "com/libSocial/SocialManagerNative";
// JNI signature of a native method that takes an int and a HashMap and returns nothing. The login
// and user information reports share it.
const char kReport[] = "(ILjava/util/HashMap;)V";

// A login map that passes at its three levels: the whole, the authorisation part and the token
// part each carry the code "1". The openid tells one login's record from another's, and the token
// text is what the log is later searched for.
JavaValue::Map goodLogin(const std::string& openid) {
    return {{"retCode", "1"},
            {"reason", "welcome"},
            {"LoginAuthResult_retCode", "1"},
            {"LoginAuthResult_code", "auth"},
            {"LoginAccessTokenResult_retCode", "1"},
            {"LoginAccessTokenResult_accessToken", "secret-token"},
            {"LoginAccessTokenResult_openid", openid}};
}

// Keeps what a social callback was told, how often and on which thread. The callback holds a
// pointer to this object, so a Heard must stay in place and alive while its callback can still be
// called.
struct Heard {
    int calls = 0;
    SocialRetCode code = SOCIAL_RET_NONE;
    std::string reason;
    std::thread::id thread;
    SocialCallback callback() {
        return [this](SocialRetCode c, std::string r) {
            ++calls;
            code = c;
            reason = std::move(r);
            thread = std::this_thread::get_id();
        };
    }
};

// Starts the social service on a running JVM and drives it from both sides: a test calls
// SocialManager, reads the journal for what reached Java, then plays Java's answer with report().
class SocialJvm : public services_test::ServicesJvmTest {
protected:
    void SetUp() override {
        ServicesJvmTest::SetUp();
        SocialManager::init();
        // What init asked is copied before the journal is cleared, so the tests can compare the
        // journal with exactly their own calls.
        initCalls = JavaSide::journalTexts(kSocial);
        JavaSide::clearJournal();
    }

    // A report from a Java thread, then frames until it has reached the agent.
    void report(const char* method, int type, const JavaValue::Map& map, const std::function<bool()>& reached) {
        // The assertions here leave only this helper, not the test that called it, so the tests
        // still check what they heard afterwards.
        ASSERT_TRUE(JavaSide::callOnJavaThread(kSocial, method, kReport, {JavaValue::integer(type), JavaValue::map(map)}));
        // Joining makes sure the Java thread has finished its report. The callback comes later, on
        // the main thread, so the frames below are still needed.
        EXPECT_EQ(JavaSide::joinJavaThreads(), "");
        ASSERT_TRUE(untilAcrossThreads(reached));
    }
    std::vector<std::string> calls() { return JavaSide::journalTexts(kSocial); }

    std::vector<std::string> initCalls; // what init asked of the Java side
};

// Thirteen lines: the class first, then twelve for its methods in a fixed order. The addresses
// differ from run to run, so only the text before them is compared. The size is asserted first
// because the lines are then read by index.
TEST_F(SocialJvm, InitFindsTheClassCallsItsInitAndLogsEachMethod) {
    EXPECT_EQ(initCalls, std::vector<std::string>{"init()"});
    std::vector<std::string> lines = logged("SocialLog");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0].rfind("jclass_SocialManagerNative = 0x", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("jmethodID_SocialManagerNative_init = 0x", 0), 0u);
    EXPECT_EQ(lines[7].rfind("jmethodID_SocialManagerNative_login_type_2 = 0x", 0), 0u);
    EXPECT_EQ(lines[12].rfind("jmethodID_SocialManagerNative_getUserInfo = 0x", 0), 0u);
}

// Follows a login all the way: the call goes to Java, the report comes back on a Java thread, the
// callback runs on the main thread and the record is stored. The types are 1 for WeChat, 3 for
// Facebook and 4 for MSDK, as the journal texts show.
TEST_F(SocialJvm, LoginOfEachAgentReachesItsCallbackOnTheMainThread) {
    struct Case {
        SocialType type;
        bool loggedInAfter;
    } cases[] = {{SOCIAL_TYPE_WECHAT, true}, {SOCIAL_TYPE_FB, false}, {SOCIAL_TYPE_MSDK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        JavaSide::clearJournal();
        Heard heard;
        SocialManager::login(c.type, heard.callback());
        EXPECT_EQ(calls(), std::vector<std::string>{"login(" + std::to_string(c.type) + ")"});
        // login only passes the request on. Until a report arrives the callback stays pending.
        EXPECT_EQ(heard.calls, 0);
        report("nativeOnLoginResult", c.type, goodLogin("o-" + std::to_string(c.type)), [&] { return heard.calls > 0; });
        // The wait ends at the first call, so the exact count is checked separately.
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.code, SOCIAL_RET_SUCCESS);
        EXPECT_EQ(heard.reason, "welcome");
        EXPECT_EQ(heard.thread, std::this_thread::get_id());

        // The good result is stored: the query does not ask Java.
        JavaSide::clearJournal();
        std::shared_ptr<SocialLoginResult> stored = SocialManager::getLoginResult(c.type);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getRetCode(), SOCIAL_RET_SUCCESS);
        EXPECT_EQ(JavaSide::journal(kSocial, "getLoginResult").size(), 0u);
        // MSDK asks Java (answers false); WeChat judges by its record; Facebook never is.
        EXPECT_EQ(SocialManager::getSocialAgent(c.type)->isLogined(), c.loggedInAfter);
        EXPECT_EQ(JavaSide::journal(kSocial, "isLogined").size(), c.type == SOCIAL_TYPE_MSDK ? 1u : 0u);
    }
    // Each agent keeps its own record. MSDK's openid is "o-" followed by its type 4, so the three
    // logins have not mixed.
    auto msdk = std::dynamic_pointer_cast<MSDKLoginResult>(SocialManager::getLoginResult(SOCIAL_TYPE_MSDK));
    ASSERT_NE(msdk, nullptr);
    EXPECT_EQ(msdk->accessToken.openid, "o-4");
    EXPECT_TRUE(inLog("Java_com_libSocial_SocialManagerNative_nativeOnLoginResult\n"));
    EXPECT_TRUE(inLog("onLoginFinish-Success\n"));
    // The token went through each login above. The two lines found just before show that the log
    // was captured, so its absence here means something.
    EXPECT_FALSE(inLog("secret-token"));
}

// The update goes the same way as a login, but the later queries differ: WeChat and Facebook
// answer from the stored record, while MSDK asks Java again even after a good update.
TEST_F(SocialJvm, UserInformationOfEachAgent) {
    const JavaValue::Map user{{"retCode", "1"}, {"openid", "u-1"}, {"nickname", "Sam"}, {"loginType", "qq"}};
    for (SocialType type : {SOCIAL_TYPE_WECHAT, SOCIAL_TYPE_FB, SOCIAL_TYPE_MSDK}) {
        SCOPED_TRACE(type);
        JavaSide::clearJournal();
        Heard heard;
        SocialManager::updateUserInfo(type, heard.callback());
        EXPECT_EQ(calls(), std::vector<std::string>{"updateUserInfo(" + std::to_string(type) + ")"});
        report("nativeOnUpdateUserInfoFinish", type, user, [&] { return heard.calls > 0; });
        EXPECT_EQ(heard.code, SOCIAL_RET_SUCCESS);
        EXPECT_EQ(heard.thread, std::this_thread::get_id());
    }
    // WeChat and Facebook answer the stored record without asking Java.
    JavaSide::clearJournal();
    EXPECT_EQ(std::dynamic_pointer_cast<WeChatUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_WECHAT))->nickname,
              "Sam");
    EXPECT_EQ(std::dynamic_pointer_cast<FBUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_FB))->openid, "u-1");
    EXPECT_EQ(JavaSide::journal(kSocial, "getUserInfo").size(), 0u);
    // MSDK asks Java on every query.
    JavaSide::answerMap(kSocial, "getUserInfo", {{"retCode", "1"}, {"loginType", "wx"}});
    auto first = std::dynamic_pointer_cast<MSDKUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_MSDK));
    JavaSide::answerMap(kSocial, "getUserInfo", {{"retCode", "1"}, {"loginType", "qq"}});
    auto second = std::dynamic_pointer_cast<MSDKUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_MSDK));
    // Two questions for two queries, although the update above had already given MSDK a good
    // record.
    EXPECT_EQ(JavaSide::journalTexts(kSocial), (std::vector<std::string>{"getUserInfo(4)", "getUserInfo(4)"}));
    // The first record handed out is still whole after the agent replaced it.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->loginType, "wx");
    EXPECT_EQ(second->loginType, "qq");
}

// Logout only passes the request to Java. The WeChat record stays, and since WeChat judges by that
// record, isLogined still answers true after the logout.
TEST_F(SocialJvm, LogoutOfEachAgentKeepsTheStoredRecords) {
    Heard heard;
    SocialManager::login(SOCIAL_TYPE_WECHAT, heard.callback());
    report("nativeOnLoginResult", 1, goodLogin("o-1"), [&] { return heard.calls > 0; });
    JavaSide::clearJournal();
    for (SocialType type : {SOCIAL_TYPE_WECHAT, SOCIAL_TYPE_FB, SOCIAL_TYPE_MSDK}) SocialManager::logout(type);
    EXPECT_EQ(calls(), (std::vector<std::string>{"logout(1)", "logout(3)", "logout(4)"}));
    EXPECT_TRUE(SocialManager::getSocialAgent(SOCIAL_TYPE_WECHAT)->isLogined());
    EXPECT_EQ(SocialManager::getLoginResult(SOCIAL_TYPE_WECHAT)->getRetCode(), SOCIAL_RET_SUCCESS);
    EXPECT_EQ(JavaSide::journal(kSocial, "getLoginResult").size(), 0u);
}

// An agent holds one pending login callback, and a new login overwrites it. The first caller is
// not told that its request was replaced.
TEST_F(SocialJvm, ASecondLoginReplacesThePendingCallback) {
    Heard first;
    Heard second;
    SocialManager::login(SOCIAL_TYPE_FB, first.callback());
    SocialManager::login(SOCIAL_TYPE_FB, second.callback());
    report("nativeOnLoginResult", 3, goodLogin("o"), [&] { return second.calls > 0; });
    // Two more frames give a late call to the first callback time to show up. Without them the
    // zero below would prove little.
    frames(2);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

// The callback hears a failure with its code and reason, but only a good result replaces the
// stored one, so the record from the first login survives.
TEST_F(SocialJvm, AFailedLoginIsHeardButNotStored) {
    Heard good;
    SocialManager::login(SOCIAL_TYPE_WECHAT, good.callback());
    report("nativeOnLoginResult", 1, goodLogin("kept"), [&] { return good.calls > 0; });
    Heard failed;
    SocialManager::login(SOCIAL_TYPE_WECHAT, failed.callback());
    report("nativeOnLoginResult", 1, {{"retCode", "2"}, {"reason", "cancelled"}}, [&] { return failed.calls > 0; });
    EXPECT_EQ(failed.code, 2);
    EXPECT_EQ(failed.reason, "cancelled");
    // The pointer is kept past the next report, to check at the end that the new result went into
    // a new record.
    auto stored = std::dynamic_pointer_cast<WeChatLoginResult>(SocialManager::getLoginResult(SOCIAL_TYPE_WECHAT));
    EXPECT_EQ(stored->accessToken.openid, "kept");
    // A report with no pending callback still stores a good result.
    report("nativeOnLoginResult", 1, goodLogin("later"), [] {
        auto r = std::dynamic_pointer_cast<WeChatLoginResult>(SocialManager::getLoginResult(SOCIAL_TYPE_WECHAT));
        return r->accessToken.openid == "later";
    });
    EXPECT_EQ(stored->accessToken.openid, "kept") << "a record handed out is never changed";
}

// Six calls leave the journal empty: the numbered form for WeChat and Facebook, the publish
// permission for each of the three agents, and type 2, which has no agent. The numbered form
// reaches Java only for MSDK.
TEST_F(SocialJvm, LoginFormsAndTheirRequests) {
    bool called = false;
    auto cb = [&](SocialRetCode, std::string) { called = true; };
    SocialManager::login(SOCIAL_TYPE_WECHAT, 5, cb);
    SocialManager::login(SOCIAL_TYPE_FB, 5, cb);
    for (SocialType type : {SOCIAL_TYPE_WECHAT, SOCIAL_TYPE_FB, SOCIAL_TYPE_MSDK})
        SocialManager::login(type, LOGIN_PERMISSION_PUBLISH, cb);
    SocialManager::login(SocialType(2), cb);
    EXPECT_EQ(calls(), std::vector<std::string>{});
    SocialManager::login(SOCIAL_TYPE_MSDK, 5, cb);
    EXPECT_EQ(calls(), std::vector<std::string>{"login(4, 5)"});
    // The report answers the MSDK login and shows that the numbered form registered its callback
    // too.
    report("nativeOnLoginResult", 4, goodLogin("m"), [&] { return called; });

    JavaSide::clearJournal();
    for (SocialType type : {SOCIAL_TYPE_WECHAT, SOCIAL_TYPE_FB, SOCIAL_TYPE_MSDK}) SocialManager::openApplication(type);
    // Three calls but one request: opening the application does something only for WeChat.
    EXPECT_EQ(calls(), std::vector<std::string>{"openApplication(1)"});
    JavaSide::answerBoolean(kSocial, "isSupportSocialAgent", true);
    EXPECT_TRUE(SocialManager::isSupportSocialAgent(SOCIAL_TYPE_FB));
    EXPECT_EQ(JavaSide::journalTexts(kSocial).back(), "isSupportSocialAgent(3)");
}

TEST_F(SocialJvm, ReportsForNoAgentAndEmptyReports) {
    // No callback or record will change for type 2, so there is nothing to wait for and the
    // condition is true at once. The two frames that follow let any queued work run.
    report("nativeOnLoginResult", 2, goodLogin("x"), [] { return true; });
    frames(2);
    // The native entry's own line is still the last, so no agent logged a finished login after it.
    EXPECT_EQ(logged("SocialLog").back(), "Java_com_libSocial_SocialManagerNative_nativeOnLoginResult\n");

    Heard heard;
    // Set to success beforehand, so that finding SOCIAL_RET_NONE later proves the callback wrote
    // it. An empty map leaves the code at that value and the reason empty.
    heard.code = SOCIAL_RET_SUCCESS;
    SocialManager::updateUserInfo(SOCIAL_TYPE_WECHAT, heard.callback());
    report("nativeOnUpdateUserInfoFinish", 1, {}, [&] { return heard.calls > 0; });
    EXPECT_EQ(heard.code, SOCIAL_RET_NONE);
    EXPECT_EQ(heard.reason, "");
}

TEST_F(SocialJvm, AFailedUpdateKeepsTheEarlierGoodRecord) {
    Heard good;
    SocialManager::updateUserInfo(SOCIAL_TYPE_FB, good.callback());
    report("nativeOnUpdateUserInfoFinish", 3, {{"retCode", "1"}, {"nickname", "First"}}, [&] { return good.calls > 0; });
    Heard failed;
    SocialManager::updateUserInfo(SOCIAL_TYPE_FB, failed.callback());
    // The code "0" is a failure, so the nickname in the same map is not stored. The callback still
    // hears the reason.
    report("nativeOnUpdateUserInfoFinish", 3, {{"retCode", "0"}, {"reason", "offline"}, {"nickname", "Second"}},
           [&] { return failed.calls > 0; });
    EXPECT_EQ(failed.code, SOCIAL_RET_NONE);
    EXPECT_EQ(failed.reason, "offline");
    EXPECT_EQ(std::dynamic_pointer_cast<FBUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_FB))->nickname, "First");

    // A failure made natively reaches the pending callback and stores nothing.
    Heard native;
    SocialManager::updateUserInfo(SOCIAL_TYPE_FB, native.callback());
    // The cast is valid because the agent registered for this type is an FBAgent. The failure
    // method belongs to the agent, not to SocialManager.
    static_cast<FBAgent*>(SocialManager::getSocialAgent(SOCIAL_TYPE_FB))->onUpdateUserInfoFail("no account");
    // No frames are needed here: the call is made directly, on the thread that reports the
    // failure.
    EXPECT_EQ(native.calls, 1);
    EXPECT_EQ(native.reason, "no account");
    EXPECT_EQ(std::dynamic_pointer_cast<FBUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_FB))->nickname, "First");
}

// A null answer gives the caller a fresh record with no code, not a null pointer. That record does
// not count as stored, so the next query asks again. Once a good one is fetched it is kept: three
// queries, two questions.
TEST_F(SocialJvm, QueriesFetchWhenNothingGoodIsStored) {
    JavaSide::answerNull(kSocial, "getLoginResult");
    std::shared_ptr<SocialLoginResult> none = SocialManager::getLoginResult(SOCIAL_TYPE_FB);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getRetCode(), SOCIAL_RET_NONE);
    JavaSide::answerMap(kSocial, "getLoginResult", goodLogin("fetched"));
    auto fetched = std::dynamic_pointer_cast<FBLoginResult>(SocialManager::getLoginResult(SOCIAL_TYPE_FB));
    EXPECT_EQ(fetched->accessToken.openid, "fetched");
    SocialManager::getLoginResult(SOCIAL_TYPE_FB); // now stored: no third question
    EXPECT_EQ(JavaSide::journalTexts(kSocial), (std::vector<std::string>{"getLoginResult(3)", "getLoginResult(3)"}));
    // A Java exception counts as no answer.
    JavaSide::answerThrow(kSocial, "isLogined", "java/lang/IllegalStateException", "no");
    // MSDK is used because its isLogined asks Java. The exception must end in a plain false for
    // the caller.
    EXPECT_FALSE(SocialManager::getSocialAgent(SOCIAL_TYPE_MSDK)->isLogined());
}

TEST_F(SocialJvm, TheAppsSecretsAreNeverLogged) {
    JavaSide::answerMap(kSocial, "getBaseInfo",
                        {{"APP_ID", "app-id"}, {"APP_SECRET", "s3cret-value"}, {"API_KEY", "k3y-value"},
                         {"MCH_ID", "m"}, {"NOTIFYURL", "http://n"}});
    static_cast<WeChatAgent*>(SocialManager::getSocialAgent(SOCIAL_TYPE_WECHAT))->loadBaseInfo();
    static_cast<FBAgent*>(SocialManager::getSocialAgent(SOCIAL_TYPE_FB))->loadBaseInfo();
    static_cast<MSDKAgent*>(SocialManager::getSocialAgent(SOCIAL_TYPE_MSDK))->loadBaseInfo();
    // Shows that the three loads did ask Java. Without this, the missing secrets below could
    // simply mean that nothing was loaded.
    EXPECT_EQ(JavaSide::journalTexts(kSocial),
              (std::vector<std::string>{"getBaseInfo(1)", "getBaseInfo(3)", "getBaseInfo(4)"}));
    EXPECT_FALSE(inLog("s3cret-value"));
    EXPECT_FALSE(inLog("k3y-value"));
}

TEST_F(SocialJvm, TheStandInAnswersWhenAsked) {
    socialStandIn("setAnswering", true);
    Heard login;
    SocialManager::login(SOCIAL_TYPE_FB, login.callback());
    ASSERT_TRUE(untilAcrossThreads([&] { return login.calls > 0; }));
    EXPECT_EQ(login.code, SOCIAL_RET_SUCCESS);
    EXPECT_EQ(login.thread, std::this_thread::get_id());
    auto result = std::dynamic_pointer_cast<FBLoginResult>(SocialManager::getLoginResult(SOCIAL_TYPE_FB));
    EXPECT_EQ(result->accessToken.openid, "player-3");

    Heard user;
    SocialManager::updateUserInfo(SOCIAL_TYPE_MSDK, user.callback());
    ASSERT_TRUE(untilAcrossThreads([&] { return user.calls > 0; }));
    auto info = std::dynamic_pointer_cast<MSDKUserInfo>(SocialManager::getUserInfo(SOCIAL_TYPE_MSDK));
    EXPECT_EQ(info->loginType, "wx");
    EXPECT_EQ(info->nickname, "Sample Player");

    // The login answer is replaced before the request is made. Its code 5 reaches the callback
    // unchanged as a number.
    socialStandIn("setLoginAnswer", JavaValue::Map{{"retCode", "5"}, {"reason", "refused"}});
    Heard refused;
    SocialManager::login(SOCIAL_TYPE_WECHAT, refused.callback());
    ASSERT_TRUE(untilAcrossThreads([&] { return refused.calls > 0; }));
    EXPECT_EQ(refused.code, 5);
    EXPECT_EQ(refused.reason, "refused");
}

} // namespace
