// The SDK core with the Java side: device information, the channel request as the server
// receives it, the natives the Java side calls, the start order and the Java-side pages.
#include "core/Base64.h"
#include "core/FileUtils.h"
#include "core/MMChnlManager.h"
#include "core/Preferences.h"
#include "core/ServerSettings.h"
#include "core/SysConfig.h"
#include "core/Thread.h"
#include "core/android/CoreManager.h"
#include "core/android/JNIHelper.h"
#include "core/android/SysConfigAndroid.h"
#include "platform/android/Log.h"
#include "platform/android/SystemProperties.h"
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <dlfcn.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::JavaSide;
using testing_support::LocalFrame;

// Each test sets the answers the Java side will give and writes asset files, then starts the core
// or builds a device information object of its own. It then compares what comes out: getter
// values, the journal of Java calls, the targets the loopback server received and the log text.
// Answers and files have to be in place before the start, because the core reads them while it
// initialises. A network reply comes later, so a test that needs one waits for it with
// untilAcrossThreads.
const char kUtils[] = "com/google/extra/platform/Utils";
const char kCore[] = "com/libKelvo/CoreManagerNative";

// GoogleTest builds a new fixture object for each test, so the folder, the server and its list of
// targets do not carry over. The members are built before SetUp runs, which is why the server's
// address is already known there.
class CoreJvm : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // mkdtemp replaces the six X's in this buffer with a unique suffix, so the pattern must be
        // a writable array and not a string literal.
        char pattern[] = "/tmp/corejvm-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        // The Java side hands out two separate folders: packaged assets are read from "assets",
        // and the settings store works in "data". Both have to exist and be answered before a test
        // touches the core.
        JavaSide::answerContext(_base + "/assets");
        JavaSide::answerString(kCore, "getWritablePath", _base + "/data");
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        // Tasks meant for the main thread are queued on the engine's scheduler. They run when a
        // test lets frames pass, not at the moment they are posted.
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        kelvo::ServerSettings::setChannelServer(server.address());
    }
    void TearDown() override {
        std::filesystem::remove_all(_base);
        JvmTest::TearDown();
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and is
    // complete before the core reads it. Writing the same name again replaces the old text, which
    // the table-driven tests rely on.
    void writeAsset(const std::string& name, const std::string& text) const {
        std::ofstream(_base + "/assets/" + name, std::ios::binary) << text;
    }
    // The folder part must match the getWritablePath answer given in SetUp, or a test would look
    // at a different file from the one the core writes.
    std::string settingsFile() const { return _base + "/data/KelvoPrefs.xml"; }

    // The identity the Java side answers; the IMEI's bytes make base64 write a "+".
    void answerIdentity() {
        // Left side: the Java method asked; right side: its answer. The values differ from one
        // another, so a getter wired to the wrong Java method shows up as a mismatch. A test that
        // needs another value overrides it after this call.
        const std::pair<const char*, const char*> texts[] = {{"get_ext_path", "/ext"},
                                                             {"get_wrt_path", "/wrt"},
                                                             {"get_imsi", "460001234"},
                                                             {"get_imei", "86~~~~"},
                                                             {"get_lsn", "L7"},
                                                             {"macaddress", "02:00:00:aa"},
                                                             {"get_mobile", "1380000"},
                                                             {"get_appid", "A1"},
                                                             {"get_prjid", "P2"},
                                                             {"get_mmid", "C3"},
                                                             {"get_package_name", "pn.x"},
                                                             {"getAppName", "Puzzle"},
                                                             {"get_app_ver", "1.2.3"},
                                                             {"getCountry", "us"},
                                                             {"getAdvertisingId", "ad-id-9"}};
        for (const auto& t : texts) JavaSide::answerString(kUtils, t.first, t.second);
        JavaSide::answerInt(kUtils, "getPayTimes", 4);
        JavaSide::answerBoolean(kUtils, "checkAppInstall", true);
        JavaSide::answerInt(kUtils, "get_net_state", 2);
    }

    // Looks up a static Java method by name and JNI signature and calls it with an argument array
    // in the order of that signature. The returned string is a local reference, so the caller
    // opens a LocalFrame first and must finish with the string before that frame closes.
    jstring callStaticString(const char* cls, const char* method, const char* signature, jvalue* args) {
        jclass c = env()->FindClass(cls);
        jmethodID m = env()->GetStaticMethodID(c, method, signature);
        auto out = static_cast<jstring>(env()->CallStaticObjectMethodA(c, m, args));
        EXPECT_FALSE(testing_support::failOnJavaException(env(), method));
        return out;
    }
    // A null key is passed on as a Java null. A null result becomes the text "<null>", which keeps
    // "no such value" apart from an empty value in the comparisons. The text is copied into a
    // std::string before the frame releases its references.
    std::string nativeGetValue(const char* key) {
        LocalFrame frame(env());
        jvalue arg;
        arg.l = key ? env()->NewStringUTF(key) : nullptr;
        jstring value = callStaticString("com/libKelvo/MmChnlManager", "nativeGetValue",
                                         "(Ljava/lang/String;)Ljava/lang/String;", &arg);
        return value ? testing_support::javaText(env(), value) : "<null>";
    }

    std::string _base;
    // This and the mutex are declared before the server, so they exist when its handler can first
    // run and are destroyed only after the server is gone. The handler runs outside the test's
    // thread, hence the lock around the read.
    std::vector<std::string> replies{"<response><resultCode>0</resultCode><bonus>server</bonus></response>"};
    std::mutex mutex;
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/MmChnl", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(replies.at(0), "text/xml");
        });
    }};
};

