// The statistics a played level sends, as the Java side's statistics class receives them:
// the whole game launched with the real JVM, levels opened and played by their hints as the
// player plays them, the popups' buttons tapped through the dispatcher. The Java side
// answers the ad service as the host's does; every interstitial reports a result other
// than shown, so only the level's own events reach the journal.
#include "foundation/AllLevelInfo.h"
#include "foundation/BaseLevelInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/GameConfig.h"
#include "foundation/Zq_Tool.h"
#include "host/HostAds.h"
#include "level/BaseGameLayer.h"
#include "level/GameStateLayer.h"
#include "platform/engine/ui/UIHelper.h"
#include "services/ad/ADManager.h"
#include "services/game/AdManagerExt.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/JavaVm.h"
#include "tests/support/LevelDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using testing_support::GameLaunchTest;
using testing_support::JavaSide;
using testing_support::LevelDriver;
using Calls = std::vector<std::string>;

const char* const kStatistics = "com/libTJ/DataTJManagerNative";

class LevelStatisticsTest : public GameLaunchTest {
protected:
    void SetUp() override {
        GameLaunchTest::SetUp();
        storeBool(std::string("FirstPlayGame") + CUserInfo::getKEYUSERINFO(), false);
        ASSERT_TRUE(host::HostAds::install(testing_support::JavaVm::vm()));
        launch();
        LevelDriver::boot(false);
        srand48(20260101);
        // Interstitials report "not shown" (1): no ad's click reaches the statistics.
        ASSERT_TRUE(untilAcrossThreads([] { return kelvo::ad::ADManager::isAdReady("pause"); }));
        std::string error;
        ASSERT_TRUE(host::HostAds::setResult("pause", 1, error)) << error;
        seconds(1.6); // past the start screen's splash
        JavaSide::clearJournal();
    }

    // The statistics calls since the last look, the screens' own pseudo-levels left out.
    static Calls statistics() {
        Calls out;
        for (const std::string& call : JavaSide::journalTexts(kStatistics))
            if (call.find("\"ui_map\"") == std::string::npos && call.find("\"ui_title\"") == std::string::npos)
                out.push_back(call);
        JavaSide::clearJournal();
        return out;
    }

    static bool untilAcrossThreads(const std::function<bool()>& done, double maxSeconds = 30) {
        return until(
            [&done] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return done();
            },
            static_cast<int>(maxSeconds * 60));
    }

    // The level screen's open popup of that class, or null.
    static GameStateLayer* popup(const std::string& kind) {
        BaseGameLayer* s = LevelDriver::screen();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren()) {
            auto* p = dynamic_cast<GameStateLayer*>(child);
            if (p && kind == p->kind()) return p;
        }
        return nullptr;
    }
    static bool waitForPopup(const std::string& kind, double maxSeconds = 20) {
        return until([&kind] { return popup(kind) != nullptr; }, static_cast<int>(maxSeconds * 60));
    }
    // Taps a widget of the popup after its opening bounce.
    static void tapIn(const std::string& kind, const std::string& widget) {
        seconds(0.6);
        GameStateLayer* p = popup(kind);
        ASSERT_NE(p, nullptr) << kind;
        engine::Node* node = engine::ui::Helper::seekNodeByName(p, widget);
        ASSERT_NE(node, nullptr) << widget;
        ASSERT_TRUE(node->isVisible()) << widget;
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        frames(1);
    }
    // Plays hint moves until the level is out of moves; fails when it was won instead.
    static void playOutOfMoves(const std::string& outMovesPopup = "OutMovesLayer") {
        const std::string stopped = LevelDriver().hintMove(40);
        ASSERT_EQ(stopped, "out of moves");
        ASSERT_TRUE(waitForPopup(outMovesPopup));
    }
    // The five moves of a relive have arrived and play goes on.
    static bool relived() {
        return until([] { return LevelDriver::screen()->getLevelState() == 0 && !popup("OutMovesLayer"); }, 180);
    }
    static BaseLevelInfo* record(int level) { return AllLevelInfo::getInstance()->getBaseLevelInfoByNum(level); }
    // The first level of the catalogue in that mode.
    static int firstLevelOfMode(int mode) {
        for (const auto& entry : AllLevelInfo::getInstance()->getAllLevels())
            if (entry.second && entry.second->getLevelModeType() == mode) return entry.second->getNum();
        return 0;
    }
    static std::string number(int n) { return Zq_Tool::sharedTool()->intToString(n); }
    static std::string levelId(int n) { return "\"level_" + number(n) + "\""; }
    // A double as the Java side prints it.
    static std::string price(int coins) { return number(coins) + ".0"; }

    LevelDriver play;
};

