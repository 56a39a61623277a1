// Board construction and its shell: the lock and its counts, the timings file, covers
// locking their pieces, companion nodes, the increase counters, and item sprites.
#include "tests/board/BoardFixture.h"

#include "board/BoardFx.h"
#include "board/BoardTimings.h"
#include "board/FruitObject.h"
#include "board/GameManage.h"
#include "board/GameRecord.h"
#include "board/ObjectHelper.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

TEST_F(BoardTest, TheLockIsACountAndThreeFlags) {
    GameManage* b = open(TestMap({"fruit_01 fruit_02", "fruit_03 fruit_04"}).noRefill());
    GameRecord* record = b->getGameRecord();
    EXPECT_FALSE(b->isLock());
    b->unlock(); // at 0: stays 0, clears the flags
    EXPECT_EQ(b->getLockCount(), 0);
    b->lock();
    b->lock();
    b->unlock();
    EXPECT_TRUE(b->isLock()); // two locks, one unlock
    EXPECT_EQ(b->getLockCount(), 1);
    b->unlock();
    EXPECT_FALSE(b->isLock());
    b->lock();
    b->lock();
    b->unlockForce();
    EXPECT_FALSE(b->isLock());
    EXPECT_EQ(b->getLockCount(), 0);
    // A crash wave holds the record's lock alone; clearing it leaves the count's lock.
    record->setLock(true);
    EXPECT_TRUE(b->isLock());
    record->setLock(false);
    EXPECT_FALSE(b->isLock());
    b->lock();
    record->setLock(false);
    EXPECT_TRUE(b->isLock()); // the map's flag still holds
    b->unlock();
    // A falling piece locks the board with the count at 0.
    b->removeObjectOf(Vec2(0, 0));
    b->getPropertiesOf("ground", Vec2(0, 0));
    open(TestMap({"fruit_01 fruit_02", "- fruit_04"}));
    frames(1);
    EXPECT_EQ(driver.board()->getLockCount(), 0);
    EXPECT_TRUE(driver.board()->isLock());
    EXPECT_TRUE(driver.board()->isFalling());
}

TEST_F(BoardTest, TheRecordIsTheBoards) {
    GameManage* b = open(TestMap({"fruit_01 fruit_02", "fruit_03 fruit_04"}));
    auto* mine = new GameRecord();
    b->setGameRecord(mine);
    EXPECT_EQ(b->getGameRecord(), mine);
    b->setGameRecord(mine); // the same record again: kept
    b->setGameRecord(new GameRecord()); // the old one is deleted (the leak checker watches)
    EXPECT_NE(b->getGameRecord(), nullptr);
}

TEST_F(BoardTest, TheTimingsFileOverridesOnlyItsKeys) {
    auto write = [&](const std::string& body) {
        std::filesystem::create_directories(maps->dir() + "/config");
        std::ofstream(maps->dir() + "/config/GameChess.cfg")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    };
    write("<key>DURATION_CRASH</key><real>0.25</real>");
    BoardTimings::reset();
    GameChessLayer::resetSharedState();
    GameManage::create();
    EXPECT_FLOAT_EQ(DURATION_CRASH, 0.25f);
    EXPECT_FLOAT_EQ(DURATION_TRANSFORM, 0.58f);
    EXPECT_FLOAT_EQ(DURATION_FALL_UNIT, 0.08f);
    EXPECT_FLOAT_EQ(GameChessLayer::getDurationFallUnit(), 0.08f);
    // A value that is no number reads as 0; the map's fall unit ignores a 0.
    write("<key>DURATION_FALL_UNIT</key><string>fast</string><key>DURATION_CONVEY</key><string>0.2</string>");
    GameManage::create();
    EXPECT_FLOAT_EQ(DURATION_FALL_UNIT, 0.0f);
    EXPECT_FLOAT_EQ(GameChessLayer::getDurationFallUnit(), 0.08f);
    EXPECT_FLOAT_EQ(DURATION_CONVEY, 0.2f);
    EXPECT_FLOAT_EQ(DURATION_CRASH, 0.25f); // kept from the earlier board
    // The sample file gives the defaults.
    std::filesystem::remove(maps->dir() + "/config/GameChess.cfg");
    BoardTimings::reset();
    GameManage::create();
    EXPECT_FLOAT_EQ(DURATION_CRASH, 0.18f);
    EXPECT_FLOAT_EQ(DURATION_OIL_CAN, 1.1f);
}