// Answers, asset and system properties are all set before the first getInstance call here. The
// values are read once and kept, so an answer changed afterwards would not be seen by the getters.
TEST_F(CoreJvm, DeviceInformationFromTheJavaSide) {
    answerIdentity();
    writeAsset("feedata.xml", "<data><appid>300008</appid></data>");
    ndk::SystemProperties::set("ro.product.model", "DemoPhone 3");
    ndk::SystemProperties::set("ro.build.version.sdk", "28");
    kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
    const std::pair<std::string, std::string> got[] = {
        {sys->getExtPath(), "/ext"},     {sys->getWritablePath(), "/wrt"},
        {sys->getImsi(), "460001234"},   {sys->getImei(), "86~~~~"},
        {sys->getLsn(), "L7"},           {sys->getMacaddress(), "02:00:00:aa"},
        {sys->getMobile(), "1380000"},   {sys->getAppid(), "A1"},
        {sys->getPrjid(), "P2"},         {sys->getMmid(), "C3"},
        {sys->getMmAppid(), "300008"},   {sys->getPackage(), "pn.x"},
        {sys->getAppName(), "Puzzle"},   {sys->getAppVersion(), "1.2.3"},
        {sys->getCountry(), "us"},       {sys->getMoilemodel(), "DemoPhone 3"},
        {sys->getSystemVersion(), "28"}, {sys->getAdvertisingId(), "ad-id-9"}};
    for (const auto& g : got) EXPECT_EQ(g.first, g.second);
    EXPECT_EQ(sys->getPayTimes(), 4);
    EXPECT_EQ(sys->getCountryIndex(), 13); // "us" in small letters is not "US"
    EXPECT_EQ(sys->getNetState(), 2);
    EXPECT_TRUE(sys->get_app_installed("com.tencent.mm"));
    // The package name given to get_app_installed must reach Java unchanged; back() picks the most
    // recent of the recorded calls.
    EXPECT_EQ(JavaSide::journal(kUtils, "checkAppInstall").back().args.at(0).asString(), "com.tencent.mm");
    EXPECT_EQ(JavaSide::journal(kUtils, "get_imei").size(), 1u); // read once
    // The device identifiers do not reach the log.
    std::string log = ndk::LogSink::text();
    for (const char* id : {"86~~~~", "460001234", "02:00:00:aa", "ad-id-9"})
        EXPECT_EQ(log.find(id), std::string::npos) << id;
}

