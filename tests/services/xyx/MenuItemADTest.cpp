// The cross-promotion button and plaque on the engine stand-in, with pictures served by a
// loopback server: the entries in turn, icons downloaded once into the cache folder and
// taken from it afterwards, the plaque with its picture fitted to the window, its close
// corner, link and back key, and downloads that fail, are cut off, arrive late or name no
// file.
#include "core/MD5.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Menu.h"
#include "services/xyx/MenuItemAD.h"
#include "services/xyx/PlaqueLayer.h"
#include "services/xyx/XYXConfig.h"
#include "services/xyx/XYXSettings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttp.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The PNG signature and header of a picture of that size (all the engine reads).
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xFF));
    return b + std::string("\x08\x06\x00\x00\x00\0\0\0\0", 9);
}

class MenuItemADTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "menuitemad-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir + "/writable");
        engine::FileUtils::getInstance()->setWritablePath(dir + "/writable");
        engine::FileUtils::getInstance()->setSearchPaths({dir + "/pictures", std::string(GAME_DATA_DIR) + "/assets"});
        picture("a.png", 10, 10);
        picture("b.png", 20, 20);
        picture("c.png", 30, 30);
        kelvo::XYXSettings::setLinkHosts({"promo.example.com"});
        ndk::LogSink::clear();
    }
    void TearDown() override {
        {
            std::lock_guard<std::mutex> lock(gateMutex);
            gateOpen = true;
        }
        gate.notify_all();
        engine::AutoreleasePool::getInstance()->clear();
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }

    void picture(const std::string& name, uint32_t w, uint32_t h) const {
        fs::create_directories(dir + "/pictures");
        std::ofstream(dir + "/pictures/" + name, std::ios::binary) << pngHeader(w, h);
    }
    kelvo::XYXConfig* list(const std::string& ads) {
        configs.push_back(std::make_unique<kelvo::XYXConfig>());
        EXPECT_TRUE(configs.back()->loadData("<root><adlist>" + ads + "</adlist></root>"));
        return configs.back().get();
    }
    // The button in a menu on the running scene, at the window's centre.
    MenuItemAD* place(kelvo::XYXConfig* config) {
        MenuItemAD* button = MenuItemAD::create(config);
        EXPECT_NE(button, nullptr);
        menu = engine::Menu::create(button);
        scene()->addChild(menu);
        return button;
    }
    static bool shown(MenuItemAD* b) {
        return b->getNormalImage()->isVisible() && b->getSelectedImage()->isVisible() &&
               b->getDisabledImage()->isVisible();
    }
    static bool hidden(MenuItemAD* b) {
        return !b->getNormalImage()->isVisible() && !b->getSelectedImage()->isVisible() &&
               !b->getDisabledImage()->isVisible();
    }
    static engine::Size size(MenuItemAD* b) { return b->getContentSize(); }
    std::string cache(const std::string& name) const { return dir + "/writable/ad/" + name; }
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        if (fs::exists(dir + "/writable/ad"))
            for (const auto& e : fs::directory_iterator(dir + "/writable/ad")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }
    static bool logged(const std::string& text) { return ndk::LogSink::text().find(text) != std::string::npos; }
    PlaqueLayer* plaque() const {
        for (engine::Node* child : scene()->getChildren())
            if (auto* p = dynamic_cast<PlaqueLayer*>(child)) return p;
        return nullptr;
    }
    std::string url(const std::string& path) const { return server.url(path); }

    std::string dir;
    std::vector<std::unique_ptr<kelvo::XYXConfig>> configs;
    engine::Menu* menu = nullptr;

    std::mutex gateMutex;
    std::condition_variable gate;
    bool gateOpen = false;
    testing_support::HttpServer server{[this](httplib::Server& s) {
        auto serve = [](const std::string& file) {
            return [file](const httplib::Request&, httplib::Response& res) {
                res.set_content(readFile(std::string(GAME_DATA_DIR) + "/xyx/" + file), "image/png");
            };
        };
        s.Get("/xyx/icon_cafe.png", serve("icon_cafe.png"));
        s.Get("/xyx/plaque_cafe.png", serve("plaque_cafe.png"));
        s.Get("/xyx/plaque_small.png", serve("plaque_small.png"));
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
            static const std::string body = readFile(std::string(GAME_DATA_DIR) + "/xyx/plaque_cafe.png");
            res.set_content_provider(body.size(), "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(body.data(), body.size() / 2);
                return true;
            });
        });
        s.Get("/late.png", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(gateMutex);
            gate.wait(lock, [this] { return gateOpen; });
            res.set_content(pngHeader(77, 77), "image/png");
        });
        s.Get("/pics/.*", serve("icon_cafe.png"));
        s.Get("/", serve("icon_cafe.png"));
    }};
};

