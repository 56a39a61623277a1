// Fixture of the channel-configuration tests without a Java side: an asset folder (the APK
// assets) and a writable folder made the working directory (where the settings store lands
// when no Java side names a writable path), a loopback channel server whose answers the
// test scripts, and the main thread's frames.
#pragma once

#include "core/FileUtils.h"
#include "core/ServerSettings.h"
#include "core/android/FileUtilsAndroid.h"
#include "platform/android/AssetManager.h"
#include "tests/core/net/MainThreadTest.h"
#include "tests/support/LoopbackHttp.h"

#include "core/Preferences.h"

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace nettest {

class ChannelFixture : public MainThreadTest {
protected:
    struct Answer {
        int status;
        std::string body;
    };

    void SetUp() override {
        MainThreadTest::SetUp();
        char pattern[] = "/tmp/channel-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        ASSERT_EQ(::chdir((_base + "/data").c_str()), 0);
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(_base + "/assets"));
        kelvo::ServerSettings::setChannelServer(server.address());
    }

    void TearDown() override {
        ::chdir("/");
        std::filesystem::remove_all(_base);
        MainThreadTest::TearDown();
    }

    void writeAsset(const std::string& name, const std::string& text) const {
        std::ofstream(_base + "/assets/" + name, std::ios::binary) << text;
    }
    // The settings store as an earlier run left it, with a saved server reply.
    void writeSavedReply(const std::string& reply) const {
        kelvo::Preferences earlier(settingsFile());
        earlier.init();
        earlier.setValue<std::string>("MMChnl", reply);
        earlier.flush();
    }
    std::string savedReply() const {
        kelvo::Preferences store(settingsFile());
        store.init();
        return store.getValue<std::string>("MMChnl", "");
    }
    std::string settingsFile() const { return _base + "/data/KelvoPrefs.xml"; }

    // The server's next answers, in order; once used up it answers `lastly`.
    void script(std::deque<Answer> answers, Answer lastly = {500, ""}) {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers = std::move(answers);
        _lastly = std::move(lastly);
    }
    size_t requests() const { return server.targets().size(); }

    // Declared before the server, whose handler uses them: they outlive it.
    std::string _base;
    std::mutex _mutex;
    std::deque<Answer> _answers;
    Answer _lastly{500, ""};

    testing_support::HttpServer server{[this](httplib::Server& s) {
        s.Get("/MmChnl", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(_mutex);
            Answer a = _lastly;
            if (!_answers.empty()) {
                a = _answers.front();
                _answers.pop_front();
            }
            res.status = a.status;
            res.set_content(a.body, "text/xml");
        });
    }};
};

} // namespace nettest
