// The ad manager without a Java side: the initial loads, the listeners and callbacks the
// platform's reports reach (matched by ad type, run on the main thread), the queries against
// the sample configuration, rewards, and every platform call a safe no-op.
#include "services/ad/ADManager.h"
#include "tests/services/ad/AdFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace kelvo::ad;

// Each test drives the manager from the main thread or, through onOtherThread, from a second
// thread as Java would. The callbacks checked here run at once when the report is made on the main
// thread. A report from another thread is posted instead and takes effect in the next frames()
// call, so the tests look both before and after that call.
class AdManagerCore : public adtest::AdFixture {
protected:
    // Items per "agent/type".
    static std::map<std::string, int> itemCounts() {
        // Counts items whatever their status, so a duplicate load shows up as a higher number and
        // an unexpected agent or type as an extra key in the comparison.
        std::map<std::string, int> counts;
        for (const auto& item : manager()->getSourceItems()) counts[item->source->agent + "/" + item->type()]++;
        return counts;
    }
    // Runs `report` on a thread of its own, as a Java thread reports, and waits for it.
    static void onOtherThread(const std::function<void()>& report) {
        // The join means the reports have been made when this returns, but tasks they posted to
        // the main thread still wait for frames(). Locals captured by reference stay valid for the
        // reporter's whole life.
        std::thread reporter(report);
        reporter.join();
    }
};

// The splash position has no source offering that type, so no item is expected for it. The two
// plaque positions do not double the plaque loads: three plaque items are made in all, because the
// count follows the sources of a type.
TEST_F(AdManagerCore, InitialLoadsByTypeAndNumberOfSources) {
    writeAsset("ConfigAD.xml", R"(<root><adsources>
        <adsource agent="A"><placement type="plaque"/><placement type="banner"/><placement type="native"/></adsource>
        <adsource agent="B"><placement type="plaque"/><placement type="video"/><placement type="native"/></adsource>
        <adsource agent="C"><placement type="native" code="n1"/><placement type="native" code="n2"/></adsource>
      </adsources><adpositions>
        <adposition name="p" type="plaque"/><adposition name="b" type="banner"/><adposition name="v" type="video"/>
        <adposition name="n" type="native"/><adposition name="s" type="splash"/><adposition name="p2" type="plaque"/>
      </adpositions></root>)");
    manager()->initConfig();
    const std::map<std::string, int> expected = {
        {"A/plaque", 2}, {"B/plaque", 1},                // two sources of plaques: first, first, second
        {"A/banner", 2},                                 // one source of banners: twice
        {"B/video", 1},                                  // one source of another type: once
        {"A/native", 1}, {"B/native", 1}, {"C/native", 2}, // three sources: each once, every placement
    };
    EXPECT_EQ(itemCounts(), expected);
    // With no Java side nothing answers the load requests, so the items stay at 1 until a test
    // reports something else.
    for (const auto& item : manager()->getSourceItems()) EXPECT_EQ(item->getStatus(), 1); // loading
    EXPECT_TRUE(loggedLine("ADLog", "loadAdInitial SourceListSize = 3, PositionListSize = 6"));
    EXPECT_TRUE(loggedLine("ADLog", "loadAdInitial loadAdSource Agent = C"));
    // Both calls must leave the counts alone. A repeat that loaded again would raise, for example,
    // A/plaque from 2 to 4.
    manager()->loadAdInitial();
    manager()->initConfig(); // a second start: loads nothing again
    EXPECT_EQ(itemCounts(), expected);
}

TEST_F(AdManagerCore, SampleConfigurationLoadsItsFirstItems) {
    adoptSample();
    // The same rule on the sample: plaques load first, first, second (2 + 1), the banner agent
    // loads twice, and each video agent once.
    const std::map<std::string, int> expected = {
        {"Tesmo/plaque", 2}, {"Beacon/plaque", 1}, {"Tesmo/banner", 2}, {"Tesmo/video", 1}, {"Beacon/video", 1}};
    EXPECT_EQ(itemCounts(), expected);
}

