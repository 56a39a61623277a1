// The ad service with the real JVM and the stand-in ad class: the start (bindings made once,
// the Java "init" and the plugins on every start), the maps each platform call sends, the
// "Tesmo" back end, the request the ad server receives, the natives called from Java
// threads, the manual check every 3 s, and a rewarded video played end to end by the Java
// side's answering mode, rewarded on the main thread.
#include "core/Base64.h"
#include "core/Preferences.h"
#include "core/Thread.h"
#include "core/Worker.h"
#include "core/android/JNIHelper.h"
#include "core/zp/IPackage.h"
#include "platform/android/Log.h"
#include "services/ad/ADManager.h"
#include "services/ad/ADServerSettings.h"
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace kelvo::ad;
using testing_support::JavaCall;
using testing_support::JavaSide;
using testing_support::JavaValue;

// Drives the ad manager through JNI against a Java side that journals its calls: a test acts in
// C++, then reads back which methods were called with which arguments. The fixture gives each test
// its own directory with assets and data, and files that ADManager::init() reads must be written
// before it. Calls in the other direction go through onJavaThread(), which joins the thread; work
// handed to the main thread is then waited for with untilAcrossThreads(). What the check worker or
// the server's handlers touch sits in shared structs with a mutex each.
const char kAd[] = "com/libAD/ADManagerNative";
const char kCore[] = "com/libKelvo/CoreManagerNative";
const char kUtils[] = "com/google/extra/platform/Utils";

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows up only
// as a failed comparison later. Binary mode keeps plugin bytes and line ends as they are on disk.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Reads the project's own data, not the test's temporary assets; copySample() carries these files
// over.
std::string sample(const std::string& name) {
    return readFile(std::string(GAME_DATA_DIR) + "/assets/" + name);
}

