// The level map on the sample game (36 levels, a period of 20 positions): its picture, the
// level buttons, scrolling and flinging, taps on locked and unlocked levels, the return
// from a won level with the marker's walk and the unlock, and the daily sign-in that opens
// by itself.
#include "foundation/CLeversInfo.h"
#include "foundation/LevelHelper.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "screens/LeverPlayLayer.h"
#include "screens/LockedLayer.h"
#include "screens/MapTutorial.h"
#include "screens/ScreenPopups.h"
#include "screens/UIRewardLayer.h"
#include "tests/screens/ScreenFixture.h"

#include <cmath>

namespace {

using engine::Vec2;
using screens_test::ScreenTest;

class LevelMapTest : public ScreenTest {
protected:
    static float mapY(LeversMain* map) { return map->getMapContainer()->getPositionY(); }
    static engine::Node* sheet(LeversMain* map) {
        return map->getMapContainer()->getChildByTag(LeversMain::kButtonSheetTag);
    }
    static std::string frameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getResourceName() : "";
    }
    // A point of the map's width where no level button stands.
    static constexpr float kEmptyX = 600;

    // The map as the level screen leaves a level through its return (tag 3 scene).
    static LeversMain* returnFromLevel(unsigned centreOn, bool autoShow) {
        LeversMain* map = LeversMain::create(-1, false, false);
        map->_autoShowLeverPlay = autoShow;
        map->setDesireLever(centreOn);
        engine::Director::getInstance()->replaceScene(MainLayer::createScene(map, 3));
        frames(1);
        return map;
    }
};

TEST_F(LevelMapTest, TheBackgroundsStackUpToTheLastLevel) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    // Level 61 stands at 300 + 3 x 13792: 36.7 window heights, so 38 numbered pictures, a
    // bottom piece after every twelfth (three), and the bottom and top pictures.
    EXPECT_EQ(map->getBackgroundCount(), 43);
    EXPECT_FLOAT_EQ(map->getMapHeight(), 37 * 1136 + 3 * 100 * 1.43f + 170);
}

TEST_F(LevelMapTest, EveryLevelHasItsButtonWithBossMarksStarsAndLocks) {
    HomeMain* home = openHome();
    ASSERT_NE(home, nullptr);
    (*CLeversInfo::sharedLeversList())[0].star = 2;
    tapWidget(home, "Button_kaishi");
    frames(2);
    LeversMain* map = current<LeversMain>();
    ASSERT_NE(map, nullptr);
    engine::Node* buttons = sheet(map);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(frameOf(buttons->getChildByTag(1)), "choose_button.png");
    EXPECT_NE(buttons->getChildByTag(1)->getUserObject(), nullptr); // unlocked: takes a press
    EXPECT_EQ(frameOf(buttons->getChildByTag(2)), "choose_button_un.png");
    EXPECT_EQ(buttons->getChildByTag(2)->getUserObject(), nullptr);
    EXPECT_EQ(frameOf(buttons->getChildByTag(5)), "choose_button_un_boss.png"); // boss index 4
    EXPECT_EQ(frameOf(buttons->getChildByTag(11)), "choose_button_un_boss.png");
    EXPECT_EQ(frameOf(buttons->getChildByTag(6)), "choose_button_un.png");
    ASSERT_NE(buttons->getChildByTag(61), nullptr);
    EXPECT_EQ(buttons->getChildByTag(62), nullptr);
    EXPECT_EQ(buttons->getChildByTag(21)->getPosition(), LevelHelper::getInstance()->getPositionByLevel(1) + Vec2(0, 13792));

    // Level 1's two stars stand 45 above its button; no other level has stars.
    int stars = 0;
    for (engine::Node* child : buttons->getChildren()) {
        if (frameOf(child).rfind("level_star_", 0) != 0) continue;
        ++stars;
        EXPECT_EQ(frameOf(child), "level_star_2.png");
        EXPECT_EQ(child->getPosition(), buttons->getChildByTag(1)->getPosition() + Vec2(0, 45));
    }
    EXPECT_EQ(stars, 1);

    // Bubbles announce the unlocks of levels still ahead (3, 5, 8, 10 and 12 in the sample).
    engine::Node* bubbles = map->getMapContainer()->getChildByTag(LeversMain::kBubbleLayerTag);
    std::vector<int> announced;
    for (engine::Node* bubble : bubbles->getChildren()) announced.push_back(bubble->getTag());
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<int>{3, 5, 8, 10, 12}));
}

