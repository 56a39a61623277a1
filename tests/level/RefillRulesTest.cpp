// The refill rules of the generator cells and the level's plain generator, as a table of
// getObjName cases: each rule kind, its counter, chestnuts, the coloured specials and the
// rules that cannot draw (no names, short weights, "potions" among no colours).
#include "foundation/Zq_Tool.h"
#include "level/CreateObjParam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

const std::vector<std::string> kLevelWords{"sausage", "cheese", "baozi", "dumplings", "shrimp"};
const std::vector<float> kLevelWeights{0.2f, 0.2f, 0.2f, 0.2f, 0.2f};

class RefillRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zq_Tool::sharedTool();
        srand48(20260101);
    }
    static CreateObjParam rule(const std::string& kind, const std::string& cube, const std::string& prob, int num) {
        return CreateObjParam(kLevelWords, kLevelWeights, kind, cube, prob, num, 0);
    }
    // `n` answers of the rule, limit `limit`.
    static std::vector<std::string> draws(CreateObjParam& r, int limit, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(r.getObjName(limit));
        return out;
    }
    static bool isPlainOfLevel(const std::string& type) {
        return std::regex_match(type, std::regex("fruit_0[1-5]_01"));
    }
};

TEST_F(RefillRulesTest, ListQueueGivesItsListInOrderFallNumTimesInAll) {
    CreateObjParam r = rule("listQueue", "cheese,Hammer,shrimp", "", 3);
    EXPECT_EQ(r.counter, 0);
    std::vector<std::string> got = draws(r, 3, 5);
    EXPECT_EQ(got[0], "fruit_02_01");
    EXPECT_TRUE(std::regex_match(got[1], std::regex("fruit_0[1-5]_05"))) << got[1]; // a hammer of a level colour
    EXPECT_EQ(got[2], "fruit_05_01");
    EXPECT_EQ(got[3], "");
    EXPECT_EQ(got[4], "");
}

TEST_F(RefillRulesTest, ListQueueRepeatsItsListUpToTheLimit) {
    CreateObjParam r = rule("listQueue", "sausage,baozi", "", 5);
    EXPECT_EQ(draws(r, 5, 6), (std::vector<std::string>{"fruit_01_01", "fruit_03_01", "fruit_01_01", "fruit_03_01",
                                                         "fruit_01_01", ""}));
}

TEST_F(RefillRulesTest, LoopQueueCyclesWithoutEnd) {
    CreateObjParam r = rule("loopQueue", "shrimp,cheese,egg", "", 0);
    EXPECT_EQ(draws(r, 0, 7), (std::vector<std::string>{"fruit_05_01", "fruit_02_01", "obstacle_13_01", "fruit_05_01",
                                                         "fruit_02_01", "obstacle_13_01", "fruit_05_01"}));
    // A start beyond the list starts it over.
    CreateObjParam late = rule("loopQueue", "shrimp,cheese", "", 9);
    EXPECT_EQ(draws(late, 9, 3), (std::vector<std::string>{"fruit_05_01", "fruit_02_01", "fruit_05_01"}));
}

TEST_F(RefillRulesTest, ContainQueueDrawsFallNumPiecesThenLeavesTheCell) {
    CreateObjParam none = rule("containQueue", "cheese,baozi", "0.5,0.5", 0);
    EXPECT_EQ(none.getObjName(0), "");
    CreateObjParam two = rule("containQueue", "cheese,baozi", "0.5,0.5", 2);
    for (const std::string& t : draws(two, 2, 2)) EXPECT_TRUE(t == "fruit_02_01" || t == "fruit_03_01") << t;
    EXPECT_EQ(two.getObjName(2), "");
    EXPECT_EQ(two.counter, 0);
}

TEST_F(RefillRulesTest, ContainDrawsFromItsOwnListForEverByItsWeights) {
    CreateObjParam r = rule("contain", "cheese,egg", "0.75,0.25", 0);
    int cheese = 0, egg = 0;
    for (const std::string& t : draws(r, 0, 400)) {
        if (t == "fruit_02_01") ++cheese;
        if (t == "obstacle_13_01") ++egg;
    }
    EXPECT_EQ(cheese + egg, 400);
    EXPECT_GT(cheese, 2 * egg);
}