class AdJvm : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        mainThread = std::this_thread::get_id();
        // mkdtemp writes the chosen name over the X's in the buffer itself, so the pattern must be
        // a writable array and not a literal.
        char pattern[] = "/tmp/adjvm-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        JavaSide::answerContext(_base + "/assets");
        JavaSide::answerString(kCore, "getWritablePath", _base + "/data");
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        // Sends main-thread requests to the engine's scheduler, so a task posted from a Java or
        // worker thread runs when the test pumps frames. The "main" or "other" recorded by the
        // callbacks depends on this.
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        // Lets the loopback ad server pass the host check. The back-end test sets its own list for
        // each case.
        ADServerSettings::setAllowedHosts({"127.0.0.1"});
        ndk::LogSink::clear();
    }
    void TearDown() override {
        // Comes first: a worker parked in the ticked sleeper is woken only by a tick or by this
        // release, and no more ticks will come.
        releaseTicks();
        kelvo::Worker::setSleeper(nullptr);
        ADManagerImpl::setRandomSource(nullptr);
        std::filesystem::remove_all(_base);
        JvmTest::TearDown();
    }

    static ADManagerImpl* manager() { return ADManagerImpl::getInstance(); }

    // The name may hold folders, such as "plugins/one.bin", so the parent is made first. The
    // stream is a temporary and closes at the end of its statement, so the bytes are on disk when
    // this returns.
    void writeAsset(const std::string& name, const std::string& bytes) const {
        std::filesystem::path path = _base + "/assets/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void copySample() const {
        for (const char* name :
             {"ConfigAD.xml", "ConfigKelvo.xml", "plugins/list.txt", "plugins/alpha.plugin", "plugins/beta.plugin"})
            writeAsset(name, sample(name));
    }

    static std::vector<std::string> logged(const std::string& tag) {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries()) {
            if (e.tag != tag) continue;
            std::string text = e.text;
            // Cuts one trailing newline at most, so expected lines can be written without it.
            if (!text.empty() && text.back() == '\n') text.pop_back();
            out.push_back(text);
        }
        return out;
    }
    // Compares whole lines, not parts of them; each match adds 1 through the bool.
    static int countLogged(const std::string& tag, const std::string& text) {
        int n = 0;
        for (const std::string& line : logged(tag)) n += line == text;
        return n;
    }
    // Gives the first argument of each journaled call, in journal order. It works only for methods
    // whose first argument is a map; at(0) throws if a call had no arguments.
    static std::vector<JavaValue::Map> mapsSent(const std::string& method) {
        std::vector<JavaValue::Map> out;
        for (const JavaCall& call : JavaSide::journal(kAd, method)) out.push_back(call.args.at(0).asMap());
        return out;
    }
    // Returns the first item with this agent and type, or null. Items come from the adopted
    // configuration, so call it after init() and check the result before using it.
    static std::shared_ptr<ADSourceItem> itemOf(const std::string& agent, const std::string& type) {
        for (const auto& item : manager()->getSourceItems())
            if (item->source->agent == agent && item->type() == type) return item;
        return nullptr;
    }

    // The stand-in's answering mode (standin.AdAnswers).
    void answers(const char* method, const char* signature, jvalue* args) {
        jclass cls = env()->FindClass("standin/AdAnswers");
        // ASSERT_ returns from the function it stands in, which is why this helper is void. A
        // failed lookup ends the helper, but the test that called it goes on.
        ASSERT_NE(cls, nullptr);
        jmethodID m = env()->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(m, nullptr);
        env()->CallStaticVoidMethodA(cls, m, args);
        EXPECT_FALSE(testing_support::failOnJavaException(env(), method));
        env()->DeleteLocalRef(cls);
    }
    void enableAnswers() {
        jvalue on;
        on.z = JNI_TRUE;
        answers("enable", "(Z)V", &on);
    }
    void answerResult(const char* agent, const char* type, int code) {
        testing_support::LocalFrame frame(env());
        // The values must follow the order of the signature below: two strings, then an int. A
        // jvalue is an untyped union, so a swapped pair would not be caught at compile time.
        jvalue args[3];
        args[0].l = env()->NewStringUTF(agent);
        args[1].l = env()->NewStringUTF(type);
        args[2].i = code;
        answers("setResult", "(Ljava/lang/String;Ljava/lang/String;I)V", args);
    }
    // A native of the ad class called on a new Java thread, waited for.
    void onJavaThread(const char* method, const char* signature, const std::vector<JavaValue>& args) {
        ASSERT_TRUE(JavaSide::callOnJavaThread(kAd, method, signature, args));
        // Once the thread is joined, whatever the native did directly can be checked at once.
        // Tasks it posted to the main thread may still be waiting and need pumping.
        EXPECT_EQ(JavaSide::joinJavaThreads(), "");
    }

    // The manual check's waits, one sweep per tick the test gives.
    struct Ticks {
        std::mutex mutex;
        std::condition_variable changed;
        // Waits that may still end: tick() adds one, and the wait it lets through takes it away
        // again.
        int allowed = 0;
        int entered = 0; // waits begun
        // Once set it stays set, and later waits end at once without using up a tick.
        bool released = false;
    };
    // The sleeper keeps its own reference, so a worker still inside a wait has a valid mutex and
    // condition after the fixture is gone.
    std::shared_ptr<Ticks> ticks = std::make_shared<Ticks>();
    void tickedWaits() {
        // The duration asked for is ignored; only ticks decide when a wait ends. Install this
        // before the worker starts waiting, or its first wait is a real one.
        kelvo::Worker::setSleeper([t = ticks](std::chrono::nanoseconds) {
            std::unique_lock<std::mutex> lock(t->mutex);
            // Counted before blocking, so tick() can tell that a wait has begun and the sweep
            // before it is over.
            t->entered++;
            t->changed.notify_all();
            // The condition is checked before sleeping too, so a tick given before the wait began
            // is not lost.
            t->changed.wait(lock, [&] { return t->allowed > 0 || t->released; });
            if (t->allowed > 0) t->allowed--;
        });
    }
    // Lets one wait end and returns once the sweep after it is done (the next wait began).
    bool tick() {
        std::unique_lock<std::mutex> lock(ticks->mutex);
        if (!ticks->changed.wait_for(lock, std::chrono::seconds(10), [&] { return ticks->entered > 0; })) return false;
        // With one wait begun, entered is 1 and next is 2. allowed goes to 1, the worker wakes and
        // takes it back to 0, sweeps, and begins its second wait; entered is then 2 and tick()
        // returns true. The lock is held from the read to the notification, so no wait can slip in
        // between. If nothing happens for 10 s the result is false, and the test fails instead of
        // hanging.
        const int next = ticks->entered + 1;
        ticks->allowed++;
        ticks->changed.notify_all();
        return ticks->changed.wait_for(lock, std::chrono::seconds(10), [&] { return ticks->entered >= next; });
    }
    void releaseTicks() {
        std::lock_guard<std::mutex> lock(ticks->mutex);
        ticks->released = true;
        ticks->changed.notify_all();
    }

    // The ad server. Made with the fixture, before the JVM exists: the server sets SIGPIPE
    // aside, which the JVM must see before it installs its own handlers.
    struct Received {
        std::mutex mutex;
        std::vector<std::string> bodies;
    };
    // Must stay declared above adServer: members are initialized in declaration order, and the
    // server's handler copies this pointer while it is being built.
    std::shared_ptr<Received> received = std::make_shared<Received>();
    std::vector<std::string> bodies() {
        // The copy is made under the lock, so the caller can read it while a handler adds another
        // body.
        std::lock_guard<std::mutex> lock(received->mutex);
        return received->bodies;
    }
    testing_support::HttpServer adServer{[r = received](httplib::Server& s) {
        s.Post("/a/config", [r](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(r->mutex);
            r->bodies.push_back(req.body);
            res.set_content("<root/>", "text/xml");
        });
    }};

    // Taken in SetUp() on the thread that runs the test; callbacks compare their own thread with
    // it.
    std::thread::id mainThread;
    std::string _base;
};

