// Refill draws and the generator cells' rules.
#include "level/CreateObjParam.h"

#include "board/ObjectHelper.h"
#include "foundation/CSVParser.h"
#include "foundation/GameConstants.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Turns a level's word lists and weights into type names for new pieces. RefillPick makes the
// random choices: walk() maps a draw from 0 up to but not including 1 onto weight intervals, and
// typeOfRuleWord() turns the chosen word into a type. CreateObjParam keeps one cell's progress
// between calls to getObjName(), so the order of calls decides what a queue gives next. A cell's
// own list supplies the word, while the level's list supplies the colour of a special piece.
double draw() { return static_cast<double>(lrand48()) / 2147483648.0; }

// The first word whose interval holds r; "" when none does.
std::string walk(const std::vector<std::string>& words, const std::vector<double>& weights, double r) {
    double start = 0;
    for (size_t i = 0; i < words.size() && i < weights.size(); ++i) {
        double end = start + weights[i];
        if (r >= start && r < end) return words[i];
        start = end;
    }
    return "";
}

} // namespace

bool RefillPick::isColourWord(const std::string& word) { return positionOfName(fruitColorNames, word) > 0; }

int RefillPick::effectNumber(const std::string& word) {
    int p = positionOfName(fruitSpecialNames, word);
    return p > 0 ? p + 1 : 0;
}

std::string RefillPick::weightedPick(const std::vector<std::string>& words, const std::vector<float>& weights) {
    if (words.size() < 2 || weights.size() < words.size()) return "";
    // Weights beyond the last word are dropped.
    std::vector<double> w(weights.begin(), weights.begin() + words.size());
    std::string picked = walk(words, w, draw());
    if (picked != "potions") return picked;

    std::vector<std::string> colours;
    std::vector<double> colourWeights;
    double sum = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!isColourWord(words[i])) continue;
        colours.push_back(words[i]);
        colourWeights.push_back(w[i]);
        sum += w[i];
    }
    if (colours.empty() || sum <= 0) return "";
    // Scaling fills the gap left by the other words: colours weighing 0.3 and 0.2 become 0.6 and
    // 0.4.
    for (double& x : colourWeights) x /= sum;
    return walk(colours, colourWeights, draw());
}

std::string RefillPick::colouredSpecial(const std::string& effectWord, const std::vector<std::string>& words,
                                        const std::vector<float>& weights) {
    if (words.size() < 2) return "";
    std::vector<std::string> names;
    std::vector<double> w;
    bool removed = false;
    for (size_t i = 0; i < words.size(); ++i) {
        // Drops the first word that is no colour, not the effect word by name. Further such words
        // stay in the draw, and picking one gives an empty result at the colour check below.
        if (!removed && !isColourWord(words[i])) {
            removed = true;
            continue;
        }
        names.push_back(words[i]);
        // A missing weight counts as 0, so a short weight list is accepted here, unlike in
        // weightedPick().
        w.push_back(i < weights.size() ? weights[i] : 0.0);
    }
    double sum = 0;
    for (double x : w) sum += x;
    if (names.empty() || sum <= 0) return "";
    if (sum != 1) {
        for (double& x : w) x /= sum;
    }
    // The last interval ends at 1, whatever rounding left.
    double r = draw(), start = 0;
    // The last name is the default and the loop leaves it out, so a draw that rounding puts past
    // the last sum still gets a word.
    std::string picked = names.back();
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        start += w[i];
        if (r < start) {
            picked = names[i];
            break;
        }
    }
    int colour = positionOfName(fruitColorNames, picked);
    if (colour < 1) return "";
    char type[32];
    std::snprintf(type, sizeof type, "fruit_%02d_%02d", colour, effectNumber(effectWord));
    return type;
}

std::string RefillPick::typeOfRuleWord(const std::string& word, const std::vector<std::string>& words,
                                       const std::vector<float>& weights) {
    // Effect words are tested first because they need a colour drawn from the list; other words
    // convert directly.
    if (effectNumber(word) > 0) return colouredSpecial(word, words, weights);
    return ObjectHelper::objectTypeOfName(word);
}

std::string RefillPick::plainObject(const std::vector<std::string>& words, const std::vector<float>& weights) {
    std::string w = typeOfRuleWord(weightedPick(words, weights), words, weights);
    if (w.empty() && !words.empty()) w = ObjectHelper::objectTypeOfName(words.front());
    // Converts once more if the result is still a bare colour word and not a type name.
    if (isColourWord(w)) w = ObjectHelper::objectTypeOfName(w);
    return w;
}

CreateObjParam::CreateObjParam(std::vector<std::string> levelNames, std::vector<float> levelWeights,
                               const std::string& fallType, const std::string& fallCube, const std::string& fallProb,
                               int fallNum, int chestnutArray)
    : baseNames(std::move(levelNames)),
      baseWeights(std::move(levelWeights)),
      ruleNames(CSVParser::getStringArrayByString(fallCube, ",")),
      kind(fallType),
      counter(fallType == "listQueue" ? 0 : fallNum),
      chestnutNumber(chestnutArray) {
    if (!fallProb.empty()) ruleWeights = CSVParser::getFloatArrayByString(fallProb, ",");
}

std::string CreateObjParam::getObjName(int limit) {
    if (chestnutsDue > 0) {
        --chestnutsDue;
        return "obstacle_14_01";
    }
    const int n = static_cast<int>(ruleNames.size());
    std::string w;
    if (kind == "contain") {
        w = RefillPick::weightedPick(ruleNames, ruleWeights);
    } else if (kind == "containQueue") {
        if (counter < 1) return "";
        // The count drops before the draw, so a draw that finds no word still uses up one piece.
        --counter;
        w = RefillPick::weightedPick(ruleNames, ruleWeights);
    } else if (kind == "loopQueue") {
        if (n == 0) return "";
        // Wraps at the end of the list and also repairs a start index outside it. Three names
        // starting at 1 give indexes 1, 2, 0, 1 and so on.
        if (counter >= n || counter < 0) counter = 0;
        w = ruleNames[counter];
        ++counter;
    } else if (kind == "listQueue") {
        // The limit counts single pieces: three names with a limit of 5 give indexes 0, 1, 2, 0, 1
        // and then nothing. A larger limit in a later call lets the queue go on.
        if (n == 0 || counter >= limit) return "";
        w = ruleNames[counter % n];
        ++counter;
    } else {
        return "";
    }
    // Uses the level's words and weights for the colour, since the cell's own list may hold effect
    // words without any colours.
    return RefillPick::typeOfRuleWord(w, baseNames, baseWeights);
}
