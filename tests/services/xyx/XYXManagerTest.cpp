// The cross-promotion service on the real JVM against a loopback ad server: which copy is
// chosen (downloaded, cached, packaged), the request on the wire, the cache kept only for a
// reply that reads as a list and written whole, and a server that is down, slow, answers
// 404 or garbage.
#include "core/Base64.h"
#include "core/Http.h"
#include "core/Thread.h"
#include "core/android/JNIHelper.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "services/xyx/XYXManager.h"
#include "services/xyx/XYXSettings.h"
#include "tests/support/JvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kelvo::XYXManager;
using testing_support::JavaSide;

const char kCore[] = "com/libKelvo/CoreManagerNative";
const char kUtils[] = "com/google/extra/platform/Utils";

const char kAssetList[] = "<root><adlist><ad icon=\"asset.png\"/></adlist></root>";
const char kCachedList[] = "<root><adlist><ad icon=\"cached.png\"/><ad icon=\"cached2.png\"/></adlist></root>";
const char kServerList[] =
    "<root><adlist><ad icon=\"http://127.0.0.1/remote.png\" linkUrl=\"https://promo.example.com/r\"/></adlist>"
    "<extraparam><showLevel>9</showLevel></extraparam></root>";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

class XYXManagerTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        char pattern[] = "/tmp/xyxmanager-XXXXXX";
        base = ::mkdtemp(pattern);
        fs::create_directories(base + "/assets");
        fs::create_directories(base + "/data");
        JavaSide::answerContext(base + "/assets");
        JavaSide::answerString(kCore, "getWritablePath", base + "/data");
        const std::pair<const char*, const char*> identity[] = {{"get_prjid", "P2"}, {"get_lsn", "L7"},
                                                                {"get_imsi", "460001234"}, {"get_mmid", "C3"},
                                                                {"get_imei", "86~~~~"}, {"get_appid", "A1"}};
        for (const auto& t : identity) JavaSide::answerString(kUtils, t.first, t.second);
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        ndk::LogSink::clear();
    }
    void TearDown() override {
        fs::remove_all(base);
        JvmTest::TearDown();
    }

    void writeAsset(const std::string& text) const { std::ofstream(base + "/assets/XYXConfig.xml") << text; }
    std::string cacheFile() const { return base + "/data/XYX/XYXConfig.xml"; }
    void writeCache(const std::string& text) const {
        fs::create_directories(base + "/data/XYX");
        std::ofstream(cacheFile()) << text;
    }
    std::vector<std::string> cacheFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(base + "/data/XYX")) names.push_back(entry.path().filename());
        return names;
    }
    // Starts the service against `server` and waits until its download has ended: the list
    // replaced, or the failure logged.
    static XYXManager* startAgainst(const std::string& address) {
        kelvo::XYXSettings::setServer(address);
        XYXManager* manager = XYXManager::getInstance();
        manager->init();
        return manager;
    }
    // Frames until `done()` holds, giving the workers a moment between frames; false when it
    // did not hold within about ten seconds.
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }
    static bool downloadEnded(XYXManager* manager) {
        return pumpUntil([manager] {
            const std::string log = ndk::LogSink::text();
            return manager->getRemoteConfig()->isLoaded() || log.find("Remote Config") != std::string::npos;
        });
    }
    static std::string firstIcon(kelvo::XYXConfig* config) {
        return config->getItems().empty() ? "" : config->getItems()[0]->icon;
    }

    std::string base;
    std::mutex mutex;
    int status = 200;
    std::string reply = kServerList;
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/productPush", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.status = status;
            res.set_content(reply, "text/xml");
        });
    }};
};

// The download asks once, with the identity in its order, base64 in one raw "value=".
TEST_F(XYXManagerTest, RequestOnTheWire) {
    writeAsset(kAssetList);
    XYXManager* manager = startAgainst(server.address());
    ASSERT_TRUE(downloadEnded(manager));
    ASSERT_EQ(server.targets().size(), 1u);
    const std::string prefix = "/productPush?value=";
    const std::string target = server.targets()[0];
    ASSERT_EQ(target.compare(0, prefix.size(), prefix), 0) << target;
    EXPECT_EQ(kelvo::base64_decode(target.substr(prefix.size())),
              "pid=P2&lsn=L7&imsi=460001234&chlid=C3&imei=86~~~~&appid=A1");
}

// Nothing cached: the asset serves until the download arrives; the reply is then the list
// and is cached whole, with no temporary file left.
TEST_F(XYXManagerTest, DownloadReplacesTheAssetAndIsCached) {
    writeAsset(kAssetList);
    XYXManager* manager = startAgainst(server.address());
    EXPECT_EQ(manager->getConfig(), manager->getLocalConfig());
    EXPECT_EQ(firstIcon(manager->getConfig()), "asset.png");
    ASSERT_TRUE(pumpUntil([&] { return manager->getRemoteConfig()->isLoaded(); }));
    EXPECT_EQ(manager->getConfig(), manager->getRemoteConfig());
    EXPECT_EQ(firstIcon(manager->getConfig()), "http://127.0.0.1/remote.png");
    EXPECT_EQ(manager->getConfig()->getExtraParam("showLevel"), "9");
    EXPECT_EQ(readFile(cacheFile()), kServerList);
    EXPECT_EQ(cacheFolder(), std::vector<std::string>{"XYXConfig.xml"});
}

