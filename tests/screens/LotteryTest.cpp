// The lottery: its prices, its weighted draw (a seeded run against the table's weights), a
// paid draw from tap to reward, the refusals while spinning and with a short purse, and the
// free draw after a watched video, also when the video ends after the lottery closed. The
// ad service is the real one on the sample ad configuration, without a Java side.
#include "core/Utils.h"
#include "core/android/FileUtilsAndroid.h"
#include "foundation/CUserInfo.h"
#include "foundation/Zq_Tool.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "screens/LotteryLayer.h"
#include "screens/LotteryLine.h"
#include "screens/ScreenWidgets.h"
#include "screens/SpeedShopLayer.h"
#include "screens/UIRewardLayer.h"
#include "services/ad/ADManagerImpl.h"
#include "services/ad/ADServerSettings.h"
#include "services/ad/ADSourceItem.h"
#include "tests/screens/ShopsFixture.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace engine;
using W = ScreenWidgets;

namespace {

// Shared ground of the lottery tests: opening the layer, the store and profile singletons, and
// sample ads moved along by hand. A video item counts as loading at status 1, ready at 3 and shown
// at 6, and the helpers below go by these numbers.
class Lottery : public shops_test::ShopsFixture {
protected:
    void TearDown() override {
        // _cwd stays empty unless useSampleAds ran, so tests without ads skip this. It comes
        // before the base's teardown so that the process has left the fixture's folder by then.
        if (!_cwd.empty()) ::chdir(_cwd.c_str());
        ShopsFixture::TearDown();
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    static CUserInfo* user() { return CUserInfo::sharedUserInfo(); }
    LotteryLayer* openLottery() { return open(LotteryLayer::create(), 2, 107); }

    // The sample ad configuration adopted from the app's assets, its videos loaded.
    void useSampleAds() {
        // If getcwd fails, "/" is kept instead, so TearDown still has a folder to go back to.
        char here[4096];
        _cwd = ::getcwd(here, sizeof here) ? here : "/";
        ASSERT_EQ(::chdir(files.dir().c_str()), 0); // the SDK's settings store lands here
        const std::string assets = files.dir() + "/assets";
        std::filesystem::create_directories(assets);
        std::ifstream in(std::string(GAME_DATA_DIR) + "/assets/ConfigAD.xml", std::ios::binary);
        // The stream is a temporary: the copy is flushed and closed at the end of this statement,
        // before initConfig needs the file.
        std::ofstream(assets + "/ConfigAD.xml", std::ios::binary) << in.rdbuf();
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(assets));
        kelvo::ad::ADServerSettings::setAllowedHosts({"127.0.0.1"});
        manager()->initConfig();
        ASSERT_TRUE(manager()->isConfigAdopted());
        // The SDK's file service took over the engine's look-ups: it gets the folders too.
        engine::FileUtils::getInstance()->setSearchPaths({files.dir(), GAME_DATA_DIR});
    }
    static kelvo::ad::ADManagerImpl* manager() { return kelvo::ad::ADManagerImpl::getInstance(); }
    // Needs useSampleAds first. Items of other types, and videos not at status 1, keep their
    // status.
    static void loadVideos() {
        for (const auto& item : manager()->getSourceItems())
            if (item->type() == "video" && item->getStatus() == 1) item->setStatus(3);
    }
    // Gives the first video at status 6, or null when none is shown. The caller shares ownership,
    // so the item can still be told its result after the layer that opened it is gone.
    static std::shared_ptr<kelvo::ad::ADSourceItem> shownVideo() {
        for (const auto& item : manager()->getSourceItems())
            if (item->type() == "video" && item->getStatus() == 6) return item;
        return nullptr;
    }

