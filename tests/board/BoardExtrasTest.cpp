// The obstacle operations no phase calls: the colour collector, the fruit platter and the
// fruit tree.
#include "tests/board/BoardFixture.h"

#include "board/BoardFx.h"
#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/FruitPlatter.h"
#include "board/GameManage.h"
#include "board/ObstacleObjects.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace board_test;
using testing_support::TestMap;
using engine::Vec2;

namespace {

// The blade pictures of a collector's node, in blade order.
std::vector<std::string> blades(GameManage* b, GameObject* collector) {
    // The list follows the order of the node's children and skips those that are not sprites. A
    // collector without a node gives an empty list.
    std::vector<std::string> out;
    if (engine::Node* node = b->_getNode(GameManage::paiNodeNameOf(collector)))
        for (engine::Node* child : node->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) out.push_back(s->getResourceName());
    return out;
}

// A collector (a fixed obstacle) among fruits that make no match.
TestMap collectorMap() {
    // The collector sits in the middle of a 3 by 3 board, which leaves eight fruits around it.
    return TestMap({"fruit_01 fruit_02 fruit_03", "fruit_04 obstacle_11:4 fruit_05", "fruit_02 fruit_03 fruit_01"})
        .noRefill();
}

} // namespace

TEST_F(BoardTest, AColourCollectorCountsTheRequiredColoursItIsHitWith) {
    GameManage* b = open(collectorMap());
    ASSERT_TRUE(driver.quiet());
    GameObject* collector = at(1, 1);
    // Colours may be given with one digit or two: "1" and "02" both lead to two-digit names in the
    // pictures. With four colours the pictures end in "_02".
    b->setPaiColors(collector, {"1", "02", "3", "4"});
    EXPECT_EQ(blades(b, collector), (std::vector<std::string>{"images/paitip_01_02.png", "images/paitip_02_02.png",
                                                               "images/paitip_03_02.png", "images/paitip_04_02.png"}));
    // Only the middle part of the type counts, so "fruit_02_03" collects colour 02, and its blade
    // changes from the "paitip" picture to the "pai" one. The next two hits change no blade.
    b->crashPai(collector, 0.18f, "fruit_02_03"); // any piece of colour 02
    b->crashPai(collector, 0.18f, "fruit_02_01"); // already collected
    b->crashPai(collector, 0.18f, "fruit_05_01"); // not required
    const PaiCollector* c = b->getPaiCollector(collector);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isCollected("02"));
    EXPECT_FALSE(c->isCollected("05"));
    EXPECT_FALSE(c->isComplete());
    EXPECT_EQ(blades(b, collector), (std::vector<std::string>{"images/paitip_01_02.png", "images/pai_02_02.png",
                                                               "images/paitip_03_02.png", "images/paitip_04_02.png"}));
    // Not complete: the blades spin, and the board is untouched.
    engine::Node* node = b->_getNode(GameManage::paiNodeNameOf(collector));
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->getActionByTag(BoardTags::PaiSpin));
    seconds(1);
    // The spin runs out by itself within the second, without another call.
    EXPECT_FALSE(node->getActionByTag(BoardTags::PaiSpin));
    EXPECT_EQ(count(driver.log(), "onCrash"), 0u) << driver.log();
    EXPECT_EQ(at(1, 1), collector);

    // The blade pictures follow the number of required colours.
    struct Case {
        std::vector<std::string> colours;
        std::string first;
    } cases[] = {
        {{"1", "2", "3", "4", "5"}, "images/paitip_01_03.png"},
        {{"1", "2", "3", "4", "5", "6"}, "images/paitip_01_01.png"},
    };
    for (const Case& k : cases) {
        b->setPaiColors(collector, k.colours);
        const std::vector<std::string> shown = blades(b, collector);
        // Setting new colours replaces the blades instead of adding to them; otherwise the four of
        // the first list would still be counted here.
        ASSERT_EQ(shown.size(), k.colours.size());
        EXPECT_EQ(shown.front(), k.first);
    }
    // An empty list makes it a plain piece again: no record, no blades, hits do nothing.
    b->setPaiColors(collector, {});
    EXPECT_FALSE(b->getPaiCollector(collector));
    EXPECT_FALSE(b->_getNode(GameManage::paiNodeNameOf(collector)));
    b->crashPai(collector, 0.18f, "fruit_01_01");
    EXPECT_EQ(driver.log().find("onFullScreenCrash"), std::string::npos);
}

