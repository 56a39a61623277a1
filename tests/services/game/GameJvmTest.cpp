// The game's Java calls and share request through the real JVM: the "Extra" pages on each
// channel configuration, the "OffersCall" wrappers from any thread, the share request of a
// level on each share-server reply and social user, and the hooks the library fills.
#include "foundation/Services.h"
#include "services/game/CallHelper.h"
#include "services/game/OffersHeler.h"
#include "services/share/ServiceServers.h"
#include "services/social/SocialManager.h"
#include "tests/services/ServerReplies.h"
#include "tests/services/ServicesJvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using common::CallHelper;
using testing_support::JavaSide;

// Drives the static CallHelper and OffersHeler wrappers and compares, as text, the calls recorded
// for each Java class. The fixture writes the channel file and sets the link hosts, while a
// loopback server gives share requests whatever status and body the test stored last. A test
// therefore prepares first, with channel(), answerShare() or a primed Java answer, then makes the
// call and reads the journal. The server's handler shares that stored reply with the test thread,
// so both sides take the mutex.
const char kExtra[] = "com/google/extra/Extra";
const char kOffers[] = "com/pn/gamedemo/OffersCall";
const char kSocial[] = "com/libSocial/SocialManagerNative";

class GameJvm : public services_test::ServicesJvmTest {
protected:
    void SetUp() override {
        ServicesJvmTest::SetUp();
        kelvo::ServiceServers::setLinkHosts("pages.example.invalid;127.0.0.1");
        kelvo::ServiceServers::setAdServer(server.address());
        kelvo::ServiceServers::setQqShareImage("http://127.0.0.1/qq.jpg");
        // copy_file neither creates parent directories nor, with its default options, replaces an
        // existing file; it throws in both cases. So the directory comes first and base() must not
        // already hold the copy.
        std::filesystem::create_directories(base() + "/assets/strings");
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/strings/chinese_0.xml",
                                   base() + "/assets/strings/chinese_0.xml");
    }

    // The packaged channel configuration, kept as it is (no server copy is asked for).
    void channel(const std::string& pages) const {
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is written before the next call looks for it. The pages go in unescaped and must
        // already be valid XML.
        std::ofstream(base() + "/assets/MMChnl.xml") << "<response><Debug>1</Debug>" << pages << "</response>";
    }
    // Every Extra call, then what reached the Java side.
    std::vector<std::string> extraCalls() {
        CallHelper::openUserAgreement();
        CallHelper::openRank();
        CallHelper::openHeadlineDialog();
        CallHelper::openActivityWeb(1, 2, 3, 4);
        CallHelper::postLevelData(5, 6, 7, 8);
        return JavaSide::journalTexts(kExtra);
    }

    void answerShare(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex);
        _status = status;
        _body = std::move(body);
    }

    // Declared ahead of the server, as are the two reply fields: members are destroyed in reverse
    // order, so the server goes while what its handler uses still exists.
    std::mutex mutex;
    int _status = 200;
    std::string _body;
    // Made before the JVM starts (see ShareJvmTest).
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/AloneShareServlet", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = _status;
            res.set_content(_body, "text/xml");
        });
    }};
};

TEST_F(GameJvm, WithoutChannelPagesOnlyTheAgreementOpens) {
    EXPECT_EQ(extraCalls(), std::vector<std::string>{"openUserAgreement()"});
    EXPECT_FALSE(OffersHeler::openActivityDialog());
}

TEST_F(GameJvm, EveryAllowedPageOpens) {
    channel("<bonus>http://pages.example.invalid/rank</bonus>"
            "<headline>https://pages.example.invalid/news</headline>"
            "<activity>http://pages.example.invalid/act?id=1</activity>");
    EXPECT_EQ(extraCalls(), (std::vector<std::string>{
                                "openUserAgreement()", "openRank(\"http://pages.example.invalid/rank\")",
                                "openHeadlineDialog(\"https://pages.example.invalid/news\")",
                                "openActivityWeb(\"http://pages.example.invalid/act?id=1\", 1, 2, 3, 4)",
                                "postLevelData(5, 6, 7, 8)"}));
    // The result of openActivityDialog() comes from Java, so the answer is primed before the call.
    JavaSide::answerBoolean("com/libKelvo/CoreManagerNative", "openActivity", true);
    EXPECT_TRUE(OffersHeler::openActivityDialog());
    EXPECT_EQ(JavaSide::journalTexts("com/libKelvo/CoreManagerNative").back(),
              "openActivity(\"http://pages.example.invalid/act?id=1\")");
}

