// The cat mascot: its cheer after a collected goal item, its win pose that nothing replaces,
// and its shadow playing along.
#include "level/AnimalCat.h"

#include "foundation/BaseLevelInfo.h"
#include "foundation/SkeletonAnimationEx.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "tests/level/LevelFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The tests look at two things: getCurrent(), which is the cat's own idea of its state, and the
// animation actually sitting on a skeleton's track. The AnimalCat constants serve as both state
// and track number.
class AnimalCatTest : public level_test::LevelFixture {
protected:
    // Gives "" for a missing skeleton, an empty track or an entry without an animation, so a
    // cleared track can be compared like a name.
    static std::string playing(skeleton::SkeletonAnimation* s, int track) {
        skeleton::TrackEntry* e = s ? s->getCurrent(track) : nullptr;
        return e && e->getAnimation() ? e->getAnimation()->name : "";
    }
    OrderLevelInfo level;
};

TEST_F(AnimalCatTest, NeedsARecord) { EXPECT_EQ(AnimalCat::create(nullptr, nullptr), nullptr); }

TEST_F(AnimalCatTest, CheersOnceThenStandsAgainAndTheShadowFollows) {
    AnimalCat* cat = AnimalCat::create(&level, nullptr);
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->getSkeleton(), nullptr);
    auto* shadow = SkeletonAnimationEx::getInstance()->create("armatureSpin/cat/Man_Export/shadow.json",
                                                             "armatureSpin/cat/Man_Export/shadow.atlas", 1);
    scene()->addChild(cat);
    scene()->addChild(shadow);
    cat->setShadow(shadow);
    cat->setAnimation(AnimalCat::stand1, true);
    EXPECT_EQ(playing(cat->getSkeleton(), AnimalCat::stand1), "stand1");
    cat->setCollect();
    EXPECT_EQ(cat->getCurrent(), AnimalCat::win);
    EXPECT_EQ(playing(shadow, AnimalCat::win), "win");
    EXPECT_EQ(playing(shadow, AnimalCat::stand1), ""); // the shadow's tracks were cleared
    // Timing tells a restart apart: the checks come 1.1 s after the first cheer, past its 1 s
    // length. Had the second call begun it again at 0.5 s, it would run until 1.5 s and the cat
    // would still be in win.
    seconds(0.5);
    cat->setCollect(); // already cheering: not started again
    seconds(0.6);      // "win" lasts 1 s
    EXPECT_EQ(cat->getCurrent(), AnimalCat::stand1);
    EXPECT_EQ(playing(shadow, AnimalCat::stand1), "stand1");
}

TEST_F(AnimalCatTest, TheWinPoseStaysWhateverFollows) {
    AnimalCat* cat = AnimalCat::create(&level, nullptr);
    scene()->addChild(cat);
    cat->setAnimation(AnimalCat::stand1, true);
    cat->setWin();
    EXPECT_EQ(cat->getCurrent(), AnimalCat::last);
    cat->setCollect();
    cat->setLose();
    cat->setAnimation(AnimalCat::attack, false);
    // Longer than the 1 s cheer, so a late return to stand1 would show up here.
    seconds(3);
    EXPECT_EQ(cat->getCurrent(), AnimalCat::last);
    EXPECT_EQ(playing(cat->getSkeleton(), AnimalCat::last), "last");
}

TEST_F(AnimalCatTest, LoseLoopsAndStays) {
    AnimalCat* cat = AnimalCat::create(&level, nullptr);
    scene()->addChild(cat);
    cat->setLose();
    // A pose that ended by itself would have given way by now.
    seconds(3);
    EXPECT_EQ(cat->getCurrent(), AnimalCat::lose);
}

} // namespace