// Level 1 with one of each goal left is won by its hints: the start on entering the level
// screen, then with the won popup the finish with the score, the three values, the player's
// level; the popup's next button.
TEST_F(LevelStatisticsTest, AWonLevelReportsItsStartFinishValuesAndNext) {
    auto* order = dynamic_cast<OrderLevelInfo*>(record(1));
    ASSERT_NE(order, nullptr);
    order->setTargetCounts(std::vector<int>(order->getTargetCounts().size(), 1));
    ASSERT_TRUE(play.open(1));
    EXPECT_EQ(statistics(), (Calls{"startLevel(\"1\")"}));

    ASSERT_EQ(play.hintMove(40), "won");
    ASSERT_TRUE(waitForPopup("GameWinLayer", 60));
    BaseGameLayer* s = LevelDriver::screen();
    const std::string score = number(s->getScore());
    ASSERT_GT(s->getUsedSteps(), 0);
    EXPECT_EQ(s->getWinStep(), order->getStep() - s->getUsedSteps());
    EXPECT_EQ(statistics(), (Calls{
                                "finishLevel(\"1\", \"" + score + "\")",
                                "eventValue(\"level_1\", {key=score}, " + score + ")",
                                "eventValue(\"level_1\", {key=level_left_step}, " + number(s->getWinStep()) + ")",
                                "eventValue(\"level_1\", {key=level_used_step}, " + number(s->getUsedSteps()) + ")",
                                "setPlayerLevel(1)",
                            }));

    tapIn("GameWinLayer", "Button_next");
    frames(2);
    EXPECT_EQ(LevelDriver::screen(), nullptr); // on the level map
    EXPECT_EQ(statistics(), (Calls{"event(\"level_1\", \"win_next\")"}));
}

// A mode level with one move, lost: a relive bought with coins, one for a video, a third
// out-of-moves popup closed, so the fail with its score; the failed popup's try-again plays
// the level again, whose countdown runs out and whose failed popup goes back to the map.
TEST_F(LevelStatisticsTest, ALostLevelReportsItsRelivesFailsAndTheFailedPopupsButtons) {
    // A snake level, its goals out of reach.
    const int level = firstLevelOfMode(LEVEL_MODE_SNAKE);
    auto* snake = dynamic_cast<OrderLevelInfo*>(record(level));
    ASSERT_NE(snake, nullptr);
    snake->setStep(1);
    snake->setTargetCounts(std::vector<int>(snake->getTargetCounts().size(), 999));
    // A relive is reported with what it cost: the coins paid, nothing for a video.
    const std::string coinRelive = "use(\"resurgence\", 1, " + price(20) + ")";
    const std::string videoRelive = "use(\"resurgence\", 1, " + price(0) + ")";
    const std::string name = "\"" + number(level) + "\"";
    CUserInfo::sharedUserInfo()->setCoins(20);
    ASSERT_TRUE(untilAcrossThreads([] { return AdManagerExt::isVideoReady("level_fail_mfzs", false); }));

    ASSERT_TRUE(play.open(level));
    EXPECT_EQ(statistics(), (Calls{"startLevel(" + name + ")"}));

    // The first relive, for the 20 coins it costs.
    playOutOfMoves();
    tapIn("OutMovesLayer", "Button_buy");
    ASSERT_TRUE(relived());
    EXPECT_EQ(CUserInfo::sharedUserInfo()->getCoins(), 0u);
    EXPECT_EQ(statistics(), (Calls{"event(" + levelId(level) + ", \"resurgence\")", coinRelive}));

    // The second, for a video: its tap, then the relive once the video reports it was seen.
    playOutOfMoves();
    tapIn("OutMovesLayer", "Button_relive");
    ASSERT_TRUE(untilAcrossThreads([] { return LevelDriver::screen()->getVideoReliveCount() == 1; }));
    ASSERT_TRUE(relived());
    EXPECT_EQ(statistics(), (Calls{"event(\"click_btn\", \"level_fail_mfzs\")",
                                   "use(\"video_relive\", 1, " + price(40) + ")", videoRelive}));

    // The third popup closed: the fail, with the failed popup.
    playOutOfMoves();
    tapIn("OutMovesLayer", "Button_close");
    ASSERT_NE(popup("GameFailedLayer"), nullptr);
    const std::string score = number(LevelDriver::screen()->getScore());
    EXPECT_EQ(statistics(), (Calls{"event(" + levelId(level) + ", \"relive_cancel\")",
                                   "failLevel(" + name + ", \"" + score + "\")"}));

    // Try again: the same level from the start.
    BaseGameLayer* first = LevelDriver::screen();
    tapIn("GameFailedLayer", "Button_tryagain");
    ASSERT_TRUE(until([first] { return LevelDriver::screen() && LevelDriver::screen() != first; }, 120));
    frames(1);
    EXPECT_EQ(statistics(), (Calls{"event(" + levelId(level) + ", \"restart\")", "startLevel(" + name + ")"}));

    // The countdown runs out on its own: the same as the close button.
    playOutOfMoves();
    seconds(8.5);
    ASSERT_NE(popup("GameFailedLayer"), nullptr);
    const std::string again = number(LevelDriver::screen()->getScore());
    EXPECT_EQ(statistics(), (Calls{"event(" + levelId(level) + ", \"relive_cancel\")",
                                   "failLevel(" + name + ", \"" + again + "\")"}));
    tapIn("GameFailedLayer", "Button_close");
    frames(2);
    EXPECT_EQ(LevelDriver::screen(), nullptr);
    EXPECT_EQ(statistics(), (Calls{"event(" + levelId(level) + ", \"fail_cancel\")"}));
}

