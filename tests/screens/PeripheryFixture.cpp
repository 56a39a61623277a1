/*
 * Sets up the surroundings the periphery's boxes run in: a current screen that records messages,
 * the sample ads, and one loopback server answering for both the redeem and the channel addresses.
 * Requests are handled on the server's own threads, so the reply table and the list of asked codes
 * are shared under one mutex, while the test pumps frames until an answer has arrived. SetUp must
 * finish before adoptAds, which writes into the assets folder made there. The video helpers then
 * move the ad service's items by status: 1 loading, 3 loaded, 6 shown.
 */
#include "tests/screens/PeripheryFixture.h"

#include "core/Base64.h"
#include "core/ServerSettings.h"
#include "core/FileUtils.h"
#include "core/android/FileUtilsAndroid.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Scene.h"
#include "services/ad/ADManagerImpl.h"
#include "services/ad/ADServerSettings.h"
#include "services/share/ServiceServers.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace periphery_test {

namespace {

// A file that can't be opened gives an empty string, so a wrong reply name reaches the client as
// an empty body rather than as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

kelvo::ad::ADManagerImpl* ads() {
    return kelvo::ad::ADManagerImpl::getInstance();
}

} // namespace

RecordingScreen* RecordingScreen::create() {
    return engine::initOrNull(new RecordingScreen(), [](RecordingScreen* s) { return s->init(); });
}

// The message is recorded and not passed on to the base class; its numbers and object are dropped.
void RecordingScreen::handleMessage(int kind, int, int, void*) {
    messages.push_back(kind);
}

void PeripheryFixture::SetUp() {
    ShopsFixture::SetUp();
    // The current screen records its messages.
    screen->removeFromParent();
    // The same object under two types: `screen` serves the inherited helpers, `recorder` gives
    // access to the messages.
    recorder = RecordingScreen::create();
    screen = recorder;
    scene()->addChild(recorder);
    frames(1);

    // The ad service's files: the APK's assets and, with no Java side, its settings store
    // in the working folder.
    assets = files.dir() + "/apk-assets";
    std::filesystem::create_directories(assets);
    ASSERT_EQ(::chdir(files.dir().c_str()), 0);
    kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(assets));
    // The SDK's file service takes the engine's look-ups over when it starts (as in the
    // game); the search paths go to it from then on.
    kelvo::FileUtils::getInstance();
    engine::FileUtils::getInstance()->setSearchPaths({files.dir(), GAME_DATA_DIR});
    kelvo::ad::ADServerSettings::setAllowedHosts({"127.0.0.1"});
    // Drops calls recorded so far, so that musicCalls counts from the start of the test.
    engine::SimpleAudioEngine::getInstance()->clearCalls();

    // The handler uses this fixture's members from other threads. `server` is the last member
    // declared and so the first destroyed, while the mutex and the tables still exist.
    server = std::make_unique<testing_support::HttpServer>([this](httplib::Server& s) {
        s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string code = codeOf(req.target);
            std::string name;
            {
                // The lock covers the list and the table; the name is copied out, so the file is
                // read without holding it.
                std::lock_guard<std::mutex> lock(mutex);
                asked.push_back(code);
                auto it = codeReplies.find(code);
                name = it == codeReplies.end() ? otherReply : it->second;
            }
            res.set_content(readFile(std::string(GAME_DATA_DIR) + "/servers/" + name), "text/xml");
        });
    });
    // Both services get the same address, so replies differ by the code asked, not by the service
    // asking.
    kelvo::ServerSettings::setChannelServer(server->address());
    kelvo::ServiceServers::setRedeemServer(server->address());
}

void PeripheryFixture::TearDown() {
    ShopsFixture::TearDown();
    ::chdir("/");
}

void PeripheryFixture::adoptAds() {
    std::ofstream(assets + "/ConfigAD.xml", std::ios::binary) << readFile(std::string(GAME_DATA_DIR) + "/assets/ConfigAD.xml");
    ads()->initConfig();
    ASSERT_TRUE(ads()->isConfigAdopted());
}

void PeripheryFixture::videosLoaded() {
    for (const auto& item : ads()->getSourceItems())
        if (item->getStatus() == 1 && item->type() == "video") item->setStatus(3);
}

bool PeripheryFixture::videoShowing() {
    for (const auto& item : ads()->getSourceItems())
        if (item->type() == "video" && item->getStatus() == 6) return true;
    return false;
}

// Ends the first shown video and returns right after the frame, so the loop does not go on over
// items which that frame may have changed.
bool PeripheryFixture::finishVideo(int result) {
    for (const auto& item : ads()->getSourceItems()) {
        if (item->type() != "video" || item->getStatus() != 6) continue;
        item->openResult(result);
        frames(1); // the service hands the result to the main thread
        return true;
    }
    return false;
}

int PeripheryFixture::musicCalls(const std::string& operation) {
    return static_cast<int>(engine::SimpleAudioEngine::getInstance()->getCalls(operation).size());
}

// Everything after "value=" is URL-decoded, then base64-decoded, cut after the last "#" and
// URL-decoded again: a decoded "a#b#FE-1111" gives "FE-1111". Without a "#" the whole value is the
// code; without "value=" the code is empty.
std::string PeripheryFixture::codeOf(const std::string& target) {
    const size_t at = target.find("value=");
    if (at == std::string::npos) return std::string();
    // 6 is the length of "value=". The false keeps "+" as it is, since it is a base64 digit and
    // not a space here.
    const std::string value = kelvo::base64_decode(httplib::detail::decode_url(target.substr(at + 6), false));
    const size_t hash = value.rfind('#');
    const std::string code = hash == std::string::npos ? value : value.substr(hash + 1);
    return httplib::detail::decode_url(code, false);
}

void PeripheryFixture::serversDown() {
    // The loopback server keeps running; the services are just pointed at an address that refuses
    // connections.
    const std::string down = testing_support::refusedAddress();
    kelvo::ServerSettings::setChannelServer(down);
    kelvo::ServiceServers::setRedeemServer(down);
}

void PeripheryFixture::answerCode(const std::string& code, const std::string& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    codeReplies[code] = reply;
}

void PeripheryFixture::answerOthers(const std::string& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    otherReply = reply;
}

// Returns a copy made under the lock, so a test can read it while requests still come in.
std::vector<std::string> PeripheryFixture::codesAsked() {
    std::lock_guard<std::mutex> lock(mutex);
    return asked;
}

// Frames advance simulated time, but the worker needs real time, hence the short sleep before each
// check.
bool PeripheryFixture::pumpUntil(const std::function<bool()>& done) {
    return until(
        [&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        },
        10000);
}

} // namespace periphery_test