// Every code of the country table and a few that are not in it, each read by a new
// device information from the Java side's answer.
TEST_F(CoreJvm, CountryIndexOfEveryCode) {
    // The indexes are the odd numbers in table order: the entry at position i, counted from 0, has
    // 2*i + 1. So "US" at 0 gives 1, "CN" at 6 gives 13 and "AL" at 51 gives 103. The lookup
    // compares the whole text with its case, so "US " and "USA" do not match "US".
    const std::pair<const char*, int> cases[] = {
        {"US", 1},  {"CA", 3},  {"MX", 5},  {"AU", 7},  {"NZ", 9},   {"JP", 11}, {"CN", 13}, {"SG", 15},
        {"HK", 17}, {"TW", 19}, {"ID", 21}, {"IN", 23}, {"RU", 25},  {"TR", 27}, {"IL", 29}, {"ZA", 31},
        {"SA", 33}, {"AE", 35}, {"GB", 37}, {"DK", 39}, {"SE", 41},  {"CH", 43}, {"NO", 45}, {"LU", 47},
        {"MT", 49}, {"CY", 51}, {"DE", 53}, {"FR", 55}, {"AT", 57},  {"BG", 59}, {"EE", 61}, {"SK", 63},
        {"BE", 65}, {"CZ", 67}, {"LV", 69}, {"LT", 71}, {"NL", 73},  {"ES", 75}, {"IT", 77}, {"SI", 79},
        {"GR", 81}, {"IE", 83}, {"PL", 85}, {"PT", 87}, {"FI", 89},  {"RO", 91}, {"HU", 93}, {"KR", 95},
        {"TH", 97}, {"IS", 99}, {"HR", 101}, {"AL", 103},
        // Not in the table: the index of CN.
        {"us", 13}, {"", 13}, {"ZZ", 13}, {"US ", 13}, {"USA", 13},
    };
    for (const auto& c : cases) {
        JavaSide::answerString(kUtils, "getCountry", c.first);
        kelvo::SysConfigAndroid sys;
        sys.init();
        EXPECT_EQ(sys.getCountry(), c.first);
        EXPECT_EQ(sys.getCountryIndex(), c.second) << "\"" << c.first << "\"";
    }
}

// The elapsed real time is asked of the Java side on every call, and its low 32 bits are
// the answer.
TEST_F(CoreJvm, ElapsedRealtimeIsTheLow32BitsOfEachAnswer) {
    // The result is a signed 32-bit number, so it can be negative or start again from 0.
    // 0x123456789 loses its leading 1 and gives 0x23456789, 0xFFFFFFFF reads as -1, and
    // 0x100000000 gives 0. Callers cannot assume that it keeps growing.
    kelvo::SysConfig* sys = kelvo::SysConfig::getInstance();
    const std::pair<int64_t, int> cases[] = {
        {0, 0},
        {5000, 5000},
        {0x123456789LL, 0x23456789},
        {0xFFFFFFFFLL, -1},
        {0x80000000LL, INT32_MIN},
        {0x100000000LL, 0},
        {-2, -2},
        {INT64_MAX, -1},
    };
    // The journal is not cleared between cases, so its size has to grow by exactly one with each
    // call. A kept value would leave it behind this counter.
    size_t asked = 0;
    for (const auto& c : cases) {
        JavaSide::answerLong(kUtils, "getElapsedRealtime", c.first);
        EXPECT_EQ(sys->get_ElapsedRealtime(), c.second) << c.first;
        EXPECT_EQ(JavaSide::journal(kUtils, "getElapsedRealtime").size(), ++asked);
    }
}