struct CentreCase {
    int level;
    float y;
};

TEST_F(LevelMapTest, CentringKeepsTheMapWithinItsEnds) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    const float height = map->getMapHeight();
    const CentreCase cases[] = {
        {1, 0},                         // 300 - 30 below 400
        {2, 400 - (980 - 30)},          // in between
        {36, 400 - (24292 - 30)},       // in between
        {61, 400 - (41676 - 30)},       // the last level, still below the top end
        {62, -(height - 1136)},         // beyond: the top end
    };
    for (const CentreCase& c : cases) {
        map->setcurrentPos(c.level, false);
        EXPECT_FLOAT_EQ(mapY(map), c.y) << "level " << c.level;
        engine::Node* marker = map->getMapContainer()->getChildByTag(LeversMain::kMarkerTag);
        EXPECT_EQ(marker->getPosition(), LevelHelper::getInstance()->getPositionByLevel(c.level) + Vec2(0, 60));
    }
    // With the unlocked level asked for, the marker goes there whatever is centred.
    map->setcurrentPos(2, true);
    EXPECT_EQ(map->getMapContainer()->getChildByTag(LeversMain::kMarkerTag)->getPosition(),
              LevelHelper::getInstance()->getPositionByLevel(1) + Vec2(0, 60));
}

TEST_F(LevelMapTest, ADragFlingsByThirtyTimesItsLastStep) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->setcurrentPos(2, false);
    const float start = mapY(map);
    touchBegan(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 480)); // a step of -20
    EXPECT_FLOAT_EQ(mapY(map), start - 20);
    touchEnded(Vec2(kEmptyX, 480));
    seconds(0.2);
    EXPECT_GT(mapY(map), start - 20 - 600);
    seconds(0.25);
    EXPECT_FLOAT_EQ(mapY(map), start - 20 - 600);

    // A last step of 4 does not fling.
    const float here = mapY(map);
    touchBegan(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 496));
    touchEnded(Vec2(kEmptyX, 496));
    seconds(0.5);
    EXPECT_FLOAT_EQ(mapY(map), here - 4);
}

TEST_F(LevelMapTest, PastTheEndsTheMapFollowsLittleAndComesBack) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_FLOAT_EQ(mapY(map), 0); // centred on level 1: the bottom end
    touchBegan(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 555));
    EXPECT_FLOAT_EQ(mapY(map), 5); // 55 / 11
    EXPECT_FLOAT_EQ(map->getLastDragStep(), 0);
    touchEnded(Vec2(kEmptyX, 555));
    seconds(0.25);
    EXPECT_FLOAT_EQ(mapY(map), 0);

    // The top end: 1/13 of the finger, back in 0.2 s, and a fling never passes it.
    map->setcurrentPos(62, false);
    const float top = mapY(map);
    touchBegan(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 500));
    touchMoved(Vec2(kEmptyX, 435));
    EXPECT_FLOAT_EQ(mapY(map), top - 5);
    touchEnded(Vec2(kEmptyX, 435));
    seconds(0.25);
    EXPECT_FLOAT_EQ(mapY(map), top);
    map->moveBg(-400);
    seconds(9);
    EXPECT_FLOAT_EQ(mapY(map), top);
}

