// The lucky wheel on the sample table: the draw's thresholds, the highlight's step timeline,
// what a spin uses and each sector grants, the video sector, closing, and the counters.
#include "foundation/CUserInfo.h"
#include "foundation/Strings.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/UIHelper.h"
#include "screens/EnergyShopLayer.h"
#include "screens/RotaryLayer.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIRewardLayer.h"
#include "services/game/AdManagerExt.h"
#include "tests/screens/PeripheryFixture.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

// Runs the lucky wheel against simulated time, seeded draws and simulated video ads, checking its
// state, sounds, labels and the player's profile. A typical test prepares the profile and ads,
// opens the wheel, seeds the draw for a chosen sector and spins until the end sound. The result is
// then either a reward popup or a video whose outcome the test supplies. Seeding must come
// directly before the spin, because another draw from the shared generator in between would change
// the sector. Recorded sounds serve as the clock marks for steps and stops, so tests clear them
// before measuring.
class Wheel : public periphery_test::PeripheryFixture {
protected:
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }

    RotaryLayer* openWheel() {
        auto* wheel = new RotaryLayer();
        EXPECT_TRUE(wheel->init());
        wheel->autorelease();
        open(wheel, 3);
        seconds(0.5); // the start and close buttons' entrance
        return wheel;
    }
    // Seeds the draw so that the next spin stops on `sector`.
    static void drawNext(RotaryLayer* wheel, int sector) {
        // Tries seeds in turn and asks the wheel itself which sector the first number of each
        // would give, so the helper keeps working when the table's weights change. Dividing by
        // 2147483647, the largest lrand48 value, maps the number to 0 through 1.
        for (long seed = 1; seed < 10000; ++seed) {
            srand48(seed);
            if (wheel->getRandomIndexByRandomNum(static_cast<float>(lrand48() / 2147483647.0)) != sector) continue;
            // The trial above used up the seed's first number; seeding again makes the spin draw
            // that same number.
            srand48(seed);
            return;
        }
        // FAIL returns from this helper only. The calling test carries on with an unsuitable seed,
        // but is already marked as failed.
        FAIL() << "no seed draws sector " << sector;
    }
    // Runs frames until the wheel has stopped and its reward (or video) is up.
    bool spinToTheEnd(RotaryLayer* wheel) {
        // Calls the spin directly, so the start button need not be enabled and tests can spin
        // without a loaded video.
        wheel->startRotary();
        // Forgets earlier sounds, so an end sound from a previous spin cannot satisfy the wait
        // below.
        sounds.clear();
        if (!until([&] { return hasSound("sounds/Wheel_end.mp3"); }, 600)) return false;
        seconds(0.3); // the reward comes 0.2 s after the stop
        return true;
    }
    bool hasSound(const std::string& path) const {
        for (const std::string& s : sounds)
            if (s == path) return true;
        return false;
    }
    static std::string textOf(Node* root, const std::string& name) {
        Node* node = ui::Helper::seekNodeByName(root, name);
        if (auto* b = dynamic_cast<ui::TextBMFont*>(node)) return b->getString();
        if (auto* a = dynamic_cast<ui::TextAtlas*>(node)) return a->getString();
        return "<none>";
    }
    static std::string videoCount() {
        // The default tells a counter never stored apart from one stored as empty.
        return UserDefault::getInstance()->getStringForKey("rotary_mfzs_VIDEO_NUM", "<unset>");
    }
};

