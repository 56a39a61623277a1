// The crash effects and the reshuffle on level 1's screen: which skeleton plays what, two
// line effects a frame, the windmill, the ring reshuffle's timing and the board's border.
#include "board/GameManage.h"
#include "board/GameTile.h"
#include "level/BaseGameLayer.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/SpriteBatchNode.h"
#include "tests/level/LevelPlayFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EffectsTest : public level_test::LevelPlayFixture {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with s
    // still null.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        ASSERT_TRUE(play.open(1));
        ASSERT_TRUE(play.waitForInput());
        s = screen();
    }
    // The animations now playing among `parent`'s children, "name@track" each.
    static std::vector<std::string> playing(Node* parent) {
        // Only direct children are searched, and the result follows child order, then rising track
        // number. One skeleton can add several entries, one for each busy track.
        std::vector<std::string> out;
        for (Node* child : parent->getChildren()) {
            auto* sk = dynamic_cast<skeleton::SkeletonAnimation*>(child);
            if (!sk) continue;
            // The upper bound has to stay above the highest track the tests expect, which is 141.
            for (int track = 0; track < 160; ++track)
                if (skeleton::TrackEntry* e = sk->getCurrent(track))
                    out.push_back(e->getAnimation()->name + "@" + std::to_string(track));
        }
        return out;
    }
    // Matches the whole "name@track" text, so the right animation on another track doesn't count.
    static size_t count(const std::vector<std::string>& v, const std::string& what) {
        return static_cast<size_t>(std::count(v.begin(), v.end(), what));
    }
    static GameTile* tile(const std::string& type) {
        ValueMap props{{"type", Value(type)}};
        return GameTile::create(Vec2(1, 1), nullptr, props);
    }
    BaseGameLayer* s = nullptr;
};

TEST_F(EffectsTest, FruitCrashEffectsByKind) {
    // An empty list means that nothing may play, as for kind 7, or for kind 2 with colour 11. Kind
    // 13 expects the same entry twice, so duplicates matter.
    struct Case {
        int kind;
        int colour;
        std::vector<std::string> shown;
    } cases[] = {
        {1, 4, {"xiaochu_1@102"}},  {5, 2, {"xiaochu_5@102"}}, {2, 3, {"hengxiao@102"}}, {3, 3, {"shuxiao@102"}},
        {4, 1, {"shizi_3@141"}},    {14, 6, {"shizi_3@141"}},  {13, 2, {"shizi_3@141", "shizi_3@141"}},
        {10, 5, {"zhadan@20"}},     {6, 3, {"ljf@20"}},        {7, 3, {}}, {2, 11, {}}, {1, 0, {}},
    };
    for (const Case& c : cases) {
        Layer* layer = s->getEffectLayer();
        // Both layers are emptied before each case, or skeletons left by the previous one would be
        // counted again.
        layer->removeAllChildren();
        if (Node* surface = s->getGameManage()->getSurfaceEfectLayer()) surface->removeAllChildren();
        s->addCreashEffect(Vec2(300, 400), c.kind, c.colour);
        // Line effects start on a later frame rather than inside the call, so one frame must pass
        // before looking.
        frames(1);
        std::vector<std::string> got = playing(layer);
        if (Node* surface = s->getGameManage()->getSurfaceEfectLayer())
            for (const std::string& p : playing(surface)) got.push_back(p);
        // Effects may land in either layer, so the order found says nothing; a list in the table
        // with different names must be written in sorted order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.shown) << c.kind << " " << c.colour;
    }
}

TEST_F(EffectsTest, TenLineEffectsStartTwoAFrame) {
    Layer* layer = s->getEffectLayer();
    layer->removeAllChildren();
    for (int i = 0; i < 10; ++i) s->addCreashEffect(Vec2(100 + 40 * i, 400), 2, 1);
    std::vector<size_t> seen;
    for (int f = 0; f < 6; ++f) {
        frames(1);
        seen.push_back(count(playing(layer), "hengxiao@102"));
    }
    // These are running totals, not starts per frame: the first effects are still playing when the
    // last begin, and the sixth frame adds none.
    EXPECT_EQ(seen, (std::vector<size_t>{2, 4, 6, 8, 10, 10}));
}