// A press dims an unlocked button; moving more than 10 cancels it without moving the map.
TEST_F(LevelMapTest, APressDimsAndAMoveCancelsIt) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::Node* one = sheet(map)->getChildByTag(1);
    const Vec2 at = centreOf(one);
    touchBegan(at);
    EXPECT_EQ(map->getPressedLevel(), 1);
    EXPECT_EQ(one->getOpacity(), 155);
    touchMoved(at);
    touchMoved(at + Vec2(0, 15));
    EXPECT_EQ(map->getPressedLevel(), 0);
    EXPECT_EQ(one->getOpacity(), 255);
    EXPECT_FLOAT_EQ(mapY(map), 0);
    touchEnded(at + Vec2(0, 15));
    seconds(0.5);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);

    // A locked button is not dimmed.
    engine::Node* two = sheet(map)->getChildByTag(2);
    map->setcurrentPos(2, false);
    touchBegan(centreOf(two));
    EXPECT_EQ(map->getPressedLevel(), 2);
    EXPECT_EQ(two->getOpacity(), 255);
    touchCancelled(centreOf(two));
}

TEST_F(LevelMapTest, TapsOpenOneLockedNoticeOrOnePreLevelPopup) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->setcurrentPos(2, false);
    engine::Node* two = sheet(map)->getChildByTag(2);
    tap(centreOf(two));
    seconds(0.3);
    ASSERT_NE(dynamic_cast<LockedLayer*>(map->getChildByTag(LeversMain::kLockedPopupTag)), nullptr);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLockedPopupTag)->getLocalZOrder(), 2);
    // The notice covers the map; the level is asked for again through its action.
    map->onEnterGame(IntObject::create(2));
    int notices = 0;
    for (engine::Node* child : map->getChildren())
        if (dynamic_cast<LockedLayer*>(child)) ++notices;
    EXPECT_EQ(notices, 1);

    map->getChildByTag(LeversMain::kLockedPopupTag)->removeFromParent();
    map->setcurrentPos(1, false);
    tap(centreOf(sheet(map)->getChildByTag(1)));
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr); // after the press bounce
    seconds(0.3);
    auto* popup = dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel(), 1);
    EXPECT_EQ(popup->getLocalZOrder(), 1);
    map->onEnterGame(IntObject::create(1));
    int popups = 0;
    for (engine::Node* child : map->getChildren())
        if (dynamic_cast<LeverPlayLayer*>(child)) ++popups;
    EXPECT_EQ(popups, 1);
}

// An open popup takes the touches that miss its buttons: the map beneath sees none.
TEST_F(LevelMapTest, NothingBeneathAnOpenPopupIsTapped) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->openLeverPlayLayer(1);
    seconds(0.6);
    map->setcurrentPos(2, false);
    tap(centreOf(sheet(map)->getChildByTag(2)));
    seconds(0.3);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLockedPopupTag), nullptr);
    EXPECT_EQ(map->getPressedLevel(), 0);
}

// The level list shorter than the maps: the level without a record opens nothing.
TEST_F(LevelMapTest, ALevelWithoutItsProgressRecordOpensNothingAndLogs) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    CLeversInfo::sharedLeversList()->resize(3);
    map->onEnterGame(IntObject::create(5));
    EXPECT_EQ(map->getChildByTag(LeversMain::kLockedPopupTag), nullptr);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
    EXPECT_EQ(countLog("Screens", "level 5 has no progress record"), 1);
}