TEST_F(Wheel, DrawThresholdsFromTheTable) {
    RotaryLayer* wheel = openWheel();
    const std::vector<float> t = wheel->thresholds();
    // Running sums of the sectors' weights: sector 2 covers 0.2 to 0.4, twice the width of sector
    // 1. The last sector takes whatever remains up to 1.0.
    const std::vector<float> expected = {0.1f, 0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};
    ASSERT_EQ(t.size(), expected.size());
    for (size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(t[k], expected[k], 1e-6) << k;
    struct Case {
        float x;
        int sector;
    };
    // A number equal to a threshold still belongs to the sector that ends there, so 0.3 and t[2]
    // both give 2. Those edges use the wheel's own sums, because an added-up float may differ
    // slightly from the literal. Numbers above 1 or below 0 fall back to sector 0.
    const Case cases[] = {
        {0.0f, 0},  {0.05f, 0}, {t[0], 0},  {0.11f, 1}, {t[1], 1},  {0.3f, 2},   {t[2], 2},  {0.45f, 3},
        {0.55f, 4}, {0.65f, 5}, {0.75f, 6}, {t[6], 6},  {0.81f, 7}, {0.999f, 7}, {1.0f, 7},  {1.2f, 0},
        {-0.1f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(wheel->getRandomIndexByRandomNum(c.x), c.sector) << c.x;
}

TEST_F(Wheel, ThresholdsCountTheHeaderAndSkipZeroSums) {
    // A header whose column 3 reads as a number adds it; a sector of weight 0 adds no
    // threshold of its own, so the ones after it move down.
    files.write("config/LotteryConfig_free.csv",
                "id,name,count,0.05\n0,a,1,0.1\n1,b,1,0\n2,c,1,0.2\n3,d,1,0.1\n4,e,1,0.1\n5,f,1,0.1\n6,g,1,0.1\n7,h,1,0\n");
    RotaryLayer* wheel = openWheel();
    const std::vector<float> t = wheel->thresholds();
    // The header gives 0.05, sector 0 raises it to 0.15, sector 1 with weight 0 repeats 0.15, and
    // sector 2 makes 0.35. The sums reach 0.75 at sector 6, and the last entry is 1.0 even though
    // sector 7 weighs 0. The header's entry makes nine thresholds for eight sectors.
    const std::vector<float> expected = {0.05f, 0.15f, 0.15f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 1.0f};
    ASSERT_EQ(t.size(), expected.size());
    for (size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(t[k], expected[k], 1e-6) << k;
}

TEST_F(Wheel, StepTimelineOfASpin) {
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 3);
    wheel->startRotary();
    sounds.clear();
    // The wheel's own 0.02 s step, called as the scheduler calls it.
    std::vector<float> steps;
    // Negative means not stopped yet; it also ends the loop below once a time is stored.
    float stoppedAt = -1;
    float t = 0;
    // At most 400 calls of 0.02 s, or 8 s of wheel time, so a wheel that never stops fails the
    // test instead of hanging it. No frames run here, so these calls alone move the wheel.
    for (int call = 0; call < 400 && stoppedAt < 0; ++call) {
        t += 0.02f;
        // Only sounds added by this one call get the current time.
        const size_t before = sounds.size();
        wheel->updateRotary(0.02f);
        for (size_t i = before; i < sounds.size(); ++i) {
            if (sounds[i] == "sounds/Wheel_move.mp3") steps.push_back(t);
            if (sounds[i] == "sounds/Wheel_end.mp3") stoppedAt = t;
        }
    }
    ASSERT_GE(stoppedAt, 0) << "the wheel never stopped";
    EXPECT_EQ(wheel->getLitSector(), wheel->getTargetSector());
    EXPECT_EQ(wheel->getTargetSector(), 3);
    // First step, fast phase and the two slower phases add up to 3.22 s at the earliest. The
    // tolerance of 0.021 s is one 0.02 s call plus rounding, since a step can only fall on a call.
    EXPECT_GE(stoppedAt, 0.02f + 2.4f + 0.5f + 0.3f - 0.021f);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 0.02f, 1e-4); // the first call steps at once
    // Gap to the next step by the time of the step that starts it.
    struct Window {
        float from, to, gap;
    };
    const Window windows[] = {
        {0.0f, 0.03f, 0.3f},     // the first step waits 0.3 s for the next
        {0.31f, 2.40f, 0.08f},   // phase 1: 2.4 s of fast steps
        {2.50f, 10.0f, 0.2f},    // phases 2 and 3, and until the target
    };
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        for (const Window& w : windows) {
            // Steps between two windows, such as one at 2.45 s, are not judged, because the change
            // of pace may fall on either side of them.
            if (steps[i] < w.from || steps[i] > w.to) continue;
            EXPECT_NEAR(steps[i + 1] - steps[i], w.gap, 0.021f) << "step at " << steps[i];
        }
    }
    // The wheel stops within one slow gap of its last step, again allowing for one call.
    EXPECT_GE(steps.back(), stoppedAt - 0.2f - 0.021f);
}

TEST_F(Wheel, WaitingStepsEvery800Milliseconds) {
    RotaryLayer* wheel = openWheel();
    sounds.clear();
    // Taken after openWheel has already run 0.5 s, so the comparison below counts just the steps
    // of the measured period.
    const int lit = wheel->getLitSector();
    seconds(4.0);
    int steps = 0;
    for (const std::string& s : sounds) steps += s == "sounds/Wheel_move.mp3";
    // 4.0 s hold five periods of 0.8 s. The lit sector moves on by five and wraps at eight, so a
    // start at 6 would end at 3.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(wheel->getLitSector(), (lit + 5) % 8);
    // Only the lit sector's cover is hidden.
    for (int sector = 0; sector < 8; ++sector)
        EXPECT_EQ(ui::Helper::seekNodeByName(wheel, "img_cover_" + std::to_string(sector))->isVisible(),
                  sector != wheel->getLitSector())
            << sector;
}

TEST_F(Wheel, TappedSpinUsesADailySpinAndStoresTheDay) {
    adoptAds();
    // The start button is active only while a video is ready, although this spin is paid from the
    // daily count.
    videosLoaded();
    user()->setVideoPlayCount(3);
    RotaryLayer* wheel = openWheel();
    EXPECT_EQ(textOf(wheel, "Video_left_count"), "3");
    ASSERT_TRUE(wheel->getStartButton()->isTouchEnabled());
    ASSERT_TRUE(tapWidget(wheel->getStartButton()));
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_EQ(user()->getVideoPlayCount(), 2);
    EXPECT_EQ(textOf(wheel, "Video_left_count"), "2");
    // The day is stored as year, month and day without separators. The next test expects it to
    // stay unset when no spin was used.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("RotaryLastPlayTimeTY_2", ""), "20260101");
    // Saved: a restart on the same day keeps the count.
    restart();
    EXPECT_EQ(user()->getVideoPlayCount(), 2);
}

TEST_F(Wheel, StartDoesNothingWithoutSpinsEvenWhenTheVideoIsReady) {
    adoptAds();
    videosLoaded();
    user()->setVideoPlayCount(0);
    RotaryLayer* wheel = openWheel();
    // The video's readiness makes the button active...
    ASSERT_TRUE(wheel->getStartButton()->isTouchEnabled());
    ASSERT_TRUE(tapWidget(wheel->getStartButton()));
    // ...but no spin is left.
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(user()->getVideoPlayCount(), 0);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("RotaryLastPlayTimeTY_2", ""), "");
}