TEST_F(AdManagerCore, PositionParametersOfTheSampleConfiguration) {
    adoptSample();
    struct Case {
        const char* position;
        const char* key;
        const char* value;
    };
    // The last three rows with an empty value show that a missing parameter, an unknown position
    // and an unknown key all read as "", so a caller cannot tell them apart by the result.
    const Case cases[] = {
        {"level_win", "startLevel", "3"},         {"level_win", "intervalLevel", "2"},
        {"home_mfzs", "VideoLimitNum", "5"},      {"rotary_mfzs", "VideoLimitNum", "3"},
        {"level_win_double", "VideoLimitNum", "3"}, {"level_fail_mfzs", "VideoLimitNum", ""},
        {"no_such_position", "startLevel", ""},   {"level_win", "nothing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADManager::getAdPositionParam(c.position, c.key), c.value) << c.position << " " << c.key;
}

TEST_F(AdManagerCore, ReadinessByPositionAgentsAndType) {
    adoptSample();
    EXPECT_FALSE(ADManager::isAdReady("home_mfzs")); // loading only
    // Moves the video items from 1 to 3 and leaves plaques and banners at 1, which is why the
    // later checks on those types depend on their own reports.
    reportLoaded("video");
    EXPECT_TRUE(ADManager::isAdReady("home_mfzs"));
    EXPECT_TRUE(ADManager::isAdReady("home_mfzs", "video"));
    // The optional second argument has to agree with the position's own type. A ready video does
    // not make the position ready for a plaque.
    EXPECT_FALSE(ADManager::isAdReady("home_mfzs", "plaque"));
    EXPECT_FALSE(ADManager::isAdReady("no_such_position"));
    reportLoaded("plaque");
    EXPECT_TRUE(ADManager::isAdReady("pause"));
    EXPECT_FALSE(ADManager::isAdReady("pause", "video")); // ready, but a plaque position
    EXPECT_FALSE(ADManager::isAdReady("banner"));         // its banners still load
}

TEST_F(AdManagerCore, ListenersHearEveryPositionOfTheItemsType) {
    adoptSample();
    std::vector<std::string> heard;
    // The name is captured by value because the stored listener outlives this call's parameter,
    // while heard belongs to the test and is captured by reference.
    auto listen = [&](const std::string& name) {
        ADManager::addAdPositionListener(name, [&heard, name](AdPositionListenerEvent e) {
            heard.push_back(name + ":" + std::to_string(static_cast<int>(e)));
        });
    };
    listen("pause");
    listen("home");
    listen("home_mfzs");
    // A position keeps its first listener: "second" appears in none of the results below.
    ADManager::addAdPositionListener("pause", [&](AdPositionListenerEvent) { heard.push_back("second"); });
    auto plaque = itemsOf("plaque").at(0);
    // Status 7 arrives as event 0, a click as event 2 and status 9 as event 1. home_mfzs is a
    // video position, so a plaque's report leaves it silent. No frames() is needed, as the report
    // comes from the main thread.
    plaque->setStatus(7);
    // Sorted so that the check does not depend on the order in which positions are notified.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"home:0", "pause:0"}));
    heard.clear();
    plaque->onClicked();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"home:2", "pause:2"}));
    heard.clear();
    plaque->setStatus(3); // neither opened nor closed
    EXPECT_TRUE(heard.empty());
    ADManager::removeAdPositionListener("home");
    plaque->setStatus(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause:1"}));
}

TEST_F(AdManagerCore, ListenerTaskReadsTheStatusWhenItRuns) {
    adoptSample();
    std::vector<std::pair<int, bool>> heard; // event, on the main thread
    ADManager::addAdPositionListener("pause", [&](AdPositionListenerEvent e) {
        heard.emplace_back(static_cast<int>(e), std::this_thread::get_id() == mainThread);
    });
    auto plaque = itemsOf("plaque").at(0);
    // Both tasks are queued before either runs. By then the item's status is 9, so the report made
    // for 7 is also heard as event 1 (closed), and an open followed quickly by a close gives two
    // closes.
    onOtherThread([&] {
        plaque->setStatus(7);
        plaque->setStatus(9);
    });
    EXPECT_TRUE(heard.empty()); // posted, not run yet
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, true}, {1, true}}));
}