TEST_F(AdJvm, EveryStartHandsPluginsAndCallsJavaInitButBindsOnce) {
    copySample();
    ADServerSettings::setTesmoHost("ads.example.test");
    ADManager::init();
    // The second start separates what is repeated from what is done once: the Java "init" and the
    // plugins double below, while the bindings and the loads do not.
    ADManager::init();
    EXPECT_EQ(JavaSide::journal(kAd, "init").size(), 2u);
    std::vector<JavaCall> plugins = JavaSide::journal(kAd, "copyAndInstall");
    // Two starts times two listed files make four calls. Indices 0 and 2 are alpha, 1 and 3 are
    // beta, which also checks that the list's order is kept on each start.
    ASSERT_EQ(plugins.size(), 4u);
    for (size_t i = 0; i < plugins.size(); ++i) {
        const std::string name = i % 2 == 0 ? "alpha.plugin" : "beta.plugin";
        EXPECT_EQ(plugins[i].args.at(0).asString(), name);
        const std::string bytes = sample("plugins/" + name);
        EXPECT_EQ(plugins[i].args.at(1).asBytes(), JavaValue::Bytes(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(countLogged("ADLog", "===>loadPlugins:fileName.size=2"), 2);
    EXPECT_EQ(countLogged("ADLog", "ADManagerNative.init()V found"), 1);
    EXPECT_EQ(countLogged("ADLog", "ADManagerNative.getScreenSize()Ljava/util/HashMap; found"), 1);
    EXPECT_EQ(countLogged("ADLog", "ADConfig Use Local Default"), 1);

    // The initial loads, once: every source set up, then its first items.
    std::vector<JavaValue::Map> sources = mapsSent("loadAdSource");
    // Two sources and still two maps after two starts. Only the Tesmo map carries "ApiUrl", built
    // here from the host set at the top of the test.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], (JavaValue::Map{{"agent", "Tesmo"},
                                          {"appid", "tesmo-app-0001"},
                                          {"appkey", "tesmo-key-0001"},
                                          {"ApiUrl", "http://ads.example.test:5998/a/adb.jsp"}}));
    EXPECT_EQ(sources[1], (JavaValue::Map{{"agent", "Beacon"}, {"appid", "beacon-app-0002"}, {"appkey", "beacon-key-0002"}}));
    std::vector<JavaValue::Map> loads = mapsSent("loadAd");
    ASSERT_EQ(loads.size(), 7u);
    for (const auto& map : loads) EXPECT_EQ(map.at("status"), "1");
    auto banner = itemOf("Tesmo", "banner");
    ASSERT_TRUE(banner);
    // Ids are given at run time and the order of the loads is not checked, so the banner's map is
    // searched for by id. The flag keeps the test from passing when no map matches.
    bool sentBanner = false;
    for (const auto& map : loads) {
        if (map.at("id") != std::to_string(banner->id)) continue;
        sentBanner = true;
        EXPECT_EQ(map, (JavaValue::Map{{"agent", "Tesmo"}, {"type", "banner"}, {"code", "tesmo-banner-1"},
                                      {"gravity", "bottom"}, {"refresh", "30"}, {"id", map.at("id")}, {"status", "1"}}));
    }
    EXPECT_TRUE(sentBanner);
}