TEST_F(BoardTest, CoversLockTheirPiecesAndCompanionsAreNamedByTheirItems) {
    GameManage* b = open(TestMap({"fruit_01 obstacle_12:3 fruit_02", "fruit_03 fruit_04 fruit_05"})
                             .surfaces({"top_01:1 - top_02:1", "surface_03:4 - -"}));
    GameObject* underOil = at(0, 1);
    GameObject* underCirrus = at(2, 1);
    EXPECT_FALSE(underOil->canFall());
    EXPECT_FALSE(underOil->canTouch());
    EXPECT_TRUE(underOil->isCrashRuleEnable());     // top_01: matches still
    EXPECT_FALSE(underCirrus->isCrashRuleEnable()); // top_02 limits its piece's matches
    GameObject* pot = at(1, 1);
    const std::string name = GameManage::nodeNameOf(pot);
    EXPECT_EQ(name, "obstacle" + pot->HashStr());
    engine::Node* node = b->_getNode(name);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getParent(), static_cast<engine::Node*>(b->getObjectOverlayLayer()));
    EXPECT_FALSE(pot->getSprite()->isVisible()); // the animation shows the pot
    EXPECT_EQ(BoardFx::currentAnimation(node), "guanz_ok");
    // The fruit's counter label, and the colour changer's skin.
    auto* fruit = dynamic_cast<FruitObject*>(at(0, 0));
    ASSERT_TRUE(fruit && fruit->getLabel());
    EXPECT_EQ(fruit->getLabel()->getName(), "fruit" + fruit->HashStr());
    GameTile* changer = b->getGameTileOf("surface", Vec2(0, 0));
    ASSERT_TRUE(changer);
    engine::Node* skin = b->_getNode(GameManage::nodeNameOf(changer));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getParent(), static_cast<engine::Node*>(b->getSurfaceOverlayLayer()));
}

TEST_F(BoardTest, IncreaseCountersRiseOncePerGroupTheyBorder) {
    // (3, 1) borders both groups, (0, 2) and (1, 2) the upper one.
    GameManage* b = open(TestMap({"fruit_01 fruit_02 fruit_01 fruit_02", "fruit_04 fruit_04 fruit_01 fruit_03",
                                  "fruit_05 fruit_05 fruit_05 fruit_04", "fruit_03 fruit_06 fruit_06 fruit_06"})
                             .noRefill());
    b->setIncreaseTypes({TileType("fruit_04_01")});
    auto* twice = dynamic_cast<FruitObject*>(at(3, 1));
    auto* once = dynamic_cast<FruitObject*>(at(0, 2));
    auto* above = dynamic_cast<FruitObject*>(at(1, 2));
    ASSERT_TRUE(twice && once && above);
    frames(2);
    EXPECT_EQ(twice->getIncrease(), 3);
    EXPECT_EQ(once->getIncrease(), 2);
    EXPECT_EQ(above->getIncrease(), 2);
    EXPECT_EQ(twice->getLabel()->getString(), "*3");
    EXPECT_TRUE(twice->getLabel()->isVisible());
}

TEST_F(BoardTest, ItemSpritesByTypeAndWord) {
    engine::Sprite* pot = ObjectHelper::getObjectSpByName("ceramicPot");
    ASSERT_TRUE(pot);
    EXPECT_EQ(pot->getResourceName(), "obstacle_12_01.png");
    ASSERT_TRUE(ObjectHelper::getObjectSpByType("obstacle_38_01"));
    EXPECT_EQ(ObjectHelper::getObjectSpByType("obstacle_38_01")->getResourceName(), "robstacle_38_01.png");
    EXPECT_NE(ObjectHelper::getObjectSpByType("hide_02_01")->getResourceName().find("images/hide_02_01.png"),
              std::string::npos);
    EXPECT_EQ(ObjectHelper::getObjectSpByName("boss"), nullptr);
    EXPECT_EQ(ObjectHelper::getObjectSpByName(""), nullptr);
}