    std::string _cwd;
};

TEST_F(Lottery, PriceByPaidDraws) {
    // The count is of paid draws already made. The price stays at 120 from a count of 5 on, and a
    // negative count also costs 120, not the opening 10.
    const std::pair<int, int> prices[] = {{0, 10}, {1, 30}, {2, 30}, {3, 60}, {4, 90},
                                          {5, 120}, {6, 120}, {100, 120}, {-1, 120}};
    for (auto [count, price] : prices) EXPECT_EQ(LotteryLayer::getLotteryCostByCount(count), price) << count;
}

TEST_F(Lottery, PrizeIntervalsFollowTheRunningSums) {
    // The probabilities 0.5, 0.3 and 0.2 give running sums of 0.5, 0.8 and 1.0, the upper ends of
    // the three intervals.
    files.write("config/LotteryConfig.csv", "id,a,b,count,probability\n1,,,100,0.5\n7,,,2,0.3\n14,,,30,0.2\n");
    auto* lottery = LotteryLayer::create();
    // An interval leaves out its lower end and includes its upper one: 0.5 still gives item 1,
    // while 0.5001 gives item 7. Exactly 0 lies in no interval, so it gets the fallback {0, 1}, as
    // do numbers below 0 or above 1.
    const std::pair<float, LotteryLayer::Prize> cases[] = {
        {0.0f, {0, 1}},      {0.0001f, {1, 100}}, {0.5f, {1, 100}},  {0.5001f, {7, 2}},
        {0.8f, {7, 2}},      {0.8001f, {14, 30}}, {1.0f, {14, 30}}, {-0.5f, {0, 1}}, {1.5f, {0, 1}}};
    for (auto [x, prize] : cases) EXPECT_EQ(lottery->getRandomIndexByRandomNum(x), prize) << x;
}

TEST_F(Lottery, HeaderOnlyTableGivesItemZeroOnce) {
    files.write("config/LotteryConfig.csv", "id,a,b,count,probability\n");
    auto* lottery = LotteryLayer::create();
    // Without rows no interval can match, so even numbers inside 0 to 1 end at the fallback.
    for (float x : {0.f, 0.3f, 1.f}) EXPECT_EQ(lottery->getRandomIndexByRandomNum(x), LotteryLayer::Prize(0, 1));
}

TEST_F(Lottery, SeededDrawsFollowTheWeights) {
    auto* lottery = LotteryLayer::create();
    // The tool is created before the seed is set, so nothing its first use does to the random
    // generator can disturb the seeded sequence.
    Zq_Tool::sharedTool();
    srand48(20260101);
    const int draws = 20000;
    std::map<int, int> seen;
    // lrand48 gives 0 to 2147483647, so the division spans 0 to 1 with both ends included.
    for (int i = 0; i < draws; ++i)
        ++seen[lottery->getRandomIndexByRandomNum(static_cast<float>(lrand48() / 2147483647.0)).first];
    // The sample's weights by item; the last row takes what is left up to 1.
    const std::map<int, double> weights = {{1, 0.3}, {0, 0.15}, {2, 0.1}, {4, 0.15}, {7, 0.15}, {14, 0.1}, {8, 0.05}};
    for (auto [item, weight] : weights) {
        const double share = seen[item] / static_cast<double>(draws);
        // Over 20000 draws the standard error of the largest weight, 0.3, is about 0.0032, so a
        // margin of 0.015 is more than four times the expected scatter.
        EXPECT_NEAR(share, weight, 0.015) << "item " << item;
    }
    // The loop's seen[item] has inserted every expected item by now, so this fails when a draw
    // gave an item outside the weights. An expected item that was not drawn already fails on its
    // share.
    EXPECT_EQ(seen.size(), weights.size());
}

TEST_F(Lottery, PaidDrawSpinsTheReelsAndGrantsThePrize) {
    // Enough for the first draw at 10, leaving 5.
    setCoins(15);
    LotteryLayer* lottery = openLottery();
    Node* buy = W::findNode(lottery, "Button_buy");
    EXPECT_EQ(W::getText(W::findNode(buy, "AtlasLabel_35")), "10");
    EXPECT_FALSE(W::findNode(buy, "Image_25")->isVisible());
    EXPECT_FLOAT_EQ(buy->getPositionX(), 320); // no video: centred
    EXPECT_FALSE(W::findNode(lottery, "Button_relive_0")->isVisible());

    ASSERT_TRUE(tapWidget(lottery, "Button_buy"));
    EXPECT_TRUE(lottery->isSpinning());
    // Charge, count and date are settled at the tap, while the reels still turn, not when the
    // reward opens.
    EXPECT_EQ(user()->getCoins(), 5u);
    EXPECT_EQ(store()->getIntegerForKey("rotaryPlayCount", 0), 1);
    EXPECT_EQ(store()->getStringForKey("RotaryLastPlayTime", ""), kelvo::utils::getDate());
    // The label already shows the next price, the one for a count of 1.
    EXPECT_EQ(W::getText(W::findNode(buy, "AtlasLabel_35")), "30");
    // The prize is fixed before any reel stops. It is kept here to be compared with what the
    // reward shows at the end.
    const LotteryLayer::Prize prize = lottery->getPrize();
    // While spinning, buy and close do nothing.
    tapWidget(lottery, "Button_buy");
    tapWidget(lottery, "Button_close");
    EXPECT_EQ(user()->getCoins(), 5u);
    EXPECT_EQ(lottery->getParent(), screen);

    // The reels start 0, 0.15 and 0.3 s after the tap and stop at 2.0, 2.15 and 2.3 s.
    seconds(0.2);
    EXPECT_TRUE(lottery->getReel(0)->isSpinning());
    EXPECT_TRUE(lottery->getReel(1)->isSpinning());
    EXPECT_FALSE(lottery->getReel(2)->isSpinning());
    seconds(1.85); // 2.05 s
    EXPECT_FALSE(lottery->getReel(0)->isSpinning());
    EXPECT_TRUE(lottery->getReel(1)->isSpinning());
    seconds(0.3); // 2.35 s
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(lottery->getReel(i)->isSpinning()) << i;
        EXPECT_NE(lottery->getReel(i)->getIcon(), nullptr);
    }
    // The reward does not come with the last reel's stop at 2.3 s: it is still absent at 2.35 s
    // and there by 2.55 s.
    EXPECT_EQ(findKind<UIRewardLayer>(lottery), nullptr);
    seconds(0.2); // 2.55 s
    UIRewardLayer* reward = findKind<UIRewardLayer>(lottery);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getItemId(), prize.first);
    EXPECT_EQ(reward->getCount(), prize.second);
    EXPECT_FALSE(lottery->isSpinning());
}

