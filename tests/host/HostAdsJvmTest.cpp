// The host's hold on the Java side's ads, with the real JVM: the ad class's calls written
// to the log, and `ad ready` / `ad result` steering what the Java side answers for a
// position, with the game's ad service started as the launch starts it.
#include "core/Thread.h"
#include "core/android/JNIHelper.h"
#include "host/HostAds.h"
#include "platform/android/Log.h"
#include "services/ad/ADManager.h"
#include "tests/support/JvmTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace kelvo::ad;
using testing_support::JavaSide;

// Starts the ad service against a temporary folder holding the sample ad configuration, with the
// Java side's answers for its paths prepared beforehand. The host's ad hooks are installed before
// the service starts, so its first calls are already caught and written to the log. One test reads
// those log lines; the other changes readiness and results by position name and waits for the
// service to see the change, since answers can cross threads.
std::string sample(const std::string& name) {
    std::ifstream in(std::string(GAME_DATA_DIR) + "/assets/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HostAdsJvm : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/hostads-XXXXXX";
        _base = ::mkdtemp(pattern);
        std::filesystem::create_directories(_base + "/assets");
        std::filesystem::create_directories(_base + "/data");
        // The configuration must be in the assets folder before a test calls ADManager::init,
        // which adopts it.
        std::ofstream(_base + "/assets/ConfigAD.xml", std::ios::binary) << sample("ConfigAD.xml");
        JavaSide::answerContext(_base + "/assets");
        JavaSide::answerString("com/libKelvo/CoreManagerNative", "getWritablePath", _base + "/data");
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        // Work meant for the app's main thread goes to the engine's scheduler, so it runs there
        // and not on the calling thread.
        kelvo::Thread::setOnRequestAppMainThreadCallback([](const kelvo::Thread::Task& task) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(task);
        });
        // Clearing comes before the install, so entries left from earlier work cannot stand in
        // front of the first line a test reads.
        ndk::LogSink::clear();
        ASSERT_TRUE(host::HostAds::install(testing_support::JavaVm::vm()));
    }
    void TearDown() override {
        std::filesystem::remove_all(_base);
        JvmTest::TearDown();
    }
    static std::vector<std::string> adClassLines() {
        std::vector<std::string> out;
        for (const ndk::LogEntry& e : ndk::LogSink::entries())
            if (e.tag == "ADManagerNative") out.push_back(e.text);
        return out;
    }
    std::string _base;
};

TEST_F(HostAdsJvm, AdCallsTheJavaSideReceivesGoToTheLog) {
    ADManager::init();
    std::vector<std::string> lines = adClassLines();
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "init()");
    // The whole list is searched for a line with the right beginning, so the order in which
    // sources are loaded does not matter.
    bool sourceLine = false;
    for (const std::string& line : lines)
        sourceLine = sourceLine || line.rfind("loadAdSource({agent=Beacon, appid=beacon-app-0002", 0) == 0;
    EXPECT_TRUE(sourceLine);
    // As the host's `log` prints it.
    EXPECT_NE(ndk::LogSink::text().find("D/ADManagerNative: init()\n"), std::string::npos);
}

TEST_F(HostAdsJvm, ReadyAndResultSteerWhatTheJavaSideAnswers) {
    std::string error;
    EXPECT_FALSE(host::HostAds::setReady("home_mfzs", true, error)); // nothing adopted yet
    EXPECT_EQ(error, "no ad position 'home_mfzs' in the adopted ad configuration");
    ADManager::init();
    // Readiness is not there as soon as init returns, so it is polled for.
    ASSERT_TRUE(untilAcrossThreads([] { return ADManager::isAdReady("home_mfzs"); }));

    // Readiness is steered by agents and type, so naming one position also changes others that use
    // the same ones.
    ASSERT_TRUE(host::HostAds::setReady("home_mfzs", false, error)) << error;
    ASSERT_TRUE(untilAcrossThreads([] { return !ADManager::isAdReady("home_mfzs"); }));
    EXPECT_FALSE(ADManager::isAdReady("rotary_mfzs")); // the same agents and type
    EXPECT_TRUE(ADManager::isAdReady("pause"));         // another type
    ASSERT_TRUE(host::HostAds::setReady("home_mfzs", true, error)) << error;
    ASSERT_TRUE(untilAcrossThreads([] { return ADManager::isAdReady("home_mfzs"); }));

    ASSERT_TRUE(host::HostAds::setResult("home_mfzs", 1, error)) << error;
    // -1 stands for no answer yet, which works because the result set above is 1. The wait below
    // ends when the callback overwrites it.
    int result = -1;
    ADManager::openAd("home_mfzs", [&](ADSourceItem*, int r) { result = r; });
    ASSERT_TRUE(untilAcrossThreads([&] { return result != -1; }));
    EXPECT_EQ(result, 1);
    bool openLogged = false;
    for (const std::string& line : adClassLines()) openLogged = openLogged || line.rfind("openAd({agent=", 0) == 0;
    EXPECT_TRUE(openLogged);

    // An unknown name is refused with a message even after a configuration has been adopted.
    EXPECT_FALSE(host::HostAds::setResult("no_such_position", 0, error));
    EXPECT_EQ(error, "no ad position 'no_such_position' in the adopted ad configuration");
}

} // namespace