// Level 1 paused: the pause button and the back key each report the pause, resuming reports
// nothing; restarting and leaving for the map each report the fail with the score so far.
TEST_F(LevelStatisticsTest, APausedLevelReportsThePauseAndAFailWhenRestartedOrLeft) {
    ASSERT_TRUE(play.open(1));
    ASSERT_EQ(play.hintMove(1), "");
    BaseGameLayer* s = LevelDriver::screen();
    ASSERT_GT(s->getScore(), 0);
    EXPECT_EQ(statistics(), (Calls{"startLevel(\"1\")"}));

    auto pauseButton = [] {
        engine::Node* button = engine::ui::Helper::seekNodeByName(LevelDriver::screen(), "Button_pause");
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        frames(1);
    };
    pauseButton();
    ASSERT_NE(popup("GamePauseLayer"), nullptr);
    EXPECT_EQ(statistics(), (Calls{"event(\"level_1\", \"stop\")"}));
    tapIn("GamePauseLayer", "Button_resume");
    EXPECT_EQ(popup("GamePauseLayer"), nullptr);
    EXPECT_EQ(statistics(), Calls{});

    pressBack();
    frames(1);
    ASSERT_NE(popup("GamePauseLayer"), nullptr);
    EXPECT_EQ(statistics(), (Calls{"event(\"level_1\", \"stop\")"}));
    const std::string score = number(s->getScore());
    tapIn("GamePauseLayer", "Button_restart");
    ASSERT_TRUE(until([s] { return LevelDriver::screen() && LevelDriver::screen() != s; }, 10));
    EXPECT_EQ(statistics(), (Calls{"failLevel(\"1\", \"" + score + "\")", "event(\"level_1\", \"stop_1\")",
                                   "startLevel(\"1\")"}));

    ASSERT_TRUE(play.waitForInput());
    pauseButton();
    const std::string restartedScore = number(LevelDriver::screen()->getScore());
    tapIn("GamePauseLayer", "Button_back");
    frames(2);
    EXPECT_EQ(LevelDriver::screen(), nullptr);
    EXPECT_EQ(statistics(), (Calls{"event(\"level_1\", \"stop\")", "failLevel(\"1\", \"" + restartedScore + "\")",
                                   "event(\"level_1\", \"stop_2\")"}));
}

// The boosters of level 1: each press with its button's label; a used booster with what it
// cost (a stored hammer at its coin price, five more moves and a reshuffle for coins) and,
// for the targeted ones and the reshuffle, the level and the booster's id; a press nothing
// can pay opens the quick shop and reports no use.
TEST_F(LevelStatisticsTest, TheBoostersReportTheirPressesUsesAndCosts) {
    for (int id : {0, 2, 4, 6, 7}) CUserInfo::sharedUserInfo()->setToolNum(0, id);
    CUserInfo::sharedUserInfo()->setToolNum(1, 4);
    CUserInfo::sharedUserInfo()->setCoins(75);
    // Goals out of reach: the level stays in play through every booster.
    auto* order = dynamic_cast<OrderLevelInfo*>(record(1));
    ASSERT_NE(order, nullptr);
    order->setTargetCounts(std::vector<int>(order->getTargetCounts().size(), 999));
    ASSERT_TRUE(play.open(1));
    ASSERT_TRUE(play.waitForInput());
    BaseGameLayer* s = LevelDriver::screen();
    statistics();
    auto press = [](const char* button) {
        seconds(0.5);
        engine::Node* b = engine::ui::Helper::seekNodeByName(LevelDriver::screen(), button);
        ASSERT_NE(b, nullptr) << button;
        const engine::Size size = b->getContentSize();
        tap(b->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        frames(1);
    };

    press("Button_tool_hammer");
    play.tapCell(4, 4);
    ASSERT_TRUE(play.quiet());
    EXPECT_EQ(statistics(), (Calls{"event(\"tap_game\", \"hammer\")", "use(\"4\", 1, " + price(20) + ")",
                                   "event(\"use_tool\", \"001_4\")"}));

    press("Button_tool_add5");
    seconds(1);
    EXPECT_EQ(statistics(), (Calls{"event(\"tap_game\", \"add5\")", "use(\"6\", 1, " + price(50) + ")"}));

    ASSERT_TRUE(play.quiet());
    press("Button_tool_refresh");
    ASSERT_TRUE(play.quiet());
    EXPECT_EQ(statistics(), (Calls{"event(\"tap_game\", \"refresh\")", "use(\"7\", 1, " + price(25) + ")",
                                   "event(\"use_tool\", \"001_7\")"}));
    EXPECT_EQ(s->getToolsUsed(), 3);

    // No coins left: the bomb's press opens the quick shop.
    press("Button_tool_bomb");
    const Calls calls = statistics();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "event(\"tap_game\", \"bomb\")");
    for (const std::string& call : calls) EXPECT_EQ(call.find("use"), std::string::npos) << call;
    EXPECT_EQ(s->getToolsUsed(), 3);
}

} // namespace