TEST_F(MenuItemADTest, NotMadeForAnUnusableList) {
    kelvo::XYXConfig unloaded;
    EXPECT_EQ(MenuItemAD::create(nullptr), nullptr);
    EXPECT_EQ(MenuItemAD::create(&unloaded), nullptr);
    EXPECT_EQ(MenuItemAD::create(list("")), nullptr);
}

// Three entries: taps show entries 1, 2, 3, 1 (the first tap moves to entry 2).
TEST_F(MenuItemADTest, TapsGoThroughTheEntries) {
    MenuItemAD* button = place(list("<ad icon=\"a.png\"/><ad icon=\"b.png\"/><ad icon=\"c.png\"/>"));
    EXPECT_EQ(button->getCurrentItem()->icon, "a.png");
    EXPECT_EQ(size(button), engine::Size(10, 10));
    EXPECT_TRUE(shown(button));
    std::vector<std::string> icons;
    for (int i = 0; i < 4; ++i) {
        tap(Vec2(320, 568));
        icons.push_back(button->getCurrentItem()->icon);
        frames(1);
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"b.png", "c.png", "a.png", "b.png"}));
    EXPECT_EQ(size(button), engine::Size(20, 20));
    EXPECT_EQ(MenuItemAD::getCurrentIndex(), 4);
    EXPECT_EQ(plaque(), nullptr);
}

TEST_F(MenuItemADTest, OneEntryIsShownAgain) {
    MenuItemAD* button = place(list("<ad icon=\"b.png\"/>"));
    tap(Vec2(320, 568));
    tap(Vec2(320, 568));
    EXPECT_EQ(button->getCurrentItem()->icon, "b.png");
    EXPECT_EQ(size(button), engine::Size(20, 20));
    EXPECT_TRUE(shown(button));
}

// Pressed, the button shrinks to 0.9; released, it grows back.
TEST_F(MenuItemADTest, PressScalesTheButton) {
    MenuItemAD* button = place(list("<ad icon=\"c.png\"/>"));
    engine::TouchInjector::touchBegan(Vec2(320, 568));
    seconds(0.2);
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.9f);
    engine::TouchInjector::touchEnded(Vec2(320, 568));
    seconds(0.2);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

// A web icon is hidden until it arrives, is stored under its own name in the cache folder,
// and is taken from there by the next button without a second download.
TEST_F(MenuItemADTest, WebIconDownloadedOnceIntoTheCache) {
    const std::string ad = "<ad icon=\"" + url("/xyx/icon_cafe.png") + "\"/>";
    MenuItemAD* button = place(list(ad));
    EXPECT_TRUE(hidden(button));
    EXPECT_EQ(MenuItemAD::getPendingDownloads(), 1);
    ASSERT_TRUE(pumpUntil([&] { return shown(button); }));
    EXPECT_EQ(size(button), engine::Size(96, 96));
    EXPECT_EQ(cacheFiles(), std::vector<std::string>{"icon_cafe.png"});
    EXPECT_EQ(readFile(cache("icon_cafe.png")), readFile(std::string(GAME_DATA_DIR) + "/xyx/icon_cafe.png"));

    menu->removeFromParent();
    MenuItemAD* again = place(list(ad));
    EXPECT_TRUE(shown(again)); // at once, from the cache
    EXPECT_EQ(size(again), engine::Size(96, 96));
    frames(5);
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/xyx/icon_cafe.png"});
}