TEST_F(AdJvm, PluginListReadAsWrittenAndThePackageFirst) {
    // Three characters over the 127 that are kept. The rest of the line must not turn up as a
    // plugin of its own.
    const std::string longName(130, 'n');
    // Covers the list's odd lines: a "\r\n" end, a blank line, an overlong name, a name without a
    // file, and a last line with no line end. The first, the overlong one and the missing one give
    // three calls; the blank line and "tail.bin" give none.
    writeAsset("plugins/list.txt", "one.bin\r\n\r\n" + longName + "\nmissing.bin\ntail.bin");
    writeAsset("plugins/one.bin", "from the assets");
    // The length is passed because the data starts with a zero byte; built from the plain literal,
    // the string would be empty.
    writeAsset("plugins/" + longName.substr(0, 127), std::string("\x00\x01\x02", 3));
    writeAsset("plugins/tail.bin", "never listed");
    // "res/plugins.zpk" holds its own copy of one.bin, read before the assets.
    const std::string packaged = _base + "/one.bin";
    // Kept outside the assets, and with different text from the asset of the same name, so the
    // bytes Java receives tell which copy was read.
    std::ofstream(packaged, std::ios::binary) << "from the package";
    std::filesystem::create_directories(_base + "/assets/res");
    {
        auto pkg = zp::create((_base + "/assets/res/plugins.zpk").c_str(), 4096, 0);
        ASSERT_TRUE(pkg);
        ASSERT_TRUE(pkg->addFile("plugins/one.bin", packaged.c_str(), 16, 0));
        // Flushed, and the handle dropped with the block, before init() reads the package.
        pkg->flush();
    }
    ADManager::init();
    std::vector<JavaCall> plugins = JavaSide::journal(kAd, "copyAndInstall");
    ASSERT_EQ(plugins.size(), 3u);
    EXPECT_EQ(plugins[0].args.at(0).asString(), "one.bin");
    const std::string fromPackage = "from the package";
    EXPECT_EQ(plugins[0].args.at(1).asBytes(), JavaValue::Bytes(fromPackage.begin(), fromPackage.end()));
    EXPECT_EQ(plugins[1].args.at(0).asString(), longName.substr(0, 127));
    EXPECT_EQ(plugins[1].args.at(1).asBytes(), (JavaValue::Bytes{0, 1, 2}));
    EXPECT_EQ(plugins[2].args.at(0).asString(), "missing.bin");
    // A listed file that cannot be found is still handed to Java, with no bytes, rather than left
    // out.
    EXPECT_TRUE(plugins[2].args.at(1).asBytes().empty());
    EXPECT_EQ(countLogged("ADLog", "plugin:filename=missing.bin,byteSize=0"), 1);
    EXPECT_FALSE(manager()->isConfigAdopted()); // no ConfigAD.xml: nothing to load
}

TEST_F(AdJvm, TesmoBackEndFromTheChannelConfigurationOnlyOnTheAllowList) {
    writeAsset("MMChnl.xml", "<response><api>http://127.0.0.1:7001/a/adb.jsp</api></response>");
    ADManager::init(); // binds the Java side
    struct Case {
        const char* agent;
        std::vector<std::string> allowed;
        const char* apiUrl; // "" for none
    };
    // The agent's name is compared without regard to case but as a whole, so "TESMO" gets an
    // address and "Tesmos" does not. A refused host falls back to the default address on port
    // 5998; it does not drop "ApiUrl".
    const Case cases[] = {
        {"Tesmo", {"127.0.0.1"}, "http://127.0.0.1:7001/a/adb.jsp"},
        {"tesmo", {"127.0.0.1"}, "http://127.0.0.1:7001/a/adb.jsp"},
        {"TESMO", {"ads.example.test"}, "http://127.0.0.1:5998/a/adb.jsp"}, // refused: the default
        {"Tesmos", {"127.0.0.1"}, ""},
        {"Beacon", {"127.0.0.1"}, ""},
    };
    for (const Case& c : cases) {
        ADServerSettings::setAllowedHosts(c.allowed);
        // Drops what earlier cases sent, so exactly one map is expected for each.
        JavaSide::clearJournal();
        ADSource source(c.agent, "app", "key");
        manager()->loadAdSourceOnPlatform(&source);
        std::vector<JavaValue::Map> sent = mapsSent("loadAdSource");
        ASSERT_EQ(sent.size(), 1u) << c.agent;
        auto url = sent[0].find("ApiUrl");
        // A missing key is read as "", so the table can state "no address" without a second field.
        EXPECT_EQ(url == sent[0].end() ? "" : url->second, c.apiUrl) << c.agent;
        EXPECT_EQ(sent[0].at("agent"), c.agent);
    }
}