TEST_F(GameJvm, ARankPageAloneOpensTheRankAndTakesLevelData) {
    channel("<bonus>http://pages.example.invalid/rank</bonus>");
    EXPECT_EQ(extraCalls(), (std::vector<std::string>{"openUserAgreement()",
                                                      "openRank(\"http://pages.example.invalid/rank\")",
                                                      "postLevelData(5, 6, 7, 8)"}));
}

TEST_F(GameJvm, AnActivityPageAloneOpensTheActivityAndTakesLevelData) {
    channel("<activity>http://pages.example.invalid/act</activity>");
    EXPECT_EQ(extraCalls(), (std::vector<std::string>{"openUserAgreement()",
                                                      "openActivityWeb(\"http://pages.example.invalid/act\", 1, 2, 3, 4)",
                                                      "postLevelData(5, 6, 7, 8)"}));
}

TEST_F(GameJvm, AHeadlineAloneOpensOnlyTheHeadline) {
    channel("<headline>http://pages.example.invalid/news</headline>");
    // Compared with the two tests above, postLevelData is gone: a rank or an activity page lets
    // level data through, a headline does not.
    EXPECT_EQ(extraCalls(), (std::vector<std::string>{"openUserAgreement()",
                                                      "openHeadlineDialog(\"http://pages.example.invalid/news\")"}));
}

TEST_F(GameJvm, PagesOffTheAllowListNeverOpen) {
    channel("<bonus>http://elsewhere.invalid/rank</bonus>"
            "<headline>javascript:alert(1)</headline>"
            "<activity>file:///data/act.html</activity>");
    EXPECT_EQ(extraCalls(), std::vector<std::string>{"openUserAgreement()"});
    EXPECT_FALSE(OffersHeler::openActivityDialog());
    // False could also be Java's own answer, so the empty journal is what shows that the call was
    // never made.
    EXPECT_EQ(JavaSide::journal("com/libKelvo/CoreManagerNative", "openActivity").size(), 0u);
}

TEST_F(GameJvm, OffersCallWrappersFromAnyThread) {
    OffersHeler::openDialogWeb("http://127.0.0.1/d");
    OffersHeler::sendWeiXinMsgToCircle("a", "b", "c");
    // A std::thread starts out unknown to the JVM, so the wrappers have to obtain a JNI
    // environment for it themselves. The null text arrives in Java as an empty string.
    std::thread worker([] {
        OffersHeler::sendWeiXinToFriend("x", nullptr, "z");
        OffersHeler::showAndroidToast("from a worker");
    });
    worker.join();
    EXPECT_EQ(JavaSide::journalTexts(kOffers),
              (std::vector<std::string>{"openDialogWeb(\"http://127.0.0.1/d\")", "sendWeiXinMsgToCircle(\"a\", \"b\", \"c\")",
                                        "sendWeiXinToFriend(\"x\", \"\", \"z\")", "showToast(\"from a worker\")"}));
    // A Java exception in the call is cleared; the game goes on.
    JavaSide::answerThrow(kOffers, "showToast", "java/lang/IllegalStateException", "no window");
    OffersHeler::showAndroidToast("again");
    // With an exception still pending most JNI calls are not allowed, so this further call from
    // the same thread reaching Java is the proof that it was cleared.
    CallHelper::openUserAgreement();
    EXPECT_EQ(JavaSide::journalTexts(kExtra), std::vector<std::string>{"openUserAgreement()"});
}

// A share text with an emoji reaches Java as its characters (the journal shows the VM's
// modified UTF-8 of the surrogate pair).
TEST_F(GameJvm, ShareTextsWithEmojiReachJavaWhole) {
    // The four bytes are U+1F389, in UTF-16 the pair D83C DF89, and each half takes three bytes in
    // modified UTF-8: ED A0 BC and ED BE 89. JNI's NewStringUTF expects that form, not the
    // four-byte one.
    OffersHeler::sendWeiXinToFriend("Level 12 \xF0\x9F\x8E\x89", "", "");
    OffersHeler::showAndroidToast("\xF0\x9F\x98\x80");
    EXPECT_EQ(JavaSide::journalTexts(kOffers),
              (std::vector<std::string>{"sendWeiXinToFriend(\"Level 12 \xED\xA0\xBC\xED\xBE\x89\", \"\", \"\")",
                                        "showToast(\"\xED\xA0\xBD\xED\xB8\x80\")"}));
}

