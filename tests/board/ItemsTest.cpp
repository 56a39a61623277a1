// Board items: the fruit counter, conveyor offsets, the snake's path and state, type names,
// the juice pot's shake, and the board record.
#include "board/BoardFx.h"
#include "board/BoardTags.h"
#include "board/FruitObject.h"
#include "board/GameRecord.h"
#include "board/GameSurface.h"
#include "board/ObstacleObjects.h"
#include "board/Snake.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {
// Builds the smallest property map these tests need, with the type name alone; a test that needs
// more keys adds them to the result.
ValueMap typed(const std::string& type) {
    ValueMap m;
    m["type"] = Value(type);
    return m;
}

class ItemsTest : public ::testing::Test {
protected:
    // Empties the shared autorelease pool after each test, so objects left in it by one test do
    // not carry over into the next.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};
} // namespace

TEST_F(ItemsTest, FruitCounterClampsAndShowsItsLabel) {
    FruitObject* f = FruitObject::create(Vec2(0, 0), nullptr, typed("fruit_01_01"));
    // Without a label the call is ignored altogether, so the count stays at its starting value of
    // 1 rather than becoming 5.
    f->setIncrease(5); // no label yet: nothing happens
    EXPECT_EQ(f->getIncrease(), 1);
    engine::Label* label = BoardFx::createLabel("GUI/fonts/tangshu.fnt", "*1");
    label->setVisible(false);
    f->setLabel(label);
    // The stored count is held within 1..9 (0 becomes 1, 12 becomes 9) and the label shows only
    // above 1. The order of the rows matters: the last one follows a visible "*2", so it proves
    // that the label is hidden again.
    struct Case {
        int in, stored;
        const char* text;
        bool shown;
    } cases[] = {{0, 1, "*1", false}, {12, 9, "*9", true}, {2, 2, "*2", true}, {1, 1, "*1", false}};
    for (const Case& c : cases) {
        f->setIncrease(c.in);
        EXPECT_EQ(f->getIncrease(), c.stored) << c.in;
        EXPECT_EQ(label->getString(), c.text) << c.in;
        EXPECT_EQ(label->isVisible(), c.shown) << c.in;
    }
    // Raises the count first, so that the reset has both a number and a visible label to undo.
    f->setIncrease(4);
    f->resetIncrease();
    EXPECT_EQ(f->getIncrease(), 1);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(ItemsTest, ConveyorOffsets) {
    // An offset needs two numbers: "1" and the empty text give (0, 0), while a third number is
    // ignored, as in "0,-1,5".
    struct Case {
        const char* text;
        Vec2 offset;
    } cases[] = {{"1,0", Vec2(1, 0)}, {"-1,2", Vec2(-1, 2)}, {"1", Vec2(0, 0)}, {"", Vec2(0, 0)}, {"0,-1,5", Vec2(0, -1)}};
    for (const Case& c : cases) EXPECT_EQ(GameConveyor::parseOffset(c.text), c.offset) << c.text;
    ValueMap m = typed("conveyor_02_01");
    // Only the outgoing offset is given; the incoming one shows that a missing key reads as (0,
    // 0).
    m["offsetOut"] = Value("1,0");
    GameConveyor* conveyor = GameConveyor::create(Vec2(1, 1), nullptr, m);
    EXPECT_EQ(conveyor->getOffsetOut(), Vec2(1, 0));
    EXPECT_EQ(conveyor->getOffsetIn(), Vec2(0, 0));
}

TEST_F(ItemsTest, TypeNamesAndHitPoints) {
    // The normal type keeps the first three parts and drops a fourth. A name of two parts still
    // gets its second separator, hence "fruit_11_" below.
    GameTile* tagged = GameTile::create(Vec2(0, 0), nullptr, typed("fruit_02_03_00"));
    EXPECT_EQ(tagged->getNormalType(), "fruit_02_03");
    EXPECT_EQ(tagged->getType(), "fruit_02_03_00");
    EXPECT_EQ(GameTile::create(Vec2(0, 0), nullptr, typed("fruit_11"))->getNormalType(), "fruit_11_");
    // Without a type no tile is made, so a caller has to be ready for null.
    EXPECT_EQ(GameTile::create(Vec2(0, 0), nullptr, ValueMap()), nullptr);
    EXPECT_EQ(GameSurface::create(Vec2(0, 0), nullptr, typed("surface_02_03"))->getHp(), 3);
    ValueMap cover = typed("top_02_02");
    cover["limitCrashRule"] = Value("1");
    GameTop* top = GameTop::create(Vec2(0, 0), nullptr, cover);
    EXPECT_EQ(top->getHp(), 2);
    EXPECT_TRUE(top->isLimitCrashRule());
    EXPECT_FALSE(top->isCrashCollisionEnable());
    // Both tiles stand on cell (0, 0), so the cell alone cannot be what tells their hash texts
    // apart.
    EXPECT_NE(tagged->HashStr(), top->HashStr());
}

TEST_F(ItemsTest, SnakePathFollowsStraightSegmentsOnly) {
    // Origin at the centre of cell (1, 4) on 80 px tiles; y of the points points down.
    ValueMap m = typed("mark_01_01");
    // 120 / 80 = 1.5 and 360 / 80 = 4.5 floor to cell (1, 4). The points below are offsets from
    // here, and their y is subtracted: (240, 240) lands on pixel (360, 120), which is cell (4, 1).
    m["x"] = Value(120.0f);
    m["y"] = Value(360.0f);
    m["HP"] = Value(5);
    m["CD"] = Value(2);
    engine::ValueVector points;
    auto point = [&](float x, float y) {
        ValueMap p;
        p["x"] = Value(x);
        p["y"] = Value(y);
        points.emplace_back(p);
    };
    point(0, 0);     // (1, 4)
    point(160, 0);   // right two cells
    point(240, 80);  // diagonal: adds nothing
    point(240, 240); // down two cells from the diagonal's end
    m["polylinePoints"] = Value(points);
    Snake* s = Snake::create(Vec2(1, 4), nullptr, typed("obstacle_18_01"));
    s->initSnake(m, engine::Size(80, 80), [](const Vec2& p) { return Vec2(std::floor(p.x / 80), std::floor(p.y / 80)); });
    // The diagonal ends on cell (4, 3), which is left out, and a segment does not add the cell it
    // starts from. The path therefore jumps from (3, 4) to (4, 2).
    std::vector<Vec2> expected = {Vec2(1, 4), Vec2(2, 4), Vec2(3, 4), Vec2(4, 2), Vec2(4, 1)};
    EXPECT_EQ(s->getPath(), expected);
    EXPECT_EQ(s->getMaxHp(), 5);
    EXPECT_EQ(s->getCD(), 2);
    // With a maximum of 5, the state changes between 4 and 3 and again between 3 and 2; 0 stays in
    // state 3 and does not open a fourth.
    struct Case {
        int hp, state;
    } cases[] = {{5, 1}, {4, 1}, {3, 2}, {2, 3}, {0, 3}};
    for (const Case& c : cases) {
        s->setHp(c.hp);
        EXPECT_EQ(s->getHpState(), c.state) << c.hp;
    }
}

TEST_F(ItemsTest, JuicePotShakesOnceAndAgainAfterAConveyorStep) {
    engine::Sprite* sprite = engine::Sprite::create();
    // The test's own reference keeps the sprite valid for the checks and the clean-up, and is
    // given back on the last line.
    sprite->retain();
    JuicePot* pot = JuicePot::create(Vec2(0, 0), sprite, typed("obstacle_40_01"));
    pot->triggleBomb();
    // A second trigger must not stack another shake on the first, so the count of running actions
    // stays at 1.
    pot->triggleBomb();
    EXPECT_TRUE(pot->isTriggerd());
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    pot->onConvey();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // The count alone would not tell which action runs after the conveyor step; the tag shows that
    // it is the shake.
    EXPECT_NE(sprite->getActionByTag(BoardTags::Shake), nullptr);
    // Stops the shake before the reference is dropped, so no action is left running for later
    // tests.
    sprite->stopAllActions();
    sprite->release();
}

TEST(GameRecord, ReadyEffectsReplaceAndPop) {
    GameRecord r;
    r.pushReadyEfctList({2, 3, 1, 0});
    // Same cell (2, 3) with another third number: the new entry replaces the old one, so 7 is read
    // back and the list still holds one entry after the pop of (4, 4), which matches nothing.
    r.pushReadyEfctList({2, 3, 7, 0});
    ASSERT_TRUE(r.isEnableEffectByPos(Vec2(2, 3)));
    EXPECT_EQ(r.getEffectInfoByPos(Vec2(2, 3))->first, 7);
    r.popReadyEfctListByPos(Vec2(4, 4));
    EXPECT_EQ(r.readyEffects().size(), 1u);
    r.popReadyEfctListByPos(Vec2(2, 3));
    EXPECT_FALSE(r.isEnableEffectByPos(Vec2(2, 3)));
    // The clock adds up the steps it is given: 0.5 + 0.25 = 0.75.
    r.updateUnTouchClock(0.5f);
    r.updateUnTouchClock(0.25f);
    EXPECT_FLOAT_EQ(r.getUnTouchClock(), 0.75f);
}