TEST_F(AdJvm, PlatformCallsSendTheItemOnlyInTheirStatus) {
    ADManager::init();
    auto source = std::make_shared<ADSource>("Tesmo", "app", "key");
    auto placement = std::make_shared<ADSource::placement>();
    placement->type = "plaque";
    placement->code = "p1";
    placement->setValue("width", "50");
    source->insertPlacement(placement);
    auto item = std::make_shared<ADSourceItem>(source, placement);
    struct Case {
        int status;
        const char* method;
        bool sent;
    };
    // loadAd goes out in status 1, openAd in 6 and closeAd in 8, each paired with a status that
    // must send nothing. checkAd is sent in both statuses tried, 0 and 9.
    const Case cases[] = {{1, "loadAd", true},  {3, "loadAd", false},  {6, "openAd", true}, {7, "openAd", false},
                          {8, "closeAd", true}, {7, "closeAd", false}, {0, "checkAd", true}, {9, "checkAd", true}};
    for (const Case& c : cases) {
        JavaSide::clearJournal();
        // The field is written directly and not through setStatus(), so only the platform call
        // under test reacts to it.
        item->status = c.status;
        const std::string method = c.method;
        if (method == "loadAd") manager()->loadAdOnPlatform(item.get());
        if (method == "openAd") manager()->openAdOnPlatform(item.get(), 3, 320, -1, 10, 20);
        if (method == "closeAd") manager()->closeAdOnPlatform(item.get());
        if (method == "checkAd") manager()->checkAdOnPlatform(item.get());
        EXPECT_EQ(JavaSide::journal(kAd, method).size(), c.sent ? 1u : 0u) << method << " " << c.status;
    }
    item->status = 6;
    JavaSide::clearJournal();
    // The placement already has "width" 50 and that value stays in the map: the 320 passed here
    // does not replace it. The placement has no height, x or y, so -1, 10 and 20 come from the
    // arguments.
    manager()->openAdOnPlatform(item.get(), 3, 320, -1, 10, 20);
    EXPECT_EQ(mapsSent("openAd").at(0), (JavaValue::Map{{"type", "plaque"}, {"code", "p1"}, {"width", "50"},
                                                         {"agent", "Tesmo"}, {"id", std::to_string(item->id)},
                                                         {"status", "6"}, {"openParam", "3"}, {"height", "-1"},
                                                         {"x", "10"}, {"y", "20"}}));
}

TEST_F(AdJvm, ScreenSizePropertiesAndAJavaExceptionThatNeverEscapes) {
    EXPECT_EQ(ADManager::getScreenSize(), engine::Size(640, 1136)); // not bound yet
    ADManager::init();
    JavaSide::answerMap(kAd, "getScreenSize", {{"width", "720"}, {"height", "1280.5"}});
    EXPECT_EQ(ADManager::getScreenSize(), engine::Size(720, 1280.5f));
    // With the height missing, the whole default size is used; the 720 that did arrive is not
    // mixed with a default height.
    JavaSide::answerMap(kAd, "getScreenSize", {{"width", "720"}});
    EXPECT_EQ(ADManager::getScreenSize(), engine::Size(640, 1136));
    JavaSide::answerNull(kAd, "getScreenSize");
    EXPECT_EQ(ADManager::getScreenSize(), engine::Size(640, 1136));
    ADManager::setBannerType(2);
    std::vector<JavaCall> properties = JavaSide::journal(kAd, "setProperty");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].text, "setProperty(\"BannerType\", \"2\")");
    // The Java side throws out of the next call. The exception must be gone when setBannerType()
    // returns, since a pending one would upset later JNI calls, and the new type must still be
    // kept on the C++ side.
    JavaSide::answerThrow(kAd, "setProperty", "java/lang/IllegalStateException", "no");
    ADManager::setBannerType(1);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(ADManager::getBannerType(), 1);
}