// Back through the won popup's next button from level 7, which unlocked level 8: the map
// shows level 7, the marker walks to 8 in 1 s, then level 8's unlock ("reward": one
// reshuffle) is presented, granted, and closes itself after 5 s, and level 8's pre-level
// popup opens by itself.
TEST_F(LevelMapTest, AWonLevelWalksTheMarkerOnPresentsTheUnlockAndOpensTheNextLevel) {
    ASSERT_NE(openHome(), nullptr);
    user()->unlocks = 8;
    (*CLeversInfo::sharedLeversList())[6].star = 3;
    user()->setIsUnlockNewLever(true);
    user()->setLevelMotion(LEVEL_MOTION_NEXT);
    const int reshuffles = CUserInfo::getToolNum(7);

    LeversMain* map = returnFromLevel(8, true);
    ASSERT_TRUE(map->isMovingToNewLevel());
    const Vec2 seven = LevelHelper::getInstance()->getPositionByLevel(7);
    const Vec2 eight = LevelHelper::getInstance()->getPositionByLevel(8);
    EXPECT_FLOAT_EQ(mapY(map), 400 - (seven.y - 30));
    engine::Node* marker = map->getMapContainer()->getChildByTag(LeversMain::kMarkerTag);
    EXPECT_EQ(marker->getPosition(), seven + Vec2(0, 60));
    // The level map's button of level 8 is open now.
    EXPECT_EQ(frameOf(sheet(map)->getChildByTag(8)), "choose_button.png");

    seconds(1.0);
    EXPECT_NEAR(marker->getPositionY(), eight.y + 60, 12); // arrived (and floating)
    EXPECT_EQ(map->getChildByTag(LeversMain::kUnlockPopupTag), nullptr);
    seconds(0.25);
    auto* unlock = dynamic_cast<UIRewardLayer*>(map->getChildByTag(LeversMain::kUnlockPopupTag));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getItemId(), 7);
    EXPECT_EQ(CUserInfo::getToolNum(7), reshuffles + 1);
    EXPECT_FALSE(user()->getIsUnlockNewLever());
    EXPECT_EQ(map->getMapContainer()->getChildByTag(LeversMain::kBubbleLayerTag)->getChildByTag(8), nullptr);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);

    seconds(5.0);
    EXPECT_EQ(map->getChildByTag(LeversMain::kUnlockPopupTag), nullptr);
    auto* popup = dynamic_cast<LeverPlayLayer*>(map->getChildByTag(LeversMain::kLevelPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel(), 8);
    EXPECT_EQ(CUserInfo::getToolNum(7), reshuffles + 1); // granted once
}

// Back through the won popup's close button: centred on the level just played, no popup.
TEST_F(LevelMapTest, AClosedLevelReturnsCentredOnItWithoutAPopup) {
    ASSERT_NE(openHome(), nullptr);
    user()->unlocks = 3;
    LeversMain* map = returnFromLevel(2, false);
    EXPECT_FALSE(map->isMovingToNewLevel());
    EXPECT_FLOAT_EQ(mapY(map), 400 - (980 - 30));
    seconds(2);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
    EXPECT_EQ(map->getChildByTag(LeversMain::kUnlockPopupTag), nullptr);
}

TEST_F(LevelMapTest, LeavingTheMapClearsTheNewLevelFlagAndItsDestructorTheLevelMotion) {
    ASSERT_NE(openHome(), nullptr);
    user()->unlocks = 2;
    user()->setIsUnlockNewLever(true);
    user()->setLevelMotion(LEVEL_MOTION_NEXT);
    returnFromLevel(2, true);
    pressBack();
    frames(3);
    EXPECT_NE(current<HomeMain>(), nullptr);
    EXPECT_FALSE(user()->getIsUnlockNewLever());
    EXPECT_EQ(user()->getLevelMotion(), LEVEL_MOTION_NONE);
}