// The first three hits only collect; the fourth completes the set and sets off the whole board.
// The other pieces then crash at once, while the collector itself waits for the delay passed with
// the hit.
TEST_F(BoardTest, AFullyCollectedCollectorCrashesTheWholeBoard) {
    GameManage* b = open(collectorMap());
    ASSERT_TRUE(driver.quiet());
    GameObject* collector = at(1, 1);
    b->setPaiColors(collector, {"01", "02", "03", "04"});
    for (const char* cause : {"fruit_01_01", "fruit_02_01", "fruit_03_02"}) b->crashPai(collector, 0.3f, cause);
    EXPECT_EQ(driver.log().find("onFullScreenCrash"), std::string::npos);
    b->crashPai(collector, 0.3f, "fruit_04_01");
    EXPECT_NE(driver.log().find("onFullScreenCrash (1,1) fengche"), std::string::npos) << driver.log();
    // Every other piece crashes with reason 3 (from the next frame); the collector is not
    // hit by them.
    frames(1);
    // Eight is every piece of the nine cells except the collector.
    EXPECT_EQ(count(driver.log(), "onCrash 3 fruit_"), 8u) << driver.log();
    EXPECT_EQ(count(driver.log(), "obstacle_11"), 0u) << driver.log();
    // One frame and 0.15 s come to about 0.17 s, still within the delay of 0.3 s. The further 0.3
    // s below brings the total to about 0.47 s, past it.
    seconds(0.15);
    EXPECT_EQ(at(1, 1), collector); // it leaves after its delay
    seconds(0.3);
    EXPECT_FALSE(at(1, 1));
    EXPECT_EQ(count(driver.log(), "onCollect obstacle_11"), 1u) << driver.log();
    EXPECT_EQ(driver.text(), rowsText({"- - -", "- - -", "- - -"}));
    EXPECT_EQ(registryProblems(), "");
}

// The platter covers cells (0,1) and (1,1) and starts with two fruits. Four hits are made in all,
// and only two of them count: the second comes while the first is still running, and the last
// finds the platter empty.
TEST_F(BoardTest, AFruitPlatterGivesOneFruitPerHitUntilItIsEmpty) {
    TestMap m({"fruit_01 fruit_02 fruit_03", "obstacle_11:1 obstacle_11:1 fruit_05", "fruit_02 fruit_03 fruit_01"});
    m.noRefill().rect("object", 0, 1, 2, 1, {{"num", "2"}});
    GameManage* b = open(m);
    ASSERT_TRUE(driver.quiet());
    // The platter's anchor is found through this map object, so the test stops here if the map
    // does not have it.
    ASSERT_TRUE(b->hasPropertiesOf("object", Vec2(0, 1)));
    auto platter = BoardRefs::hold(FruitPlatter::create(2));
    // The anchor's neighbour is added first on purpose of the check below: the name still carries
    // the tag of (0,1), so the map object decides the anchor, not the order of adding.
    platter->addPiece(at(1, 1));
    platter->addPiece(at(0, 1));
    const std::string name = "FruitPlatter:" + std::to_string(b->pos2Tag(Vec2(0, 1)));
    EXPECT_EQ(b->platterNodeNameOf(platter.get()), name);

    // The node is looked up by name on each call, so the list is current after every hit and empty
    // once the node is gone.
    auto layers = [&] {
        std::vector<std::string> out;
        if (engine::Node* node = b->getClippingNode()->getChildByName(name))
            for (engine::Node* child : node->getChildren())
                out.push_back(static_cast<engine::Sprite*>(child)->getResourceName());
        return out;
    };
    b->freshPlatterFruits(platter.get());
    EXPECT_EQ(layers(), (std::vector<std::string>{"images/obstacle_09_01.png", "images/obstacle_09_02.png"}));

    // A hit: the anchor (the cell with the platter's object) reports its crash at once and
    // a fruit after the delay; a second hit in that time finds the anchor crashing.
    b->crashPlatter(platter.get(), 0.3f, 3);
    // Both hits fall in the same frame, so the anchor is still crashing and this one adds neither
    // a crash nor a collect.
    b->crashPlatter(platter.get(), 0.3f, 3);
    frames(1);
    EXPECT_EQ(count(driver.log(), "onCrash 3 obstacle_11:1 (0,1)"), 1u) << driver.log();
    EXPECT_EQ(count(driver.log(), "onCollect"), 0u);
    // 0.4 s is past the delay of 0.3 s: the count goes from 2 to 1 and the upper of the two
    // pictures disappears.
    seconds(0.4);
    EXPECT_EQ(count(driver.log(), "onCollect obstacle_11:1 (0,1)"), 1u) << driver.log();
    EXPECT_EQ(platter->getCount(), 1);
    EXPECT_EQ(layers(), (std::vector<std::string>{"images/obstacle_09_01.png"}));
    EXPECT_EQ(count(driver.text(), "obstacle_11"), 2u); // the platter stays whole

    // The last fruit takes the platter off the board; later hits do nothing.
    b->crashPlatter(platter.get(), 0.3f, 2);
    seconds(0.4);
    EXPECT_EQ(platter->getCount(), 0);
    EXPECT_FALSE(b->getClippingNode()->getChildByName(name));
    EXPECT_EQ(count(driver.text(), "obstacle_11"), 0u) << driver.text();
    b->crashPlatter(platter.get(), 0.3f, 2);
    seconds(0.4);
    // Two collects for a platter of two fruits, and as many crashes, so the hit on the empty
    // platter left nothing in the log.
    EXPECT_EQ(count(driver.log(), "onCollect obstacle_11"), 2u) << driver.log();
    EXPECT_EQ(count(driver.log(), "onCrash"), 2u) << driver.log();
    EXPECT_EQ(registryProblems(), "");
}