TEST_F(AdJvm, AdServerReceivesTheIdentityTheAgentsAndThePositions) {
    copySample();
    // The source of "mmappid" in the request below; the other identity values come from the Java
    // answers.
    writeAsset("feedata.xml", "<data><appid>300008</appid></data>");
    for (const auto& answer : std::vector<std::pair<const char*, const char*>>{
             {"get_imsi", "460001234"}, {"get_imei", "86~~~~"}, {"get_lsn", "L7"}, {"get_appid", "A1"},
             {"get_prjid", "P2"}, {"get_mmid", "C3"}})
        JavaSide::answerString(kUtils, answer.first, answer.second);
    JavaSide::answerString(kAd, "getSupportAgents", "Tesmo,Beacon");
    ADManager::init();
    manager()->setApiGet(adServer.url("/a/config"));
    // The request is made off the test's thread, so its arrival has to be waited for.
    ASSERT_TRUE(untilAcrossThreads([&] { return !bodies().empty(); }));
    EXPECT_EQ(kelvo::base64_decode(bodies().at(0)),
              "appid=A1&pid=P2&lsn=L7&imei=86~~~~&imsi=460001234&child=C3&mmappid=300008&adagents=Tesmo,Beacon"
              "&adnames=banner,splash_banner,home_push,home,rotary,rotary_close,pause,level_win,level_fail,"
              "game_awaken,before_item,gift_mfzs,level_win_double,level_fail_mfzs,home_mfzs,rotary_mfzs");
    // The device identity goes into the request but into no log line, whatever the tag.
    for (const ndk::LogEntry& e : ndk::LogSink::entries()) EXPECT_EQ(e.text.find("86~~~~"), std::string::npos);
}

TEST_F(AdJvm, NativesCalledFromJavaThreads) {
    copySample();
    ADManager::init();
    auto video = itemOf("Tesmo", "video");
    ASSERT_TRUE(video);
    // Needs no lock: both callbacks are expected on the main thread, the one that reads it.
    std::vector<std::string> heard;
    ADManager::addAdPositionListener("level_fail_mfzs", [&](AdPositionListenerEvent e) {
        heard.push_back("event " + std::to_string(static_cast<int>(e)) +
                        (std::this_thread::get_id() == mainThread ? " main" : " other"));
    });
    ADManager::setAddGameCoinCallback([&](ADSourceItem* item, int a, int b, std::string text) {
        heard.push_back("coin " + std::string(item ? "item" : "null") + " " + std::to_string(a) + " " +
                        std::to_string(b) + " [" + text + "]" +
                        (std::this_thread::get_id() == mainThread ? " main" : " other"));
    });

    onJavaThread("nativeSetSourceItemStatus", "(II)V", {JavaValue::integer(video->id), JavaValue::integer(3)});
    EXPECT_EQ(video->getStatus(), 3);
    EXPECT_TRUE(ADManager::isAdReady("level_fail_mfzs"));
    // Id 99999 belongs to no item, so this call and the next must be ignored and add nothing to
    // `heard`.
    onJavaThread("nativeSetSourceItemStatus", "(II)V", {JavaValue::integer(99999), JavaValue::integer(7)});
    onJavaThread("nativeOpenResult", "(II)V", {JavaValue::integer(99999), JavaValue::integer(0)});
    onJavaThread("nativeOnAdClicked", "(I)V", {JavaValue::integer(video->id)});
    onJavaThread("nativeAddGameCoin", "(IIILjava/lang/String;)V",
                 {JavaValue::integer(video->id), JavaValue::integer(5), JavaValue::integer(6), JavaValue::string("gems")});
    // An unknown id does not stop the coin callback: it runs with a null item, and the null Java
    // string arrives as an empty one. A listener must therefore check the item first.
    onJavaThread("nativeAddGameCoin", "(IIILjava/lang/String;)V",
                 {JavaValue::integer(4242), JavaValue::integer(1), JavaValue::integer(2), JavaValue::null()});
    ASSERT_TRUE(untilAcrossThreads([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"event 2 main", "coin item 5 6 [gems] main", "coin null 1 2 [] main"}));

    jclass cls = env()->FindClass(kAd);
    jmethodID clickLimit = env()->GetStaticMethodID(cls, "getClickLimitNum", "()I");
    // 3 is the click limit in the sample configuration, read here through the Java method.
    EXPECT_EQ(env()->CallStaticIntMethod(cls, clickLimit), 3);
    EXPECT_FALSE(testing_support::failOnJavaException(env(), "getClickLimitNum"));
    env()->DeleteLocalRef(cls);
}

