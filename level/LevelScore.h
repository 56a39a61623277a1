// LevelScore: the arithmetic of a level's score, kept apart from the screen so that it reads
// as the tables it is: the score of a crashed item, the bonus of a matched group and of a
// swapped special pair, the stars a score earns against the level's three thresholds and
// the angle of the score bar.
//
//   score += LevelScore::crashScore(tile->getNormalType());
//   stars = LevelScore::starsFor(score, stars, record->getRank());
//
// Thresholds that are missing count as never reached, and a threshold difference that is
// not positive gives no fraction, so no rank list divides by zero; checkRanks says at load
// whether a level's list is sound.
#pragma once

#include <string>
#include <vector>

class LevelScore {
public:
    // The score of a board item by the start of its three-part type name ("fruit" 100,
    // "surface_01" 150, obstacle 27 200, obstacle 15 50, ...); 0 for any other item.
    static int crashScore(const std::string& typeName);

    // The score after a matched group of `size` pieces and shape `type` (0 plain, 1 line of
    // four, 2 square, 5 line of five, 6 L or T): score + m x 100 x size, truncated.
    static int withShapeBonus(int score, int type, int size);
    static double shapeMultiplier(int type);

    // The code of a swapped fruit for the pair rules: 11 for the rainbow piece (colour
    // "11"), otherwise its variant number minus 1 (plain 0, row 1, column 2, cross 3,
    // hammer 4, vortex 5, diagonal 6).
    static int swapCode(const std::string& colour, int variant);
    // The bonus of a swapped special pair by the two codes: row and column clearers count
    // as lines, and line + line 200, line + cross 350, line + rainbow 500, cross + cross
    // 300, rainbow + cross 400, two rainbows 800; every other pair 0.
    static int pairBonus(int codeA, int codeB);
    // The pair's sound (audio_eliminate_effect id), or -1 for none: with both codes above 0
    // and a rainbow counted as 5, a <= b, 10a + b (10 + b when a is 2); a rainbow with a
    // plain fruit 5.
    static int pairSoundId(int codeA, int codeB);

    // Stars after the score became `score`: 3, 2 or 1 at the thresholds r2, r1, r0, else the
    // current count.
    static int starsFor(int score, int currentStars, const std::vector<int>& ranks);
    // The score bar's rotation for a score and its stars (500 at the start of a level).
    static float barRotation(int score, int stars, const std::vector<int>& ranks);

    // True when the list has three thresholds, the first above 0, each above the one before.
    // Otherwise logs what is wrong with the level's list and answers false.
    static bool checkRanks(const std::vector<int>& ranks, int levelNumber);
};
