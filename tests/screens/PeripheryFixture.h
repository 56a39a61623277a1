// Fixture of the periphery boxes' tests: the shops' fixture (simulated time, the sample
// data, a current screen, the sounds and toasts played and shown) with a screen that
// records the main loop's messages, the sample ad configuration adopted by the real ad
// service (no Java side: a test marks the videos loaded and reports how one ended), and a
// loopback server standing for the maker's redeem-code and channel servers, answering the
// sample replies of data/servers/ by the code asked.
//
//   videosLoaded();                        // every video of the sample ready
//   tapWidget(box, "Button_get");          // the box opens the video
//   finishVideo(0);                        // the Java side's report: watched to the end
//   answerCode("FE-1111", "redpoint-FE-1111.xml");
#pragma once

#include "tests/screens/ShopsFixture.h"
#include "tests/support/LoopbackHttp.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace periphery_test {

// A screen root that keeps the kinds of the messages the main loop delivers to it.
class RecordingScreen : public shops_test::TestScreen {
public:
    static RecordingScreen* create();
    void handleMessage(int kind, int first, int second, void* object) override;
    std::vector<int> messages;
};

class PeripheryFixture : public shops_test::ShopsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- Ads ---------------------------------------------------------------------------
    // The sample ad configuration adopted; its first ads are loading, none is ready.
    void adoptAds();
    // Every video ad that is loading reported loaded.
    static void videosLoaded();
    // The video being shown, reported ended with `result` (0 watched) as the Java side
    // reports it; false when no video is being shown.
    static bool finishVideo(int result);
    static bool videoShowing();
    // Background music calls recorded by the audio engine (pause, resume, stop).
    static int musicCalls(const std::string& operation);

    // --- Servers -----------------------------------------------------------------------
    // The code asked in a look-up's request target (the last "#" field of its value).
    static std::string codeOf(const std::string& target);
    // The servers made unreachable.
    void serversDown();
    // The sample reply (a file of data/servers/) a code gets; a code without one gets the
    // reply of answerOthers (at first "redpoint-refused.xml").
    void answerCode(const std::string& code, const std::string& reply);
    void answerOthers(const std::string& reply);
    // The codes the servers were asked, in order.
    std::vector<std::string> codesAsked();

    // Frames (a moment for the worker between them) until `done` holds; bounded.
    static bool pumpUntil(const std::function<bool()>& done);

    RecordingScreen* recorder = nullptr;
    std::string assets;
    std::mutex mutex;
    std::map<std::string, std::string> codeReplies;
    std::string otherReply = "redpoint-refused.xml";
    std::vector<std::string> asked;
    std::unique_ptr<testing_support::HttpServer> server;
};

} // namespace periphery_test