TEST_F(AdManagerCore, ReadyChangedAndStatusCallbacksOnTheMainThread) {
    adoptSample();
    std::vector<bool> readiness;
    std::vector<int> statuses;
    bool onMain = true;
    ADManager::addAdReadyChangedCallback("home_mfzs", [&](bool ready) {
        readiness.push_back(ready);
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    // A second callback for the same position is not added. If it were, the single report below
    // would leave an extra false in readiness.
    ADManager::addAdReadyChangedCallback("home_mfzs", [&](bool) { readiness.push_back(false); });
    ADManager::setAdStatusChangedCallback([&](ADSourceItem* item) {
        statuses.push_back(item->getStatus());
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    ADManager::setAdStatusChangedCallback(nullptr); // ignored: the first stays
    auto video = itemsOf("video").at(0);
    // One report feeds both callbacks: readiness gets true for the video position, and the status
    // callback gets the item, whose status reads 3.
    onOtherThread([&] { video->setStatus(3); });
    frames(1);
    EXPECT_EQ(readiness, (std::vector<bool>{true}));
    EXPECT_EQ(statuses, (std::vector<int>{3}));
    onOtherThread([&] { itemsOf("plaque").at(0)->setStatus(3); }); // another type: no readiness call
    frames(1);
    EXPECT_EQ(readiness.size(), 1u);
    EXPECT_EQ(statuses, (std::vector<int>{3, 3}));
    ADManager::removeAdReadyChangedCallback("home_mfzs");
    // Made on the main thread, so a callback still registered would have run before the next line
    // checks the size.
    video->setStatus(4);
    EXPECT_EQ(readiness.size(), 1u);
    EXPECT_TRUE(onMain);
}

TEST_F(AdManagerCore, AwakenSuitableUnlessAPlaqueOrVideoIsShown) {
    // With no items there is nothing on screen, so the answer is true even before a configuration
    // is adopted.
    EXPECT_TRUE(manager()->isAwakenADSuitable()); // no items at all
    adoptSample();
    itemsOf("banner").at(0)->setStatus(7);
    EXPECT_TRUE(manager()->isAwakenADSuitable());
    // For each type, status 7 blocks the awaken ad and status 9 frees it again. The banner left at
    // 7 above stays open throughout and does not count.
    for (const char* type : {"plaque", "video"}) {
        auto item = itemsOf(type).at(0);
        item->setStatus(7);
        EXPECT_FALSE(manager()->isAwakenADSuitable()) << type;
        item->setStatus(9);
        EXPECT_TRUE(manager()->isAwakenADSuitable()) << type;
    }
}

TEST_F(AdManagerCore, RewardReachesTheMainThreadWithWhatJavaGave) {
    adoptSample();
    std::vector<std::string> rewards;
    ADManager::setAddGameCoinCallback([&](ADSourceItem* item, int a, int b, std::string text) {
        rewards.push_back((item ? std::to_string(item->id) : "null") + " " + std::to_string(a) + " " +
                          std::to_string(b) + " " + text +
                          (std::this_thread::get_id() == mainThread ? " main" : " other"));
    });
    auto video = itemsOf("video").at(0);
    // The amounts, including -1, and the null item must pass through unchanged. The empty text
    // leaves two spaces in a row in the expected "null 0 0  main".
    onOtherThread([&] {
        manager()->addGameCoin(video.get(), 50, -1, "coins");
        manager()->addGameCoin(nullptr, 0, 0, "");
    });
    EXPECT_TRUE(rewards.empty());
    frames(1);
    EXPECT_EQ(rewards, (std::vector<std::string>{std::to_string(video->id) + " 50 -1 coins main", "null 0 0  main"}));
    // Unlike setAdStatusChangedCallback, which ignores null, this setter accepts it and drops the
    // callback, so the third reward adds no entry.
    ADManager::setAddGameCoinCallback(nullptr); // clears
    manager()->addGameCoin(video.get(), 1, 1, "x");
    EXPECT_EQ(rewards.size(), 2u);
}

TEST_F(AdManagerCore, ManualCheckStillRunningWhenTheProcessExits) {
    // Real 3 s waits: the test ends while the check thread sleeps, and the process's exit
    // must end it cleanly (no use of the freed state).
    adoptSample();
    auto video = itemsOf("video").at(0);
    // Asked twice on one item, and with no sleeper installed by this test the waits keep their
    // real length.
    video->setManualCheckStatus();
    video->setManualCheckStatus();
    frames(2);
}

TEST_F(AdManagerCore, WithoutAJavaSideEveryPlatformCallIsASafeNoOp) {
    // Called twice to show that a repeated start is harmless too. Since the configuration is not
    // adopted here, adoptSample() has to do it further down.
    ADManager::init(); // no JNI environment: the start stops before the configuration
    ADManager::init();
    EXPECT_FALSE(manager()->isConfigAdopted());
    EXPECT_EQ(ADManager::getScreenSize(), engine::Size(640, 1136));
    ADManager::setBannerType(2);
    // The banner type reads back as set, so it does not depend on a Java answer.
    EXPECT_EQ(ADManager::getBannerType(), 2);
    kelvo_ad_ADManager_init();

    adoptSample();
    reportLoaded();
    std::vector<int> results;
    ADManager::openAd("home_mfzs", [&](ADSourceItem*, int r) { results.push_back(r); });
    // The test fixes no draws, so which agent's video gets opened is not known in advance. The
    // loop therefore looks for the item that reached 6.
    std::shared_ptr<ADSourceItem> opening;
    for (const auto& item : itemsOf("video"))
        if (item->getStatus() == 6) opening = item; // the platform was asked, and said nothing
    ASSERT_TRUE(opening);
    ADManager::closeAd("home_mfzs");
    // Closing moves the item from 6 to 8 and it stays there, since 9 would have to be reported by
    // the platform.
    EXPECT_EQ(opening->getStatus(), 8);
    manager()->checkAdOnPlatform(opening.get());
    EXPECT_EQ(manager()->getSupportAgents(), "");
    // Gives a posted result the chance to arrive, otherwise the empty check would prove nothing.
    frames(2);
    EXPECT_TRUE(results.empty()); // no platform, no result
}

} // namespace