// The app information as JSON: the eight keys in their order, "key" : "value" joined by
// commas, values as they are (a quote in one stays a bare quote); building it sets the pay
// times to 0.
TEST_F(CoreJvm, AppInformationAsJson) {
    struct Case {
        const char* lsn;
        const char* expected;
    } cases[] = {
        {"L7", "{\"lsn\" : \"L7\",\"imsi\" : \"460001234\",\"mobile\" : \"1380000\",\"tesmoPrjId\" : \"P2\","
               "\"tesmoAppId\" : \"A1\",\"mmChannel\" : \"C3\",\"version\" : \"1.2.3\",\"packageName\" : \"pn.x\"}"},
        {"a\"b", "{\"lsn\" : \"a\"b\",\"imsi\" : \"460001234\",\"mobile\" : \"1380000\",\"tesmoPrjId\" : \"P2\","
                 "\"tesmoAppId\" : \"A1\",\"mmChannel\" : \"C3\",\"version\" : \"1.2.3\",\"packageName\" : \"pn.x\"}"},
    };
    // The identity goes first because the loop then replaces only the get_lsn answer; the other
    // way round, "L7" would overwrite the value of the case.
    answerIdentity();
    for (const Case& c : cases) {
        JavaSide::answerString(kUtils, "get_lsn", c.lsn);
        // A new object per case reads the pay times again. The previous one was left at 0 by
        // genAppJsonString, so reusing it would fail the check for 4.
        kelvo::SysConfigAndroid sys;
        sys.init();
        EXPECT_EQ(sys.getPayTimes(), 4);
        EXPECT_EQ(sys.genAppJsonString(), c.expected) << c.lsn;
        EXPECT_EQ(sys.getPayTimes(), 0);
    }
}

// Nothing is prepared here, neither the asset nor the identity. The two absences look different to
// callers: a missing channel file gives the text "null", an unanswered Java string gives an empty
// one.
TEST_F(CoreJvm, MissingFeedataGivesNullChannelAppId) {
    EXPECT_EQ(kelvo::SysConfig::getInstance()->getMmAppid(), "null");
    EXPECT_EQ(kelvo::SysConfig::getInstance()->getImei(), "");
}

// "feedata.xml" as Boost's XML reader reads it: the "appid" under "data", else "null".
TEST_F(CoreJvm, ChannelAppIdFromFeedata) {
    // An element that is present but empty gives "", while a missing element, another root or a
    // parse error gives "null". In the case with the unclosed "appid" the number itself is
    // readable, but the document as a whole fails to parse and the number is dropped. A comment
    // inside the element is skipped.
    const std::pair<const char*, const char*> cases[] = {
        {"<data><appid>300008</appid></data>", "300008"},
        {"<?xml version=\"1.0\"?><data><name>x</name><appid>42</appid></data>", "42"},
        {"<data><appid><!-- set by the store -->300009</appid></data>", "300009"},
        {"<data><appid></appid></data>", ""},
        {"<data><name>no id</name></data>", "null"},
        {"<other><appid>1</appid></other>", "null"},
        {"<data><appid>300008</data>", "null"},
        {"not xml at all", "null"},
    };
    for (const auto& c : cases) {
        writeAsset("feedata.xml", c.first);
        kelvo::SysConfigAndroid sys;
        sys.init();
        EXPECT_EQ(sys.getMmAppid(), c.second) << c.first;
    }
}