TEST_F(AdJvm, GameAwakenOpensOnlyWhileNoPlaqueOrVideoIsShown) {
    copySample();
    ADManager::init();
    seconds(31); // "game_awaken" waits 30 s after the start
    for (const auto& item : manager()->getSourceItems()) item->setStatus(3);
    auto video = itemOf("Tesmo", "video");
    // Status 7 is an ad on screen, and one such video is enough to hold back the plaque. Setting 9
    // further down ends that.
    video->setStatus(7);
    // Fixes the draw at 0 so the choice of agent is the same on every run; with the sample's
    // shares it falls on Tesmo.
    ADManagerImpl::setRandomSource([] { return 0L; });
    JavaSide::clearJournal();
    onJavaThread("nativeGameAwaken", "()V", {});
    EXPECT_TRUE(JavaSide::journal(kAd, "openAd").empty());
    video->setStatus(9);
    onJavaThread("nativeGameAwaken", "()V", {});
    // Read without pumping frames: openAd is expected in the journal by the time the Java thread
    // is joined.
    std::vector<JavaValue::Map> opened = mapsSent("openAd");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at("type"), "plaque");
    EXPECT_EQ(opened[0].at("agent"), "Tesmo");
}

TEST_F(AdJvm, ManualCheckEveryThreeSecondsWhileTheItemLoads) {
    copySample();
    // Before init() and the natives, so that no wait of the check worker runs on the real clock.
    tickedWaits();
    ADManager::init();
    auto video = itemOf("Tesmo", "video");
    onJavaThread("nativeSetSourceItemManualCheckStatus", "(I)V", {JavaValue::integer(video->id)});
    onJavaThread("nativeSetSourceItemManualCheckStatus", "(I)V", {JavaValue::integer(99999)}); // unknown
    auto checks = [&] {
        int n = 0;
        for (const auto& map : mapsSent("checkAd")) n += map.at("id") == std::to_string(video->id);
        return n;
    };
    ASSERT_TRUE(tick());
    EXPECT_EQ(checks(), 1);
    video->setStatus(3); // loaded: still checked
    ASSERT_TRUE(tick());
    EXPECT_EQ(checks(), 2);
    video->setStatus(7); // shown: dropped
    ASSERT_TRUE(tick());
    // A second tick after the item was dropped shows that the worker goes on sweeping while the
    // item stays out.
    ASSERT_TRUE(tick());
    EXPECT_EQ(checks(), 2);
    // The total over all ids is also 2, so nothing was sent for 99999 or for another item.
    EXPECT_EQ(mapsSent("checkAd").size(), 2u);
}

TEST_F(AdJvm, RewardedVideoPlayedEndToEndByTheJavaSide) {
    copySample();
    // Must come before init(), which sends the first loads; those would otherwise go unanswered
    // and the position would not become ready.
    enableAnswers();
    ADManager::init();
    // Every load is reported loaded from the stand-in's own Java thread.
    ASSERT_TRUE(untilAcrossThreads([] { return ADManager::isAdReady("home_mfzs"); }));
    std::vector<std::string> results;
    ADManager::openAd("home_mfzs", [&](ADSourceItem* item, int result) {
        results.push_back(item->type() + " " + std::to_string(result) +
                          (std::this_thread::get_id() == mainThread ? " main" : " other"));
    });
    ASSERT_TRUE(untilAcrossThreads([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<std::string>{"video 0 main"}));
    // The default of -1 tells a value that was never written from a count of 0.
    EXPECT_EQ(kelvo::Preferences::getInstance()->getValue<int>("VideoDayOpenNum", -1), 1);
    // The sample allows 20 videos; one played to its end leaves 20 - 1 = 19.
    EXPECT_EQ(ADManager::getVideoLimitOpenNum(), 19);

    // A video left before its end: result 1, nothing counted.
    answerResult("*", "video", 1);
    // The first showing used up the loaded item, so the position has to become ready again before
    // the second opening.
    ASSERT_TRUE(untilAcrossThreads([] { return ADManager::isAdReady("home_mfzs"); }));
    ADManager::openAd("home_mfzs", [&](ADSourceItem* item, int result) {
        results.push_back(item->type() + " " + std::to_string(result));
    });
    ASSERT_TRUE(untilAcrossThreads([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], "video 1");
    EXPECT_EQ(ADManager::getVideoLimitOpenNum(), 19);
}

} // namespace
