// CreateObjParam: the refill rule of one generator cell, written on the cell in the map
// ("fallType", "fallCube", "fallProb", "fallNum", "chestnutArray") and kept, with its
// progress, for as long as the level screen lives. RefillPick holds the draws that the
// rules and the level's plain generator share.
//
//   CreateObjParam rule(level->getFallCube(), level->getFallProb(), "listQueue",
//                       "cheese,Hammer,shrimp", "", 3, 0);
//   rule.getObjName(3);   // "fruit_02_01", then a hammer piece, "fruit_05_01", then ""
//
// An empty answer leaves the cell to the level's plain generator. Draws use lrand48. A rule
// that cannot draw (no names, weights shorter than the names, "potions" among no colours)
// answers empty; every draw walks its lists once.
#pragma once

#include <string>
#include <vector>

class RefillPick {
public:
    // A colour word (entry of fruitColorNames).
    static bool isColourWord(const std::string& word);
    // The effect number (2 row, 3 column, 4 cross, 5 hammer, 6 vortex) of an effect word
    // (entry of fruitSpecialNames), 0 for any other word.
    static int effectNumber(const std::string& word);

    // With r = lrand48() / 2^31, the first word whose interval [w0 + ... + w(i-1), ... + wi)
    // holds r; "" for fewer than two words, weights shorter than the words, or no interval
    // holding r. A picked "potions" is drawn again among the list's colour words alone,
    // their weights scaled to sum 1.
    static std::string weightedPick(const std::vector<std::string>& words, const std::vector<float>& weights);
    // The special piece of `effectWord` in a colour drawn from the list (its first word that
    // is no colour left out, the weights scaled to 1): "fruit_CC_EE", or "" when the draw
    // gives no colour.
    static std::string colouredSpecial(const std::string& effectWord, const std::vector<std::string>& words,
                                       const std::vector<float>& weights);
    // The level's plain generator: a weighted pick of the falling words, an effect word made
    // a coloured special, any other word turned into its type; failing that the first
    // falling word's type; "" when the level has no falling words.
    static std::string plainObject(const std::vector<std::string>& words, const std::vector<float>& weights);
    // An effect word's coloured special, any other word's type.
    static std::string typeOfRuleWord(const std::string& word, const std::vector<std::string>& words,
                                      const std::vector<float>& weights);
};

class CreateObjParam {
public:
    CreateObjParam() = default;
    // The rule of a cell: the level's falling words and weights, and the cell's settings.
    CreateObjParam(std::vector<std::string> levelNames, std::vector<float> levelWeights, const std::string& fallType,
                   const std::string& fallCube, const std::string& fallProb, int fallNum, int chestnutArray);

    // The next type name of the rule, "" to leave the piece to the plain generator:
    //  chestnuts due first; "contain" draws from the cell's list for ever; "containQueue"
    //  draws `fallNum` pieces; "loopQueue" repeats the list in order; "listQueue" gives the
    //  list in order `limit` times in all.
    std::string getObjName(int limit);

    std::vector<std::string> baseNames;
    std::vector<float> baseWeights;
    std::vector<std::string> ruleNames;
    std::vector<float> ruleWeights;
    std::string kind;
    int counter = 0;
    int chestnutNumber = 0;
    int chestnutsDue = 0;
};