// The daily sign-in opens by itself once a local day, and only when today's reward is not
// taken, the first launch is over, the sign-in is unlocked (level 5) and no new level waits;
// a map entered to open a pre-level popup by itself removes a sign-in instead.
TEST_F(LevelMapTest, TheDailySignInOpensByItselfOnceADay) {
    int made = 0;
    ScreenPopups::add("LoginLayer", [&](const PopupRequest&) -> engine::Node* {
        ++made;
        auto* layer = engine::Layer::create();
        layer->setName("LoginLayer");
        return layer;
    });
    ASSERT_NE(openHome(), nullptr);
    const std::string dateKey = "LAST_PLAY_TIME_DATE_KEYTY_2";
    auto signIn = [](LeversMain* map) { return map->getChildByTag(LeversMain::kLockedPopupTag); };

    user()->unlocks = 4; // below the sign-in's level
    EXPECT_EQ(signIn(returnFromLevel(4, false)), nullptr);
    user()->unlocks = 6;
    // A level was won: the level's scene set the flag after the map had gone.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    user()->setIsUnlockNewLever(true);
    user()->setLevelMotion(LEVEL_MOTION_NONE);
    EXPECT_EQ(signIn(returnFromLevel(6, false)), nullptr); // a new level waits
    user()->setIsUnlockNewLever(false);
    storeText("LastLoginRewardDate", "20260101");
    EXPECT_EQ(signIn(returnFromLevel(6, false)), nullptr); // today's reward is taken
    storeText("LastLoginRewardDate", "20251231");
    EXPECT_EQ(made, 0);
    EXPECT_EQ(storedText(dateKey), "<unset>");

    LeversMain* map = returnFromLevel(6, false);
    ASSERT_NE(signIn(map), nullptr);
    EXPECT_EQ(signIn(map)->getName(), "LoginLayer");
    EXPECT_EQ(signIn(map)->getLocalZOrder(), 555);
    EXPECT_EQ(storedText(dateKey), "20260101");
    EXPECT_EQ(signIn(returnFromLevel(6, false)), nullptr); // once a day
    EXPECT_EQ(made, 1);

    storeText(dateKey, "20251231");
    map = returnFromLevel(6, true);
    EXPECT_EQ(signIn(map), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(LevelMapTest, TheFirstLaunchKeepsTheSignInClosed) {
    int made = 0;
    ScreenPopups::add("LoginLayer", [&](const PopupRequest&) -> engine::Node* {
        ++made;
        return engine::Layer::create();
    });
    ASSERT_NE(openHome(), nullptr);
    storeBool("FirstPlayGameTY_2", true);
    user()->unlocks = 6;
    returnFromLevel(6, false);
    EXPECT_EQ(made, 0);
}

TEST_F(LevelMapTest, TheBackKeyLeavesForTheStartScreenAlsoFromAPreLevelPopup) {
    LeversMain* map = openMap();
    ASSERT_NE(map, nullptr);
    map->openLeverPlayLayer(1);
    seconds(0.6);
    ASSERT_NE(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
    pressBack();
    frames(2);
    auto* home = current<HomeMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(MainLayer::getInstance(), home);
}

} // namespace

namespace {

// The map's tutorial on a profile that has not seen it: step 1001 is due.
class MapTutorialTest : public LevelMapTest {
protected:
    bool keepTutorial() const override { return true; }
};

TEST_F(MapTutorialTest, ADueStepCentresOnLevelOneShowsItselfAndOpensNoPopup) {
    if (!MapTutorial::available()) GTEST_SKIP() << "the tutorial engine is not in this build";
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(MapTutorial::isDue(1001));
    user()->unlocks = 3;
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    user()->setIsUnlockNewLever(true);
    user()->setLevelMotion(LEVEL_MOTION_NEXT);
    LeversMain* map = returnFromLevel(3, true);
    EXPECT_FLOAT_EQ(mapY(map), 0);
    EXPECT_FALSE(user()->getIsUnlockNewLever());
    EXPECT_FALSE(MapTutorial::isDoing());
    frames(2);
    EXPECT_TRUE(MapTutorial::isDoing());
    seconds(2);
    EXPECT_EQ(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
    EXPECT_EQ(map->getChildByTag(LeversMain::kUnlockPopupTag), nullptr);
    // The back key leaves the map with the step up.
    pressBack();
    frames(3);
    EXPECT_NE(current<HomeMain>(), nullptr);
}

// A complete tutorial group reads as not finished; the map goes on as without a tutorial.
TEST_F(MapTutorialTest, ACompleteTutorialLeavesTheMapToItsWalkAndPopup) {
    if (!MapTutorial::available()) GTEST_SKIP() << "the tutorial engine is not in this build";
    ASSERT_NE(openHome(), nullptr);
    skipTutorial();
    EXPECT_FALSE(MapTutorial::isFinished(1001));
    user()->unlocks = 2;
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    user()->setIsUnlockNewLever(true);
    user()->setLevelMotion(LEVEL_MOTION_NEXT);
    LeversMain* map = returnFromLevel(2, true);
    EXPECT_TRUE(map->isMovingToNewLevel());
    seconds(1.5);
    EXPECT_NE(map->getChildByTag(LeversMain::kLevelPopupTag), nullptr);
    EXPECT_FALSE(MapTutorial::isDoing());
}

} // namespace