TEST_F(GameJvm, ShareRequestOnEachReply) {
    kelvo::social::SocialManager::init();
    // All but the last case answer 200, so the fallback has to be chosen from the content of the
    // reply too. fromServer tells which set of texts must come out.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool fromServer;
    } cases[] = {
        {"usable", 200, services_test::reply("share-valid.xml"), true},
        {"no link", 200, services_test::reply("share-no-url.xml"), false},
        {"refused", 200, services_test::reply("share-refused.xml"), false},
        {"link off the allow-list", 200, services_test::reply("share-foreign-link.xml"), false},
        {"malformed", 200, services_test::reply("share-malformed.xml"), false},
        {"empty", 200, "", false},
        {"404", 404, services_test::reply("not-found.html"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerShare(c.status, c.body);
        // The log is compared as a whole list below, so lines of the previous case have to go
        // first.
        ndk::LogSink::clear();
        kelvo::share::ShareInfo info;
        EXPECT_TRUE(OffersHeler::getWxShareInfo(info, 3, 1200));
        EXPECT_EQ(info.getSharePlatform(), 4);
        EXPECT_EQ(info.getShareTo(), "1");
        if (c.fromServer) {
            EXPECT_EQ(info.getUrl(), "http://127.0.0.1/share/level");
            EXPECT_EQ(info.getTitle(), "Level cleared");
            EXPECT_EQ(info.getText(), "I cleared the level, can you beat my score?");
            // The log gives the length in place of the text: the sentence above has 43 bytes. A
            // new text in share-valid.xml changes both expectations.
            EXPECT_EQ(logged("OffersHeler"), std::vector<std::string>{"getWxShareInfo:content=<43 bytes>\n"});
            EXPECT_FALSE(inLog("beat my score"));
        } else {
            EXPECT_EQ(info.getUrl(), "https://example.invalid/share");
            EXPECT_EQ(info.getTitle(), "\xE4\xB8\x80\xE8\xB5\xB7\xE6\x9D\xA5\xE6\xB6\x88\xE9\x99\xA4\xE7\xBE\x8E\xE9\xA3\x9F\xE5\x90\xA7");
            EXPECT_NE(info.getText(), "");
            EXPECT_EQ(logged("OffersHeler"), std::vector<std::string>{"getWxShareInfo===null\n"});
        }
        EXPECT_EQ(info.getImageUrl(), "");
    }
    // Here no connection is made at all, and the same fallback link must come out. It stands last
    // because the address stays changed until the next SetUp.
    kelvo::ServiceServers::setAdServer(testing_support::refusedAddress());
    kelvo::share::ShareInfo down;
    OffersHeler::getWxShareInfo(down, 3, 1200);
    EXPECT_EQ(down.getUrl(), "https://example.invalid/share");
}

TEST_F(GameJvm, QqPlayersShareToTheirTargetWithThePicture) {
    kelvo::social::SocialManager::init();
    answerShare(200, services_test::reply("share-valid.xml"));
    JavaSide::answerMap(kSocial, "getUserInfo", {{"retCode", "1"}, {"loginType", "qq"}});
    kelvo::share::ShareInfo qq;
    OffersHeler::getWxShareInfo(qq, 3, 1200);
    EXPECT_EQ(qq.getShareTo(), "10");
    EXPECT_EQ(qq.getImageUrl(), "http://127.0.0.1/qq.jpg");
    EXPECT_EQ(JavaSide::journal(kSocial, "getUserInfo").back().args.at(0).asInt(), 4);

    // A new answer takes effect on the next request, so the user has to be asked for again each
    // time, not remembered.
    JavaSide::answerMap(kSocial, "getUserInfo", {{"retCode", "1"}, {"loginType", "wx"}});
    kelvo::share::ShareInfo wx;
    OffersHeler::getWxShareInfo(wx, 3, 1200);
    EXPECT_EQ(wx.getShareTo(), "1");
    EXPECT_EQ(wx.getParams().count("imageUrl"), 0u);
}

TEST_F(GameJvm, TheShareRequestsCallbackFormDoesNotBlock) {
    kelvo::social::SocialManager::init();
    answerShare(200, services_test::reply("share-valid.xml"));
    bool got = false;
    kelvo::share::ShareInfo info;
    std::thread::id thread;
    // The callback refers to locals, so the test has to stay in this function until it has run.
    // got needs no lock because the callback runs on this same thread, as checked below.
    OffersHeler::getWxShareInfo(5, 900, [&](kelvo::share::ShareInfo i) {
        got = true;
        info = i;
        thread = std::this_thread::get_id();
    });
    EXPECT_FALSE(got);
    ASSERT_TRUE(untilAcrossThreads([&] { return got; }));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(info.getTitle(), "Level cleared");
    EXPECT_EQ(info.getSharePlatform(), 4);
}

TEST_F(GameJvm, TheLibraryFillsTheLanguageHook) {
    // ASSERT, as the value compared next says nothing about the library if the hook was not
    // filled.
    ASSERT_TRUE(Services::get().getCurrentLanguage);
    EXPECT_EQ(Services::get().callGetCurrentLanguage(), 0);
    EXPECT_TRUE(OffersHeler::getLanguage());
}

} // namespace