// A tap opens the plaque with the downloaded picture, fitted to the window; a tap on the
// picture opens the link and keeps it; the top-right corner closes it.
TEST_F(MenuItemADTest, PlaqueWithTheDownloadedPicture) {
    MenuItemAD* button = place(list("<ad icon=\"a.png\" image=\"" + url("/xyx/plaque_cafe.png") +
                                    "\" linkUrl=\"https://promo.example.com/cafe\"/><ad icon=\"b.png\"/>"));
    ASSERT_TRUE(pumpUntil([&] { return shown(button); }));
    EXPECT_EQ(button->getImagePath(), cache("plaque_cafe.png"));
    tap(Vec2(320, 568));
    PlaqueLayer* p = plaque();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getLocalZOrder(), 1);
    EXPECT_EQ(p->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(p->getOpacity(), 200);
    EXPECT_EQ(p->getUrl(), "https://promo.example.com/cafe");
    EXPECT_EQ(p->getPicture()->getContentSize(), engine::Size(1280, 720));
    EXPECT_FLOAT_EQ(p->getPicture()->getScaleX(), 0.5f); // 1280 x 720 on 640 x 1136
    EXPECT_EQ(p->getPicture()->getPosition(), Vec2(320, 568));
    EXPECT_EQ(button->getImagePath(), "");
    EXPECT_EQ(button->getCurrentItem()->icon, "b.png");

    // While it is open the button beneath takes nothing.
    tap(Vec2(320, 568)); // the picture's centre: its link opens (an allowed host)
    frames(2);
    EXPECT_EQ(plaque(), p);
    EXPECT_EQ(button->getCurrentItem()->icon, "b.png");
    EXPECT_TRUE(logged("click"));
    EXPECT_FALSE(logged("XYX link refused"));

    // The picture is 640 x 360 on screen around (320, 568): the close area starts 1/6 of
    // that from its top-right corner and is 1/6 of the unscaled size (213 x 120).
    const engine::Rect close = p->closeArea();
    EXPECT_FLOAT_EQ(close.origin.x, 640 - 640.0f / 6);
    EXPECT_FLOAT_EQ(close.origin.y, 748 - 360.0f / 6);
    EXPECT_FLOAT_EQ(close.size.width, 1280.0f / 6);
    EXPECT_FLOAT_EQ(close.size.height, 720.0f / 6);
    tap(Vec2(600, 720));
    EXPECT_EQ(plaque(), p); // removed by an action, in a frame
    frames(2);
    EXPECT_EQ(plaque(), nullptr);
}

TEST_F(MenuItemADTest, SmallPictureKeepsItsSizeAndBackKeyCloses) {
    MenuItemAD* button = place(list("<ad icon=\"a.png\" image=\"" + url("/xyx/plaque_small.png") + "\"/>"));
    ASSERT_TRUE(pumpUntil([&] { return shown(button); }));
    tap(Vec2(320, 568));
    ASSERT_NE(plaque(), nullptr);
    EXPECT_FLOAT_EQ(plaque()->getPicture()->getScaleX(), 1.0f);
    tap(Vec2(20, 20)); // outside the picture: nothing
    frames(2);
    ASSERT_NE(plaque(), nullptr);
    pressBack();
    frames(2);
    EXPECT_EQ(plaque(), nullptr);
}

// An entry without a picture opens its link; a link that is not an allowed web address is
// refused (logged without its text); with no link nothing opens. Each tap moves on.
TEST_F(MenuItemADTest, EntriesWithoutPictureOpenTheirLink) {
    MenuItemAD* button = place(list("<ad icon=\"a.png\" linkUrl=\"javascript:steal()\"/>"
                                    "<ad icon=\"b.png\"/><ad icon=\"c.png\" linkUrl=\"https://promo.example.com/c\"/>"));
    tap(Vec2(320, 568));
    EXPECT_TRUE(logged("XYX link refused"));
    EXPECT_FALSE(logged("javascript"));
    ndk::LogSink::clear();
    tap(Vec2(320, 568));
    tap(Vec2(320, 568));
    EXPECT_FALSE(logged("XYX link refused"));
    EXPECT_EQ(button->getCurrentItem()->icon, "a.png");
    EXPECT_EQ(plaque(), nullptr);
}