TEST_F(Wheel, StartButtonFollowsTheVideosReadiness) {
    adoptAds();
    user()->setVideoPlayCount(3);
    RotaryLayer* wheel = openWheel();
    EXPECT_FALSE(wheel->getStartButton()->isTouchEnabled());
    EXPECT_FALSE(wheel->getStartButton()->isBright());
    tapWidget(wheel->getStartButton());
    EXPECT_FALSE(wheel->isSpinning());
    videosLoaded();
    // The wheel is not told of the loaded video by this test; the wait gives it time to notice by
    // itself.
    seconds(2.1);
    EXPECT_TRUE(wheel->getStartButton()->isTouchEnabled());
    EXPECT_TRUE(wheel->getStartButton()->isBright());
}

TEST_F(Wheel, EachSectorGrantsItsItemThroughTheRewardPopup) {
    struct Case {
        int sector;
        int item;
        int count;
    };
    // Sector 6 is left out because it shows a video instead of a popup; the video tests below
    // cover it.
    const Case cases[] = {{0, 0, 1}, {1, 2, 1}, {2, 1, 20}, {3, 3, 5}, {4, 35, 1}, {5, 4, 1}, {7, 1, 50}};
    for (const Case& c : cases) {
        setCoins(100);
        // Ten is well below the full 30, so the energy reward can be added in full.
        user()->setEnergys(10);
        const int toolBefore = CUserInfo::getToolNum(c.item);
        RotaryLayer* wheel = openWheel();
        drawNext(wheel, c.sector);
        ASSERT_TRUE(spinToTheEnd(wheel)) << c.sector;
        auto* reward = findKind<UIRewardLayer>(wheel);
        ASSERT_NE(reward, nullptr) << c.sector;
        EXPECT_EQ(reward->getParent(), wheel);
        EXPECT_EQ(reward->getItemId(), c.item) << c.sector;
        EXPECT_EQ(reward->getCount(), c.count) << c.sector;
        if (c.item == ITEM_ID_COIN)
            EXPECT_EQ(user()->getCoins(), 100u + c.count) << c.sector;
        else if (c.item == ITEM_ID_ENERGY)
            EXPECT_EQ(user()->getEnergys(), 10u + c.count) << c.sector;
        else
            EXPECT_EQ(CUserInfo::getToolNum(c.item), toolBefore + c.count) << c.sector;
        // The wheel stays stopped while the reward shows.
        EXPECT_TRUE(wheel->isSpinning());
        sounds.clear();
        seconds(1.0);
        EXPECT_FALSE(hasSound("sounds/Wheel_move.mp3"));
        // Takes the popup away with its parent, so the next case finds only its own wheel and
        // reward.
        wheel->removeFromParent();
    }
}

