// Fixture of the ad service's tests without a Java side: an asset folder (the APK assets)
// and a writable folder made the working directory (where the SDK's settings store lands
// with no Java side) and the engine's writable folder, the main thread's frames with the
// game's poster installed, the draws and waits of the service under the test's control.
//
//   writeAsset("ConfigAD.xml", sampleAsset("ConfigAD.xml"));
//   manager()->initConfig();                   // adopts the asset, makes the first items
//   reportLoaded("video");                     // the Java side's "loaded" for those items
//   draws({0, 70});                            // the open's rate roll, then its share draw
#pragma once

#include "core/Preferences.h"
#include "core/Thread.h"
#include "core/Worker.h"
#include "core/android/FileUtilsAndroid.h"
#include "platform/android/AssetManager.h"
#include "platform/android/Log.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "services/ad/ADManagerImpl.h"
#include "services/ad/ADServerSettings.h"
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace adtest {

class AdFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mainThread = std::this_thread::get_id();
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        char pattern[] = "/tmp/ads-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        ASSERT_EQ(::chdir((_base + "/data").c_str()), 0);
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(_base + "/assets"));
        engine::FileUtils::getInstance()->setWritablePath(_base + "/data");
        engine::UserDefault::reloadForTesting();
        kelvo::ad::ADServerSettings::setAllowedHosts({"127.0.0.1"});
        ndk::LogSink::clear();
    }

    void TearDown() override {
        // A worker still waiting goes back to real waits (the process's exit ends them).
        kelvo::Worker::setSleeper(nullptr);
        kelvo::ad::ADManagerImpl::setRandomSource(nullptr);
        ::chdir("/");
        std::filesystem::remove_all(_base);
        EngineTest::TearDown();
    }

    static kelvo::ad::ADManagerImpl* manager() { return kelvo::ad::ADManagerImpl::getInstance(); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // A file of the sample game's assets (data/assets/), or a variant the tests' servers
    // answer or an earlier run saved (data/servers/).
    static std::string sampleAsset(const std::string& name) {
        return readFile(std::string(GAME_DATA_DIR) + "/assets/" + name);
    }
    static std::string variant(const std::string& name) {
        return readFile(std::string(GAME_DATA_DIR) + "/servers/" + name);
    }

    void writeAsset(const std::string& name, const std::string& bytes) const {
        std::filesystem::path path = _base + "/assets/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The settings store as an earlier run left it (before the service first reads it).
    void writeSavedConfig(const std::string& text) const {
        kelvo::Preferences earlier(settingsFile());
        earlier.init();
        earlier.setValue<std::string>("ConfigAD", text);
        earlier.flush();
    }
    std::string savedConfig() const {
        kelvo::Preferences store(settingsFile());
        store.init();
        return store.getValue<std::string>("ConfigAD", "");
    }
    std::string settingsFile() const { return _base + "/data/KelvoPrefs.xml"; }

    // The sample configuration adopted from the asset, with its first items loading.
    void adoptSample() {
        writeAsset("ConfigAD.xml", sampleAsset("ConfigAD.xml"));
        manager()->initConfig();
        ASSERT_TRUE(manager()->isConfigAdopted());
    }

    // The items of the type (every type for "") that are loading, reported loaded as the
    // Java side reports it.
    static void reportLoaded(const std::string& type = "") {
        for (const auto& item : manager()->getSourceItems())
            if (item->getStatus() == 1 && (type.empty() || item->type() == type)) item->setStatus(3);
    }
    static std::vector<std::shared_ptr<kelvo::ad::ADSourceItem>> itemsOf(const std::string& type) {
        std::vector<std::shared_ptr<kelvo::ad::ADSourceItem>> out;
        for (const auto& item : manager()->getSourceItems())
            if (item->type() == type) out.push_back(item);
        return out;
    }

    // The open's draws, in order; after them every draw is 0.
    void draws(std::deque<long> values) {
        auto queue = std::make_shared<std::deque<long>>(std::move(values));
        kelvo::ad::ADManagerImpl::setRandomSource([queue] {
            if (queue->empty()) return 0L;
            long v = queue->front();
            queue->pop_front();
            return v;
        });
    }

    // The texts logged under the tag, in order, without the SDK's final newline.
    static std::vector<std::string> logged(const std::string& tag) {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries()) {
            if (e.tag != tag) continue;
            std::string text = e.text;
            if (!text.empty() && text.back() == '\n') text.pop_back();
            out.push_back(text);
        }
        return out;
    }
    static bool loggedLine(const std::string& tag, const std::string& text) {
        for (const std::string& line : logged(tag))
            if (line == text) return true;
        return false;
    }

    // Frames until `done()` holds, with a moment for other threads between frames.
    static bool pumpUntil(const std::function<bool()>& done) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            10000);
    }

    std::thread::id mainThread;
    std::string _base;
};

} // namespace adtest
