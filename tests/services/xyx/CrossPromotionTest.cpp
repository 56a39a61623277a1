// The cross-promotion feature end to end on the real JVM: the list downloaded from a
// loopback ad server (replacing the sample asset's copy), the button in a menu with its
// pictures downloaded into the cache, the plaque, and the links opened in the app's
// in-app browser on the Java side.
#include "core/Thread.h"
#include "core/android/JNIHelper.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Menu.h"
#include "services/xyx/MenuItemAD.h"
#include "services/xyx/PlaqueLayer.h"
#include "services/xyx/XYXManager.h"
#include "services/xyx/XYXSettings.h"
#include "tests/support/JvmTest.h"
#include "tests/support/LoopbackHttp.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using testing_support::JavaSide;

const char kCore[] = "com/libKelvo/CoreManagerNative";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

class CrossPromotionTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        char pattern[] = "/tmp/crosspromo-XXXXXX";
        base = ::mkdtemp(pattern);
        fs::create_directories(base + "/sdk");
        fs::create_directories(base + "/engine");
        JavaSide::answerContext(std::string(GAME_DATA_DIR) + "/assets");
        JavaSide::answerString(kCore, "getWritablePath", base + "/sdk");
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        engine::FileUtils::getInstance()->setWritablePath(base + "/engine");
        kelvo::XYXSettings::setServer(server.address());
        kelvo::XYXSettings::setLinkHosts({"promo.example.com"});
    }
    void TearDown() override {
        fs::remove_all(base);
        JvmTest::TearDown();
    }
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }
    PlaqueLayer* plaque() const {
        for (engine::Node* child : scene()->getChildren())
            if (auto* p = dynamic_cast<PlaqueLayer*>(child)) return p;
        return nullptr;
    }
    static std::vector<std::string> opened() { return JavaSide::journalTexts(kCore); }

    std::string base;
    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/productPush", [this](const httplib::Request&, httplib::Response& res) {
            const std::string pics = "http://" + server.address() + "/xyx/";
            res.set_content("<root><adlist>"
                            "<ad icon=\"" + pics + "icon_cafe.png\" image=\"" + pics +
                                "plaque_cafe.png\" linkUrl=\"https://promo.example.com/cafe\" open=\"cafe\"/>"
                            "<ad icon=\"" + pics + "icon_cafe.png\" linkUrl=\"https://promo.example.com/garden\"/>"
                            "<ad icon=\"xyx/icon_puzzle.png\" linkUrl=\"http://elsewhere.example.net/\"/>"
                            "</adlist></root>",
                            "text/xml");
        });
        s.Get("/xyx/(.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(readFile(std::string(GAME_DATA_DIR) + "/xyx/" + req.matches[1].str()), "image/png");
        });
    }};
};

TEST_F(CrossPromotionTest, ListDownloadedCachedShownAndTapped) {
    kelvo::XYXManager* manager = kelvo::XYXManager::getInstance();
    manager->init();
    // The sample asset's list serves first: its entry without attributes gives none.
    ASSERT_TRUE(manager->getLocalConfig()->isLoaded());
    EXPECT_EQ(manager->getLocalConfig()->getItems().size(), 2u);
    EXPECT_EQ(manager->getLocalConfig()->getExtraParam("showLevel"), "5");
    ASSERT_TRUE(pumpUntil([&] { return manager->getRemoteConfig()->isLoaded(); }));
    kelvo::XYXConfig* config = manager->getConfig();
    ASSERT_EQ(config, manager->getRemoteConfig());
    EXPECT_TRUE(fs::exists(base + "/sdk/XYX/XYXConfig.xml"));

    MenuItemAD* button = MenuItemAD::create(config);
    ASSERT_NE(button, nullptr);
    scene()->addChild(engine::Menu::create(button));
    ASSERT_TRUE(pumpUntil([&] { return button->getNormalImage()->isVisible(); }));
    EXPECT_EQ(button->getContentSize(), engine::Size(96, 96));
    EXPECT_TRUE(fs::exists(base + "/engine/ad/icon_cafe.png"));
    EXPECT_TRUE(fs::exists(base + "/engine/ad/plaque_cafe.png"));

    // Entry 1: the plaque; its picture opens the link; its corner closes it.
    JavaSide::clearJournal();
    tap(Vec2(320, 568));
    ASSERT_NE(plaque(), nullptr);
    tap(Vec2(320, 568));
    EXPECT_EQ(opened(), std::vector<std::string>{"openInnerUrl(\"https://promo.example.com/cafe\")"});
    tap(Vec2(600, 720));
    frames(2);
    EXPECT_EQ(plaque(), nullptr);

    // Entry 2 (its icon from the cache): no picture, so the tap opens its link.
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    tap(Vec2(320, 568));
    EXPECT_EQ(opened().back(), "openInnerUrl(\"https://promo.example.com/garden\")");

    // Entry 3: the packaged icon; its link is on no allowed host and does not open.
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 120));
    JavaSide::clearJournal();
    tap(Vec2(320, 568));
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(button->getCurrentItem()->linkUrl, "https://promo.example.com/cafe");

    // One request for the list and one per picture: the icon of entry 2 came from the cache.
    std::vector<std::string> targets = server.targets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].compare(0, 19, "/productPush?value="), 0);
    std::sort(targets.begin() + 1, targets.end());
    EXPECT_EQ(targets[1], "/xyx/icon_cafe.png");
    EXPECT_EQ(targets[2], "/xyx/plaque_cafe.png");
}

} // namespace