TEST_F(Wheel, VideoSectorGrantsTenCoinsWhenWatched) {
    adoptAds();
    videosLoaded();
    // Gives the counter a known start of 3, so the single watched video must leave 2.
    AdManagerExt::resetVideoNum("rotary_mfzs");
    ASSERT_EQ(videoCount(), "3");
    setCoins(100);
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 6);
    ASSERT_TRUE(spinToTheEnd(wheel));
    ASSERT_TRUE(videoShowing());
    // Nothing is granted when the wheel stops on this sector; the popup waits for the video's
    // result.
    EXPECT_EQ(findKind<UIRewardLayer>(wheel), nullptr);
    EXPECT_FALSE(wheel->canClose());
    EXPECT_EQ(musicCalls("pauseBackgroundMusic"), 1);
    // Result 0 stands for a watched video, while 1 in the next test is a failed one. The frames
    // after it give the result time to reach the wheel.
    ASSERT_TRUE(finishVideo(0));
    frames(2);
    EXPECT_EQ(musicCalls("resumeBackgroundMusic"), 1);
    EXPECT_TRUE(wheel->canClose());
    auto* reward = findKind<UIRewardLayer>(wheel);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), 22);
    EXPECT_EQ(user()->getCoins(), 110u);
    EXPECT_EQ(videoCount(), "2");
}

TEST_F(Wheel, FailedVideoReturnsToWaiting) {
    adoptAds();
    videosLoaded();
    AdManagerExt::resetVideoNum("rotary_mfzs");
    setCoins(100);
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 6);
    ASSERT_TRUE(spinToTheEnd(wheel));
    ASSERT_TRUE(finishVideo(1));
    frames(2);
    EXPECT_FALSE(wheel->isSpinning());
    // Sectors run from 0 to 7, so 8 means that no target is set.
    EXPECT_EQ(wheel->getTargetSector(), 8);
    EXPECT_TRUE(wheel->canClose());
    EXPECT_EQ(user()->getCoins(), 100u);
    // A failed video does not use up one of the counted views.
    EXPECT_EQ(videoCount(), "3");
    sounds.clear();
    // Longer than two waiting periods of 0.8 s, so at least one step must be heard.
    seconds(1.7);
    EXPECT_TRUE(hasSound("sounds/Wheel_move.mp3")); // stepping again
}