TEST_F(Lottery, ShortPurseOpensTheQuickChargeAndChargesNothing) {
    // One coin short of the first price.
    setCoins(9);
    LotteryLayer* lottery = openLottery();
    tapWidget(lottery, "Button_buy");
    EXPECT_FALSE(lottery->isSpinning());
    EXPECT_EQ(user()->getCoins(), 9u);
    EXPECT_EQ(store()->getIntegerForKey("rotaryPlayCount", 0), 0);
    // The day is stamped even when the draw is refused, while the count stays at 0.
    EXPECT_EQ(store()->getStringForKey("RotaryLastPlayTime", ""), kelvo::utils::getDate());
    auto* quick = dynamic_cast<SpeedShopLayer*>(lottery->getChildByTag(222));
    ASSERT_NE(quick, nullptr);
    // The first reel starts right at an accepted tap, so half a second would show a spin set off
    // in spite of the refusal.
    seconds(0.5);
    EXPECT_FALSE(lottery->getReel(0)->isSpinning());
    // A stored count below 0 prices the draw at 120 and still checks the purse.
    quick->removeFromParent();
    store()->setIntegerForKey("rotaryPlayCount", -3);
    setCoins(100);
    LotteryLayer* second = openLottery();
    tapWidget(second, "Button_buy");
    EXPECT_EQ(user()->getCoins(), 100u);
    EXPECT_FALSE(second->isSpinning());
}

