// The score tables and star arithmetic of a level.
#include "level/LevelScore.h"

#include "core/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// One entry of the score table: crashScore compares only the first characters of a type name with
// the prefix, so whatever follows it does not matter.
struct ScoreRow {
    const char* prefix;
    int score;
};

// First matching row wins; "obstacle_NN" rows match the kind and that two-digit number.
const ScoreRow kScoreRows[] = {
    {"fruit", 100},
    {"obstacle_03", 100}, {"obstacle_04", 100}, {"obstacle_05", 100}, {"obstacle_06", 100},
    {"obstacle_11", 100}, {"obstacle_12", 100}, {"obstacle_13", 100}, {"obstacle_14", 100},
    {"obstacle_15", 50},
    {"obstacle_17", 100},
    {"obstacle_27", 200},
    {"obstacle_28", 100}, {"obstacle_29", 100}, {"obstacle_30", 100}, {"obstacle_32", 100},
    {"obstacle_33", 100}, {"obstacle_34", 100}, {"obstacle_35", 100}, {"obstacle_36", 100},
    {"obstacle_37", 100},
    {"surfacecollect_01", 150},
    {"top_01", 50}, {"top_02", 50}, {"top_03", 50},
    {"surface_01", 150},
};

// Threshold i of the list, or one no score reaches when the list is short.
long long rankAt(const std::vector<int>& ranks, size_t i) {
    // The cast to long long comes before the addition, since INT_MAX + 1 would overflow an int.
    // The result is one above any int score, so a missing threshold is never met.
    return i < ranks.size() ? ranks[i] : static_cast<long long>(INT_MAX) + 1;
}

// (score - low) / (high - low), 0 when the thresholds leave no room.
double fraction(long long score, long long low, long long high) {
    // The result is not clamped: a score outside low to high gives a value below 0 or above 1.
    return high > low ? static_cast<double>(score - low) / static_cast<double>(high - low) : 0.0;
}

// The pair class of a swap code: lines 1, rainbow 5, cross 6, every other piece 0.
int pairClass(int code) {
    switch (code) {
    case 1:
    case 2: return 1;
    case 3: return 6;
    case 11: return 5;
    default: return 0;
    }
}

} // namespace

// A name such as "obstacle_15_01" matches the "obstacle_15" row and scores 50. A name shorter than
// a prefix cannot match it.
int LevelScore::crashScore(const std::string& typeName) {
    for (const ScoreRow& row : kScoreRows) {
        if (typeName.compare(0, std::strlen(row.prefix), row.prefix) == 0) return row.score;
    }
    return 0;
}

double LevelScore::shapeMultiplier(int type) {
    switch (type) {
    case 1: return 0.1;
    case 2: return 0.2;
    case 5: return 2.0;
    case 6: return 0.4;
    default: return 0.0;
    }
}

int LevelScore::withShapeBonus(int score, int type, int size) {
    return static_cast<int>(score + shapeMultiplier(type) * 100 * size);
}

// The colour is tested first, so a rainbow piece gets 11 whatever its variant; for other colours
// variant 4 gives 3, the cross.
int LevelScore::swapCode(const std::string& colour, int variant) {
    return colour == "11" ? 11 : variant - 1;
}

// The classes are sorted first, so the order of the swap does not matter: codes 11 and 1 become
// classes 5 and 1, swap to 1 and 5, and earn 500.
int LevelScore::pairBonus(int codeA, int codeB) {
    int a = pairClass(codeA), b = pairClass(codeB);
    if (a > b) std::swap(a, b);
    if (a == 1 && b == 1) return 200;
    if (a == 1 && b == 6) return 350;
    if (a == 1 && b == 5) return 500;
    if (a == 6 && b == 6) return 300;
    if (a == 5 && b == 6) return 400;
    if (a == 5 && b == 5) return 800;
    return 0;
}

int LevelScore::pairSoundId(int codeA, int codeB) {
    bool rainbowA = codeA == 11, rainbowB = codeB == 11;
    if (codeA > 0 && codeB > 0) {
        int a = rainbowA ? 5 : codeA, b = rainbowB ? 5 : codeB;
        if (a > b) std::swap(a, b);
        // A smaller code of 2 is written as 1, so a column sounds like a row: 2 with 3 gives 13,
        // as 1 with 3 does. A cross with a rainbow is 3 and 5, giving 35.
        return a == 2 ? 10 + b : 10 * a + b;
    }
    // Reached when at least one code is not above 0. Exactly one rainbow with a plain 0 sounds 5;
    // two plain pieces fall through to -1.
    if (rainbowA != rainbowB && (codeA == 0 || codeB == 0)) return 5;
    return -1;
}

// Thresholds are tested from the highest down: with 1000, 2000 and 3000 a score of 2500 fails the
// third and earns 2. Below the first, the current count is kept.
int LevelScore::starsFor(int score, int currentStars, const std::vector<int>& ranks) {
    if (score >= rankAt(ranks, 2)) return 3;
    if (score >= rankAt(ranks, 1)) return 2;
    if (score >= rankAt(ranks, 0)) return 1;
    return currentStars;
}

// Each star count has its own arc, and the angle falls as the score rises: 490 to 450 without a
// star, 450 to 400 with one, 400 to 350 with two, then a fixed 320. With thresholds 1000 and 2000,
// one star and 1500 points give 450 - 0.5 * 50 = 425.
float LevelScore::barRotation(int score, int stars, const std::vector<int>& ranks) {
    long long r0 = rankAt(ranks, 0), r1 = rankAt(ranks, 1), r2 = rankAt(ranks, 2);
    switch (stars) {
    case 3: return 320.0f;
    case 2: return static_cast<float>(400.0 - fraction(score, r1, r2) * 50.0);
    case 1: return static_cast<float>(450.0 - fraction(score, r0, r1) * 50.0);
    default: return static_cast<float>(490.0 - fraction(score, 0, r0) * 40.0);
    }
}

bool LevelScore::checkRanks(const std::vector<int>& ranks, int levelNumber) {
    const char* fault = nullptr;
    // The size test must come first, because the later branches index the first three entries.
    // Only the first fault found is logged.
    if (ranks.size() < 3)
        fault = "fewer than three";
    else if (ranks[0] <= 0)
        fault = "a first one not above 0";
    else if (ranks[1] <= ranks[0] || ranks[2] <= ranks[1])
        fault = "thresholds not ascending";
    if (!fault) return true;
    kelvo::log("level %d: star thresholds with %s; missing ones are never reached and the score bar "
               "stays put where two are equal",
               levelNumber, fault);
    return false;
}