TEST_F(Wheel, VideoSectorWithoutAReadyVideoGrantsNothing) {
    adoptAds(); // nothing loaded
    setCoins(100);
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 6);
    ASSERT_TRUE(spinToTheEnd(wheel));
    EXPECT_FALSE(videoShowing());
    // No result ever comes: closing is refused for 5 s, the wheel stays stopped.
    EXPECT_FALSE(wheel->canClose());
    seconds(5.0);
    EXPECT_TRUE(wheel->canClose());
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_EQ(findKind<UIRewardLayer>(wheel), nullptr);
    EXPECT_EQ(user()->getCoins(), 100u);
}

TEST_F(Wheel, ClosingIsRefusedWhileTheVideoShowsForAtMostFiveSeconds) {
    adoptAds();
    videosLoaded();
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 6);
    ASSERT_TRUE(spinToTheEnd(wheel));
    ASSERT_TRUE(videoShowing());
    // The tap itself is delivered, so tapWidget succeeds; the refusal shows in the wheel keeping
    // its parent.
    ASSERT_TRUE(tapWidget(wheel, "Button_Close"));
    EXPECT_EQ(wheel->getParent(), screen);
    // The video came up during spinToTheEnd, so part of the block has already passed and 5.0 s
    // more go beyond its end. Closing then works although no result has arrived.
    seconds(5.0);
    EXPECT_TRUE(wheel->canClose());
    ASSERT_TRUE(tapWidget(wheel, "Button_Close"));
    frames(1);
    EXPECT_EQ(findKind<RotaryLayer>(scene()), nullptr);
}

TEST_F(Wheel, VideoResultAfterTheWheelWentIsDropped) {
    adoptAds();
    videosLoaded();
    AdManagerExt::resetVideoNum("rotary_mfzs");
    setCoins(100);
    RotaryLayer* wheel = openWheel();
    drawNext(wheel, 6);
    ASSERT_TRUE(spinToTheEnd(wheel));
    // Outlasts the closing block, so the wheel can be removed while its video is still pending.
    // The wheel pointer must not be used after that tap.
    seconds(5.0);
    ASSERT_TRUE(tapWidget(wheel, "Button_Close"));
    frames(2);
    ASSERT_EQ(findKind<RotaryLayer>(scene()), nullptr);
    // The video counts as watched, yet with the wheel gone there are no coins, no popup and no
    // counted view. The music resumes all the same, so that step may not depend on the wheel being
    // there.
    ASSERT_TRUE(finishVideo(0));
    frames(2);
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_EQ(videoCount(), "3");
    EXPECT_EQ(findKind<UIRewardLayer>(scene()), nullptr);
    EXPECT_GE(musicCalls("resumeBackgroundMusic"), 1);
}

TEST_F(Wheel, EnergyCountersAndTimer) {
    user()->setEnergys(12);
    user()->energySeconds = 65;
    RotaryLayer* wheel = openWheel();
    EXPECT_EQ(textOf(wheel, "BitmapLabel_currentEnergy"), "12");
    // 65 seconds are one minute and five seconds, both padded to two digits.
    EXPECT_EQ(textOf(wheel, "BitmapLabel_timer"), "01:05");
    user()->energySeconds = 9;
    // The timer label is refreshed as time passes, so the new value needs a wait. The energy and
    // coin changes below show without a single frame.
    seconds(1.0);
    EXPECT_EQ(textOf(wheel, "BitmapLabel_timer"), "00:09");
    // Full energy hides the counters and turns the energy button off.
    user()->setEnergys(30);
    EXPECT_FALSE(ui::Helper::seekNodeByName(wheel, "BitmapLabel_timer")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(wheel, "BitmapLabel_currentEnergy")->isVisible());
    auto* energy = dynamic_cast<ui::Widget*>(ui::Helper::seekNodeByName(wheel, "Button_currentEnergy"));
    EXPECT_FALSE(energy->isTouchEnabled());
    EXPECT_FALSE(energy->isBright());
    setCoins(321);
    EXPECT_EQ(textOf(wheel, "BitmapLabel_currentCoin"), "321");
}