TEST_F(Lottery, SixthPaidDrawAndEveryLaterOneCost120) {
    // With five paid draws behind it the next one costs 120, so 300 coins become 180.
    store()->setIntegerForKey("rotaryPlayCount", 5);
    setCoins(300);
    LotteryLayer* lottery = openLottery();
    tapWidget(lottery, "Button_buy");
    EXPECT_EQ(user()->getCoins(), 180u);
    // The spin has to be over before the second tap, which would otherwise be ignored. The reward
    // is open after about 2.55 s.
    seconds(3);
    findKind<UIRewardLayer>(lottery)->removeFromParent();
    const unsigned before = user()->getCoins(); // the first prize may have been coins
    tapWidget(lottery, "Button_buy");
    EXPECT_EQ(user()->getCoins(), before - 120);
    EXPECT_EQ(store()->getIntegerForKey("rotaryPlayCount", 0), 7);
}

TEST_F(Lottery, WatchedVideoGivesAFreeDrawWithoutRaisingTheCount) {
    useSampleAds();
    // The stored number of videos goes from 2 to 1 with the free draw below.
    store()->setStringForKey("rotary_mfzs_VIDEO_NUM", "2");
    setCoins(0);
    LotteryLayer* lottery = openLottery();
    EXPECT_FALSE(W::findNode(lottery, "Button_relive_0")->isVisible());
    loadVideos();
    // A little over a second lets the open lottery notice the loaded videos by itself; the test
    // sends it no signal.
    seconds(1.05);
    auto* free = W::find<ui::Button>(lottery, "Button_relive_0");
    ASSERT_TRUE(free->isVisible());
    // The buy button moves from its centred 320 to make room for the free one.
    EXPECT_FLOAT_EQ(W::findNode(lottery, "Button_buy")->getPositionX(), 172);
    ASSERT_TRUE(tapWidget(free));
    auto video = shownVideo();
    ASSERT_NE(video, nullptr);
    video->openResult(0);
    // The result reaches the lottery through the main thread, so frames must pass before the spin
    // can be seen.
    frames(2);
    EXPECT_TRUE(lottery->isSpinning());
    // With an empty purse the spin can't have been a paid one, and the paid count that sets the
    // price is left alone. The free draw keeps its own date key.
    EXPECT_EQ(user()->getCoins(), 0u);
    EXPECT_EQ(store()->getIntegerForKey("rotaryPlayCount", 0), 0);
    EXPECT_EQ(store()->getStringForKey("rotary_mfzs_VIDEO_NUM", ""), "1");
    EXPECT_EQ(store()->getStringForKey("RotaryFreeLastPlayTime", ""), kelvo::utils::getDate());
    EXPECT_FALSE(free->isEnabled());
    EXPECT_EQ(W::find<ui::ImageView>(free, "Image_6")->getTextureFile(), "ui/ty/TY_free01.png");
    seconds(2.6);
    EXPECT_NE(findKind<UIRewardLayer>(lottery), nullptr);
}

TEST_F(Lottery, VideoEndingAfterTheLotteryClosedIsDropped) {
    useSampleAds();
    // Not held by the test: closing frees it.
    LotteryLayer* lottery = LotteryLayer::create();
    screen->addChild(lottery, 2, 107);
    loadVideos();
    seconds(1.05);
    ASSERT_TRUE(tapWidget(lottery, "Button_relive_0"));
    // The test's share in the item keeps it alive past the lottery, so the late result can still
    // be reported.
    auto video = shownVideo();
    ASSERT_NE(video, nullptr);
    tapWidget(lottery, "Button_close"); // not spinning: close is open during the video
    frames(2);                          // the lottery is freed
    EXPECT_EQ(findKind<LotteryLayer>(screen), nullptr);
    video->openResult(0);
    frames(2);
    // The free draw's date is written when a result is accepted, so an empty one shows that the
    // late result started nothing.
    EXPECT_EQ(store()->getStringForKey("RotaryFreeLastPlayTime", ""), "");
    EXPECT_EQ(findKind<UIRewardLayer>(screen), nullptr);
}

} // namespace