TEST_F(RefillRulesTest, ChestnutsDueComeFirst) {
    CreateObjParam r = rule("loopQueue", "cheese", "", 0);
    r.chestnutsDue = 2;
    EXPECT_EQ(draws(r, 0, 3), (std::vector<std::string>{"obstacle_14_01", "obstacle_14_01", "fruit_02_01"}));
}

TEST_F(RefillRulesTest, RulesThatCannotDrawGiveAnEmptyPick) {
    struct Case {
        const char* kind;
        const char* cube;
        const char* prob;
        int num;
    } cases[] = {
        {"listQueue", "", "", 3},              // no names
        {"loopQueue", "", "", 0},              // no names
        {"contain", "cheese,baozi", "", 0},    // no weights
        {"contain", "cheese,baozi,egg", "0.5,0.5", 0}, // weights short of the names
        {"contain", "cheese", "1", 0},         // fewer than two words
        {"contain", "potions,egg", "0.99,0.01", 0}, // "potions" among no colours (almost always picked)
        {"containQueue", "cheese,baozi", "", 4},
        {"default", "cheese,baozi", "0.5,0.5", 4},
    };
    for (const Case& c : cases) {
        CreateObjParam r = rule(c.kind, c.cube, c.prob, c.num);
        int empty = 0;
        for (const std::string& t : draws(r, c.num, 20)) empty += t.empty();
        EXPECT_GE(empty, std::string(c.cube).rfind("potions", 0) == 0 ? 15 : 20) << c.kind << " " << c.cube;
    }
}

TEST_F(RefillRulesTest, PotionsStandForTheListsColours) {
    const std::vector<std::string> words{"potions", "cheese", "shrimp", "egg"};
    const std::vector<float> weights{0.5f, 0.25f, 0.25f, 0.0f};
    for (int i = 0; i < 50; ++i) {
        const std::string w = RefillPick::weightedPick(words, weights);
        EXPECT_TRUE(w == "cheese" || w == "shrimp") << w;
    }
}

TEST_F(RefillRulesTest, ColouredSpecialTakesAColourOfTheList) {
    // The first non-colour word leaves the list; the rest is scaled to 1.
    for (int i = 0; i < 30; ++i) {
        const std::string t = RefillPick::colouredSpecial("vLine", {"Hammer", "baozi", "shrimp"}, {5, 1, 1});
        EXPECT_TRUE(t == "fruit_03_03" || t == "fruit_05_03") << t;
    }
    EXPECT_EQ(RefillPick::colouredSpecial("cross", {"baozi"}, {1}), "");
    EXPECT_EQ(RefillPick::colouredSpecial("cross", {"egg", "baozi"}, {1, 1}), "fruit_03_04");
    EXPECT_EQ(RefillPick::colouredSpecial("cross", {"egg", "pizza"}, {1, 1}), ""); // no colour left to draw
    EXPECT_EQ(RefillPick::colouredSpecial("cross", {"egg", "baozi"}, {1, 0}), "");  // nothing left to weigh
}

TEST_F(RefillRulesTest, PlainGeneratorFallsBackToTheFirstWord) {
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(isPlainOfLevel(RefillPick::plainObject(kLevelWords, kLevelWeights)));
    // Weights that sum below every draw: the first falling word.
    EXPECT_EQ(RefillPick::plainObject({"shrimp", "cheese"}, {0, 0}), "fruit_05_01");
    EXPECT_EQ(RefillPick::plainObject({"baozi"}, {1}), "fruit_03_01");
    EXPECT_EQ(RefillPick::plainObject({}, {}), "");
    // An effect word becomes a special piece of a level colour.
    for (int i = 0; i < 30; ++i) {
        const std::string t = RefillPick::plainObject({"Hammer", "cheese"}, {0.999f, 0.001f});
        EXPECT_TRUE(t == "fruit_02_05" || t == "fruit_02_01") << t;
    }
}

TEST_F(RefillRulesTest, ACopyKeepsItsOwnProgress) {
    CreateObjParam a = rule("loopQueue", "sausage,cheese", "", 0);
    EXPECT_EQ(a.getObjName(0), "fruit_01_01");
    CreateObjParam b = a;
    EXPECT_EQ(b.getObjName(0), "fruit_02_01");
    EXPECT_EQ(a.getObjName(0), "fruit_02_01");
}

} // namespace