TEST_F(Wheel, FullEnergyAtOpeningHidesTheCounters) {
    user()->setEnergys(30);
    // Unlike the test above, no change follows the opening, so the wheel must apply the full state
    // while it is being set up.
    RotaryLayer* wheel = openWheel();
    EXPECT_FALSE(ui::Helper::seekNodeByName(wheel, "BitmapLabel_timer")->isVisible());
    EXPECT_FALSE(ui::Helper::seekNodeByName(wheel, "BitmapLabel_currentEnergy")->isVisible());
}

TEST_F(Wheel, EnergyAndCoinButtonsOpenAndCloseTheirShops) {
    user()->setEnergys(10);
    RotaryLayer* wheel = openWheel();
    ASSERT_TRUE(tapWidget(wheel, "Button_currentEnergy"));
    auto* shop = dynamic_cast<EnergyShopLayer*>(wheel->getChildByTag(RotaryLayer::kEnergyShopTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 2);
    EXPECT_TRUE(shop->getShowColorBack());
    // The same handler closes the shop when it is already open. It is called directly and with no
    // sender, so it may not rely on the button that was tapped.
    wheel->onClickAddEnergy(nullptr, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(wheel->getChildByTag(RotaryLayer::kEnergyShopTag), nullptr);

    wheel->onClickAddCoins(nullptr, ui::Widget::TouchEventType::ENDED);
    EXPECT_NE(dynamic_cast<SpeedShopLayer*>(wheel->getChildByTag(RotaryLayer::kQuickChargeTag)), nullptr);
    wheel->onClickAddCoins(nullptr, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(wheel->getChildByTag(RotaryLayer::kQuickChargeTag), nullptr);

    // With full energy the handler shows a message and opens no shop.
    user()->setEnergys(30);
    toasts.clear();
    wheel->onClickAddEnergy(nullptr, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(wheel->getChildByTag(RotaryLayer::kEnergyShopTag), nullptr);
    EXPECT_EQ(toasts, (std::vector<std::string>{Strings::sharedStrings()->getCStringForKey("energy_full")}));
}

TEST_F(Wheel, CostsAndAngles) {
    // Count 1 is free; from 2 on the cost is five times the count, so 3 gives 15, up to a ceiling
    // of 30 reached at 6. Zero and negative counts cost 10.
    const int costs[][2] = {{-1, 10}, {0, 10}, {1, 0}, {2, 10}, {3, 15}, {4, 20}, {5, 25}, {6, 30}, {40, 30}};
    for (const auto& c : costs) EXPECT_EQ(RotaryLayer::getCostByCount(c[0]), c[1]) << c[0];
    // The cases fit eight slices of 45 degrees, the first centred on 0, so the type changes
    // between 22.4 and 23 and again between 337 and 338. Whole turns are dropped: 745 - 720 = 25,
    // which lies in the second slice. The results are reward types, not slice numbers, so type 1
    // appears for both 23 and 120.
    const std::pair<float, int> angles[] = {{0, 0},     {22.4f, 0},  {23, 1},   {70, 2},   {120, 1}, {160, 4},
                                            {210, 3},   {250, 35},   {300, 7},  {337, 7},  {338, 0}, {359, 0},
                                            {360, 0},   {745, 1},    {-10, 0}};
    for (const auto& a : angles) EXPECT_EQ(RotaryLayer::getRewardTypeByAngle(a.first), a.second) << a.first;
}

TEST_F(Wheel, RewardLabelsShowTheTablesCounts) {
    RotaryLayer* wheel = openWheel();
    // Listed by sector. The "*10" of sector 6 matches the ten coins granted after its video.
    const char* expected[] = {"*1", "*1", "*20", "*5", "*1", "*1", "*10", "*50"};
    for (int sector = 0; sector < 8; ++sector)
        EXPECT_EQ(textOf(wheel, "BitmapLabel_RewardLabel" + std::to_string(sector)), expected[sector]) << sector;
}

} // namespace