// The tree is made by hand and is not a piece of the map. The board's calls reach its animation
// through the node added under the tree's name, and the test reads that node directly.
TEST_F(BoardTest, AFruitTreeGrowsThroughItsStatesAndYieldsByItsVariant) {
    GameManage* b = open(TestMap({"fruit_01 fruit_02 fruit_03"}).noRefill());
    engine::ValueMap props{{"type", engine::Value("obstacle_40_01")}, {"maxGrowth", engine::Value(2)}};
    auto tree = BoardRefs::hold(FruitTreeObject::create(Vec2(1, 0), nullptr, props));
    auto* node = BoardFxNode::create(BoardFxNode::Kind::Skeleton, "tree");
    b->_addNode(node, GameManage::nodeNameOf(tree.get()), 0);

    b->freshTree(tree.get());
    EXPECT_EQ(node->animation(), "state0");
    EXPECT_TRUE(node->looping());
    // Growing plays the passage between two states once; when it ends, the new state loops. The
    // wait of 3 s lets the passage finish before the next step.
    b->growTree(tree.get());
    EXPECT_EQ(node->animation(), "state0Tostate1");
    EXPECT_FALSE(node->looping());
    seconds(3);
    EXPECT_EQ(node->animation(), "state1");
    EXPECT_TRUE(node->looping());
    b->growTree(tree.get());
    seconds(3);
    EXPECT_EQ(tree->getGrowth(), 2);
    EXPECT_TRUE(tree->isRipe());
    b->growTree(tree.get()); // ripe: it stays in its last state
    EXPECT_EQ(tree->getGrowth(), 2);
    EXPECT_EQ(node->animation(), "state2");
    // A growth above the maximum is cut to it: 9 becomes 2.
    tree->setGrowth(9);
    EXPECT_EQ(tree->getGrowth(), 2);

    struct Case {
        std::string type;
        int number;
        std::string yields;
    } cases[] = {
        {"obstacle_40_01", 0, "fruit_01_01"},          {"obstacle_40_06", 0, "fruit_06_01"},
        {"obstacle_40_07", 0, "surfacecollect_01_01"}, {"obstacle_40_08", 0, "obstacle_06_01"},
        {"obstacle_40_09", 0, "obstacle_16_09"},       {"obstacle_40_09", 3, "obstacle_16_03"},
        {"obstacle_40_10", 0, ""},
    };
    for (const Case& c : cases) {
        // The variant in the type's last part chooses the yield. The number matters for variant
        // 09, where 3 gives "obstacle_16_03" and 0 gives "obstacle_16_09"; variant 10 yields an
        // empty name.
        auto t = BoardRefs::hold(FruitTreeObject::create(Vec2(0, 0), nullptr, {{"type", engine::Value(c.type)}}));
        EXPECT_EQ(b->_getTreeFruitType(t.get(), c.number), c.yields) << c.type << " " << c.number;
    }
}