// The channel request as the server reads it: one raw "value=" query whose base64 holds the
// identity in the fixed order, "+" unchanged; nothing of it in the log.
TEST_F(CoreJvm, ChannelRequestCarriesTheIdentityInOrder) {
    // No feedata.xml is written, which is why the decoded request holds "mmappid=null". The 4 of
    // "cyclepays" and the 1 of "wx" come from the getPayTimes and checkAppInstall answers.
    answerIdentity();
    ndk::LogSink::clear();
    kelvo::CoreManager::init();
    // The request is sent in the background, so the test waits for it to arrive before reading the
    // target. With ASSERT, a request that never comes ends the test here instead of failing on an
    // empty list below.
    ASSERT_TRUE(untilAcrossThreads([&] { return server.targets().size() == 1; }));
    std::string target = server.targets().at(0);
    const std::string prefix = "/MmChnl?value=";
    ASSERT_EQ(target.compare(0, prefix.size(), prefix), 0) << target;
    std::string encoded = target.substr(prefix.size());
    // The "+" comes from the IMEI: its first "~" is byte 45 of the text, the start of a group of
    // three. "~~~" is 0x7E7E7E, which splits into 31, 39, 57 and 62 and is written "fn5+".
    // Changing the length of a field in front of it can move the group and lose the "+".
    EXPECT_NE(encoded.find('+'), std::string::npos) << encoded;
    EXPECT_EQ(kelvo::base64_decode(encoded), "pid=P2&lsn=L7&imsi=460001234&chlid=C3&imei=86~~~~&appid=A1&"
                                             "mmappid=null&cyclepays=4&wx=1&adid=ad-id-9");
    // Waits until the reply has been parsed and stored. The log check below would otherwise run
    // before the code that handles the reply had a chance to write anything.
    ASSERT_TRUE(untilAcrossThreads(
        [&] { return kelvo::MMChnlManager::getInstance()->getMMChnl()->bonus == "server"; }));
    // Two more frames let tasks that are still queued run, so that their log lines are included in
    // the text checked next.
    frames(2);
    std::string log = ndk::LogSink::text();
    for (const char* secret : {"86~~~~", "460001234", "ad-id-9", encoded.c_str(), "<bonus>"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
}

TEST_F(CoreJvm, NativeGetValueCalledFromJava) {
    // The spaces around the address are trimmed before it is handed out. The later lookup of "api"
    // shows that a key must match in full, as a mere beginning of "apiGet" finds nothing.
    writeAsset("MMChnl.xml", "<response><Debug>1</Debug><apiGet> http://127.0.0.1/ad </apiGet></response>");
    kelvo::CoreManager::init();
    EXPECT_EQ(nativeGetValue("apiGet"), "http://127.0.0.1/ad");
    EXPECT_EQ(nativeGetValue("api"), "<null>");
    EXPECT_EQ(nativeGetValue(nullptr), "<null>");
}

TEST_F(CoreJvm, GenerateSignCalledFromJava) {
    // The salt has to be set before the call, since it is part of the digest: MD5 of "abc"
    // followed by the hex MD5 of "712345678", the number in decimal with the salt behind it. The
    // log must not show the salt.
    kelvo::ServerSettings::setSignSalt("12345678");
    LocalFrame frame(env());
    jvalue args[2];
    args[0].l = env()->NewStringUTF("abc");
    args[1].i = 7;
    jstring sign = callStaticString(kUtils, "generateSign", "(Ljava/lang/String;I)Ljava/lang/String;", args);
    EXPECT_EQ(testing_support::javaText(env(), sign), "ecaa083011ac128c9adfde83b44fd202");
    EXPECT_EQ(ndk::LogSink::text().find("12345678"), std::string::npos);
}

// The start in its order, seen on the Java side: the device information is read, then the
// channel configuration loads its local copy (the settings store asks for its folder) and
// builds its request.
TEST_F(CoreJvm, InitRunsItsStepsInOrder) {
    answerIdentity();
    JavaSide::clearJournal();
    // The function is looked up by its plain C name, as a caller outside C++ would find it. dlsym
    // returns null if the symbol is renamed, mangled or not exported, which the next line catches.
    auto init = reinterpret_cast<bool (*)()>(dlsym(RTLD_DEFAULT, "kelvo_CoreManager_init"));
    ASSERT_NE(init, nullptr);
    EXPECT_FALSE(init()) << "no packaged file and no saved reply: no local copy";
    std::vector<std::string> order;
    for (const auto& call : JavaSide::journal()) order.push_back(call.className + "." + call.method);
    // Gives the position of the first call with this name; later repeats do not matter. A name
    // that never occurs is reported here and yields the end position.
    auto first = [&](const std::string& name) {
        auto it = std::find(order.begin(), order.end(), name);
        EXPECT_NE(it, order.end()) << name;
        return it - order.begin();
    };
    std::string utils = kUtils;
    const std::string steps[] = {utils + ".get_ext_path", utils + ".getCountry",
                                 std::string(kCore) + ".getWritablePath", utils + ".checkAppInstall",
                                 utils + ".getAdvertisingId"};
    // Compares neighbours only, which is enough to fix the order of the whole chain. Other Java
    // calls may come in between without failing the test.
    for (size_t i = 1; i < std::size(steps); i++) EXPECT_LT(first(steps[i - 1]), first(steps[i])) << steps[i];
    // The file service was made with its Android half: the assets are its search path.
    EXPECT_EQ(kelvo::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"assets/"});
}

// The start answers whether the channel configuration's local copy loaded.
TEST_F(CoreJvm, InitAnswersWhetherTheLocalCopyLoaded) {
    writeAsset("MMChnl.xml", "<response><Debug>1</Debug><bonus>packaged</bonus></response>");
    EXPECT_TRUE(kelvo_CoreManager_init());
    EXPECT_EQ(kelvo::MMChnlManager::getInstance()->getMMChnl()->bonus, "packaged");
    EXPECT_EQ(server.targets().size(), 0u); // "Debug" 1: no request
}

TEST_F(CoreJvm, ActivityPageOnlyWithAnAddress) {
    // The address stands between line breaks and spaces, as hand-edited XML often has it. Java
    // must receive the trimmed form, and open passes back Java's own true.
    writeAsset("MMChnl.xml",
               "<response><Debug>1</Debug><activity>\n http://a.test/p \n</activity></response>");
    JavaSide::answerBoolean(kCore, "openActivity", true);
    kelvo::CoreManager::init();
    EXPECT_EQ(kelvo::activity::getUrl(), "http://a.test/p");
    EXPECT_TRUE(kelvo::activity::open());
    EXPECT_EQ(JavaSide::journalTexts(kCore).back(), "openActivity(\"http://a.test/p\")");
}

TEST_F(CoreJvm, ActivityWithoutAddressCallsNothing) {
    writeAsset("MMChnl.xml", "<response><Debug>1</Debug></response>");
    kelvo::CoreManager::init();
    // Initialising calls the Java side itself, so the journal is emptied to leave only what open
    // does.
    JavaSide::clearJournal();
    EXPECT_FALSE(kelvo::activity::open());
    EXPECT_TRUE(JavaSide::journal(kCore, "openActivity").empty());
}

TEST_F(CoreJvm, BrowserPagesAndExit) {
    // Empty addresses must stop before Java is reached, so the journal starts empty and has to
    // stay so after the three calls. The later comparison covers the whole list, so an additional
    // or reordered call fails it too.
    JavaSide::clearJournal();
    kelvo::browser::open("");
    kelvo::browser::openInnerWeb("");
    kelvo::browser::openDialogWeb("", "t");
    EXPECT_TRUE(JavaSide::journal(kCore).empty());
    kelvo::browser::open("http://b.test/1");
    kelvo::browser::openDialogWeb("http://b.test/2", "title");
    kelvo::browser::openInnerWeb("http://b.test/3");
    EXPECT_EQ(JavaSide::journalTexts(kCore),
              (std::vector<std::string>{"openUrl(\"http://b.test/1\")",
                                        "openDialogUrl(\"http://b.test/2\", \"title\")",
                                        "openInnerUrl(\"http://b.test/3\")"}));
    kelvo::CoreManager::onExit();
    EXPECT_EQ(JavaSide::journalTexts("com/libKelvo/KelvoLoaderNative"), std::vector<std::string>{"onExit()"});
}

// Opening the agreement and accepting it are separate steps: a true answer from open says nothing
// about acceptance, and only accept sets the flag.
TEST_F(CoreJvm, UserAgreementAnswerAndAcceptedFlag) {
    JavaSide::answerBoolean(kCore, "openUserAgreement", true);
    EXPECT_TRUE(kelvo::UserAgreement::open());
    EXPECT_FALSE(kelvo::UserAgreement::isAccepted());
    kelvo::UserAgreement::accept();
    EXPECT_TRUE(kelvo::UserAgreement::isAccepted());
    // A second store on the same file knows nothing of the first one's memory. With false as the
    // default, a true can only come from disk, so accept must have saved the flag by the time it
    // returns.
    kelvo::Preferences restarted(settingsFile()); // as the next start reads it
    restarted.init();
    EXPECT_TRUE(restarted.getValue<bool>("UserAgreementAccept", false));
}

} // namespace