// A cache that loads wins over the asset, which is then not read at all.
TEST_F(XYXManagerTest, CachedCopyBeatsTheAsset) {
    writeAsset(kAssetList);
    writeCache(kCachedList);
    XYXManager* manager = startAgainst(testing_support::refusedAddress());
    EXPECT_TRUE(manager->getCachedConfig()->isLoaded());
    EXPECT_FALSE(manager->getLocalConfig()->isLoaded());
    EXPECT_EQ(manager->getConfig(), manager->getCachedConfig());
    EXPECT_EQ(manager->getConfig()->getItems().size(), 2u);
}

// A cache that does not load is deleted and the asset serves.
TEST_F(XYXManagerTest, CorruptCacheIsDeleted) {
    writeAsset(kAssetList);
    writeCache("<root><extraparam/></root>");
    XYXManager* manager = startAgainst(testing_support::refusedAddress());
    EXPECT_FALSE(fs::exists(cacheFile()));
    EXPECT_EQ(manager->getConfig(), manager->getLocalConfig());
    EXPECT_EQ(firstIcon(manager->getConfig()), "asset.png");
    ASSERT_TRUE(downloadEnded(manager));
}

TEST_F(XYXManagerTest, NothingAnywhere) {
    XYXManager* manager = startAgainst(testing_support::refusedAddress());
    EXPECT_FALSE(manager->getConfig()->isLoaded());
    EXPECT_NE(ndk::LogSink::text().find("Local Config load Failed!"), std::string::npos);
    ASSERT_TRUE(downloadEnded(manager));
    EXPECT_FALSE(manager->getConfig()->isLoaded());
}

// A reply that is not a list (a 200 from a captive portal, a cut-off document) or a status
// other than 200 leaves the good cached copy in place and in use. One case a process, as the
// service starts once.
struct BadReply {
    const char* name;
    int status;
    const char* body;
};
void PrintTo(const BadReply& reply, std::ostream* out) {
    *out << reply.status;
}

class XYXBadReplyTest : public XYXManagerTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(XYXBadReplyTest, NeverReplacesTheCache) {
    status = GetParam().status;
    reply = GetParam().body;
    writeAsset(kAssetList);
    writeCache(kCachedList);
    XYXManager* manager = startAgainst(server.address());
    ASSERT_TRUE(downloadEnded(manager));
    EXPECT_FALSE(manager->getRemoteConfig()->isLoaded());
    EXPECT_EQ(manager->getConfig(), manager->getCachedConfig());
    EXPECT_EQ(readFile(cacheFile()), kCachedList);
    EXPECT_EQ(cacheFolder(), std::vector<std::string>{"XYXConfig.xml"});
}

INSTANTIATE_TEST_SUITE_P(Replies, XYXBadReplyTest,
                         ::testing::Values(BadReply{"Portal", 200, "<html><body>Sign in to the network</body></html>"},
                                           BadReply{"CutOff", 200, "<root><adlist><ad icon=\"x\"/>"},
                                           BadReply{"Empty", 200, ""}, BadReply{"NotFound", 404, kServerList},
                                           BadReply{"ServerError", 500, "oops"}),
                         [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

// A server that takes the connection and never answers: start-up does not wait for it, the
// frames go on with the cached copy, and the request ends at its time-out.
TEST_F(XYXManagerTest, SlowServerTimesOut) {
    kelvo::http::setTimeoutUnit(std::chrono::milliseconds(20)); // 60 s of the request: 1.2 s
    testing_support::SilentServer silent;
    writeCache(kCachedList);
    XYXManager* manager = startAgainst(silent.address());
    frames(30);
    EXPECT_EQ(manager->getConfig(), manager->getCachedConfig());
    ASSERT_TRUE(pumpUntil([&] { return silent.connected(); }));
    ASSERT_TRUE(downloadEnded(manager));
    EXPECT_FALSE(manager->getRemoteConfig()->isLoaded());
    EXPECT_EQ(readFile(cacheFile()), kCachedList);
    kelvo::http::setTimeoutUnit(std::chrono::seconds(1));
}

// A second start changes nothing: the copies handed out stay the same objects.
TEST_F(XYXManagerTest, SecondInitKeepsTheCopies) {
    writeAsset(kAssetList);
    XYXManager* manager = startAgainst(testing_support::refusedAddress());
    kelvo::XYXConfig* local = manager->getLocalConfig();
    manager->init();
    EXPECT_EQ(manager->getLocalConfig(), local);
    EXPECT_TRUE(local->isLoaded());
    ASSERT_TRUE(downloadEnded(manager));
}

} // namespace