TEST_F(EffectsTest, CoverAndObstacleEffectsByName) {
    struct Case {
        const char* type;
        const char* shown;
    } cases[] = {{"top_01_01", "wz@0"},        {"top_02_01", "shut_beng@0"}, {"obstacle_13_01", "loop@0"},
                 {"top_03_02", "loop@0"},      {"obstacle_05_01", "zhangaiwu@0"}, {"mark_02_01", ""},
                 {"surface_01_01", "loop@10"}};
    for (const Case& c : cases) {
        Layer* layer = s->getEffectLayer();
        layer->removeAllChildren();
        Node* surface = s->getGameManage()->getSurfaceEfectLayer();
        if (surface) surface->removeAllChildren();
        s->addCreashEleEffect(Vec2(300, 400), TileType(c.type));
        // No frame is run first: these effects have to be playing as soon as the call returns.
        std::vector<std::string> got = playing(layer);
        if (surface)
            for (const std::string& p : playing(surface)) got.push_back(p);
        // An empty string in the table stands for no effect at all, as with mark_02_01.
        EXPECT_EQ(got.empty() ? "" : got.front(), c.shown) << c.type;
        EXPECT_LE(got.size(), 1u) << c.type;
    }
}

TEST_F(EffectsTest, AVortexAfterTheWinStartedSplashesPlainly) {
    ASSERT_TRUE(s->setWillWin());
    s->showPassAnimation();
    // Clears whatever the victory animation may have put in this layer, leaving only the effect
    // under test.
    s->getEffectLayer()->removeAllChildren();
    s->addCreashEffect(Vec2(300, 400), 6, 3);
    frames(1);
    // The same kind and colour, 6 and 3, give "ljf@20" while the level is still being played.
    EXPECT_EQ(playing(s->getEffectLayer()), (std::vector<std::string>{"xiaochu_3@102"}));
}

TEST_F(EffectsTest, TwoRainbowsTurnTheWindmillAtTheBoardsCentre) {
    s->onFullScreenCrash(Vec2(4, 4), "tsx");
    // The windmill is looked for among the screen's own children, not in the effect layer.
    std::vector<std::string> got = playing(s);
    EXPECT_EQ(count(got, "tsx@0"), 1u);
}

TEST_F(EffectsTest, AReshuffleChangesTheBoardInRingsAndUnlocksAfterTheLastRing) {
    GameManage* board = s->getGameManage();
    // Starting from zero means that any lock seen below comes from the reshuffle.
    ASSERT_EQ(board->getLockCount(), 0);
    s->resetChess(false);
    EXPECT_GT(board->getLockCount(), 0);
    // The lock ends at 0.27 + 0.43 = 0.70 s, so it is checked on both sides, at 0.65 s and 0.75 s.
    seconds(0.65);
    EXPECT_GT(board->getLockCount(), 0);
    seconds(0.1); // 0.27 s for the outermost ring of a 9 x 9 board, then 0.43 s
    EXPECT_EQ(board->getLockCount(), 0);
    EXPECT_EQ(count(playing(s), "loop@0"), 1u); // the reshuffle's own animation, 0.8 s long
    // Now 0.85 s in, past the animation's 0.8 s. It outlives the lock by about 0.1 s, so the board
    // is already free while it still plays.
    seconds(0.1);
    EXPECT_EQ(count(playing(s), "loop@0"), 0u);
}

TEST_F(EffectsTest, ADeadBoardIsReshuffledHalfASecondLater) {
    GameManage* board = s->getGameManage();
    s->onNoMoves();
    // The lock is taken at once, so the board is held during the half second before the reshuffle
    // starts.
    EXPECT_EQ(board->getLockCount(), 1);
    seconds(0.45);
    EXPECT_EQ(board->getLockCount(), 1);
    seconds(0.1);
    EXPECT_GE(board->getLockCount(), 1); // the reshuffle holds it
    // The reshuffle begins at 0.5 s and needs 0.70 s, so the lock should be gone by about 1.2 s;
    // this looks at 1.55 s.
    seconds(1.0);
    EXPECT_EQ(board->getLockCount(), 0);
    ASSERT_TRUE(s->setWillWin());
    s->onNoMoves(); // during the victory animation: nothing
    EXPECT_EQ(board->getLockCount(), 0);
}

TEST_F(EffectsTest, TheFloorGetsItsBorder) {
    // The two batches are told apart only by child order: the first one that isn't empty fills
    // horizontal, the next goes to vertical. Adding the borders in another order, or another
    // sprite batch to the screen, changes what is counted.
    size_t horizontal = 0, vertical = 0;
    for (Node* child : s->getChildren()) {
        auto* batch = dynamic_cast<SpriteBatchNode*>(child);
        if (!batch) continue;
        (horizontal == 0 ? horizontal : vertical) = batch->getChildrenCount();
    }
    // Nine pieces along the top and nine along the bottom make 18; the left and right columns give
    // the same number for vertical.
    EXPECT_EQ(horizontal, 18u); // the top and bottom rows of a full 9 x 9 floor
    EXPECT_EQ(vertical, 18u);
}

} // namespace