// A download that fails (404, cut off mid-file, nothing listening) leaves the button hidden
// for that entry and no file, partial or temporary, in the cache; the next entry shows.
TEST_F(MenuItemADTest, FailedDownloadsLeaveTheButtonHidden) {
    const std::string refused = "http://" + testing_support::refusedAddress() + "/x.png";
    for (const std::string& icon : {url("/missing.png"), url("/cut.png"), refused}) {
        ndk::LogSink::clear();
        if (menu) menu->removeFromParent();
        MenuItemAD* button = place(list("<ad icon=\"" + icon + "\"/><ad icon=\"b.png\"/>"));
        ASSERT_TRUE(pumpUntil([] { return logged("XYX download failed: icon"); })) << icon;
        frames(2);
        EXPECT_TRUE(hidden(button)) << icon;
        EXPECT_EQ(MenuItemAD::getPendingDownloads(), 1) << icon;
        EXPECT_TRUE(cacheFiles().empty()) << icon;
        EXPECT_FALSE(logged(icon)) << icon;
        button->clickMenuItem(); // a zero-sized button cannot be tapped; the next tap would do this
        EXPECT_TRUE(shown(button)) << icon;
        EXPECT_EQ(size(button), engine::Size(20, 20)) << icon;
    }
}

// Addresses whose last part names no file get a name from their digest, in the cache folder.
TEST_F(MenuItemADTest, CacheNamesNeverLeaveTheFolder) {
    const std::pair<std::string, std::string> names[] = {
        {"http://h.test/x/icon.png", "icon.png"},
        {"http://h.test/x/icon.png?v=2", "icon.png?v=2"},
        {"http://h.test/x/", "xyx_" + kelvo::MD5String("http://h.test/x/")},
        {"http://h.test/x/..", "xyx_" + kelvo::MD5String("http://h.test/x/..")},
        {"http://h.test/x/.", "xyx_" + kelvo::MD5String("http://h.test/x/.")},
        {"http:/", "xyx_" + kelvo::MD5String("http:/")},
    };
    for (const auto& n : names) EXPECT_EQ(MenuItemAD::cacheFileName(n.first), n.second) << n.first;
    EXPECT_EQ(MenuItemAD::extractName("a/b/c.png"), "c.png");
    EXPECT_EQ(MenuItemAD::extractName("c.png"), "c.png");
    EXPECT_TRUE(MenuItemAD::isNetUrl("http://h/x.png"));
    EXPECT_FALSE(MenuItemAD::isNetUrl("https://h/x.png"));

    const std::string parent = url("/pics/..");
    MenuItemAD* button = place(list("<ad icon=\"" + url("/pics/") + "\" image=\"" + parent + "\"/>"));
    ASSERT_TRUE(pumpUntil([&] { return shown(button); }));
    std::vector<std::string> expected{"xyx_" + kelvo::MD5String(url("/pics/").c_str()),
                                      "xyx_" + kelvo::MD5String(parent.c_str())};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cacheFiles(), expected);
    std::vector<std::string> writable;
    for (const auto& e : fs::directory_iterator(dir + "/writable")) writable.push_back(e.path().filename());
    EXPECT_EQ(writable, std::vector<std::string>{"ad"});
    EXPECT_EQ(button->getImagePath(), cache("xyx_" + kelvo::MD5String(parent.c_str())));
}

// A download of an entry the button has already left is stored, but not shown.
TEST_F(MenuItemADTest, LateDownloadOfAnEarlierEntryIsIgnored) {
    MenuItemAD* button = place(list("<ad icon=\"" + url("/late.png") + "\"/><ad icon=\"b.png\"/>"));
    EXPECT_TRUE(hidden(button));
    ASSERT_TRUE(pumpUntil([&] { return server.targets().size() == 1; }));
    button->clickMenuItem();
    EXPECT_TRUE(shown(button));
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        gateOpen = true;
    }
    gate.notify_all();
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(cache("late.png")); }));
    frames(5);
    EXPECT_EQ(size(button), engine::Size(20, 20));
    EXPECT_TRUE(shown(button));
    EXPECT_EQ(MenuItemAD::getPendingDownloads(), 0);
}

// Entering the stage again shows the first entry again.
TEST_F(MenuItemADTest, ReenteringShowsTheFirstEntry) {
    MenuItemAD* button = place(list("<ad icon=\"a.png\"/><ad icon=\"b.png\"/>"));
    tap(Vec2(320, 568));
    EXPECT_EQ(button->getCurrentItem()->icon, "b.png");
    menu->retain();
    menu->removeFromParent();
    scene()->addChild(menu);
    menu->release();
    EXPECT_EQ(button->getCurrentItem()->icon, "a.png");
    EXPECT_EQ(size(button), engine::Size(10, 10));
}

} // namespace
