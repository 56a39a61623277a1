// Item words, colour texts and item sprites.
#include "board/ObjectHelper.h"

#include "foundation/GameConstants.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Sprite.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// The search resumes where the last copy was cut, so neighbouring copies all go, but a copy formed
// across the cut can stay: "aabb" without "ab" leaves "ab". An empty part is found at every
// position and erases nothing, so without the early return the loop would not end.
std::string removeAll(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// The empty entry is ruled out because find reports it at position 0 of every word.
bool startsWith(const std::string& word, const std::string& entry) {
    return !entry.empty() && word.find(entry) == 0;
}

std::string format2(const char* fmt, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// One table of words that turn into "<kind>_<number>_<variant>".
struct WordTable {
    const NameTable* table;
    const char* kind;
    int firstNumber; // number of entry 0
};

} // namespace

// Underscores go first, so "_04" reads as 4. A leading number is returned as it stands, with no
// clamp to the colour range, and an empty or unknown text falls through to the random draw.
int ObjectHelper::colorIndexOfName(const std::string& rawText) {
    std::string text = removeAll(rawText, "_");
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) return std::atoi(text.c_str());
    if (!text.empty()) {
        int p = positionOfName(fruitColorTitles, text);
        if (p > 0) return p;
        if (text == "Juice") return 2;
    }
    // lrand48 yields 0 to 2^31 - 1, so the quotient stays below 1 and the truncated product is 0
    // to 5. A draw of 2^30 gives 0.5 * 5.9999 = 2.99995, cut to 2, hence colour 3.
    return 1 + static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 5.9999);
}

// When a prefix rule matches, the rest of the word goes through colorIndexOfName. If that rest
// names no colour, the colour is random, so the same word can give different types on repeated
// calls.
std::string ObjectHelper::objectTypeOfName(const std::string& word) {
    if (word.empty()) return "";
    if (word == specialEffectName) return specialEffectType;
    if (word == "potions") return potionType;
    if (int i = positionOfName(fruitColorNames, word)) return format2("fruit_%02d_%02d", i, 1);

    // The position of an exact word counts from 1, hence the "- 1" below: the third word of
    // hideNames gives "hide_03_01". A word present in two tables takes the kind of the earlier
    // row.
    static const WordTable tables[] = {
        {&obstacleNames, "obstacle", 1}, {&surfaceNames, "surface", 1}, {&surfaceCollectNames, "surfacecollect", 1},
        {&topNames, "top", 1},           {&hideNames, "hide", 1},
    };
    // Exact words of every table first.
    for (const WordTable& t : tables)
        if (int p = positionOfName(*t.table, word))
            return std::string(t.kind) + format2("_%02d_%02d", t.firstNumber + p - 1, 1);
    if (word == bossPigNames[0]) return bossPigType;
    if (word == colorBottleName) return "fruit_11_01";

    // Prefixes: the longest table word that starts the word wins; ties keep rule order.
    std::string best, bestKind;
    int bestNumber = 0;
    bool special = false;
    for (size_t j = 0; j < fruitSpecialNames.size(); ++j)
        if (startsWith(word, fruitSpecialNames[j]) && fruitSpecialNames[j].size() > best.size()) {
            best = fruitSpecialNames[j];
            // Variant 01 is the plain fruit returned above, so the special at index 0 gets variant
            // 2 and the one at index 2 gets variant 4.
            bestNumber = static_cast<int>(j) + 2;
            special = true;
        }
    for (const WordTable& t : tables)
        for (size_t k = 0; k < t.table->size(); ++k) {
            const std::string& entry = (*t.table)[k];
            if (startsWith(word, entry) && entry.size() > best.size()) {
                best = entry;
                bestKind = t.kind;
                bestNumber = t.firstNumber + static_cast<int>(k);
                // A longer table word displaces a special fruit found earlier; with the flag left
                // on, the result would be built as a fruit.
                special = false;
            }
        }
    if (best.empty()) return "";
    int colour = colorIndexOfName(removeAll(word, best));
    // The two forms place the colour differently: a special fruit carries it as its number with
    // the special as variant, while a table kind carries its own number first and the colour as
    // variant.
    if (special) return format2("fruit_%02d_%02d", colour, bestNumber);
    return bestKind + format2("_%02d_%02d", bestNumber, colour);
}

std::string ObjectHelper::pictureNameOfType(const std::string& name) {
    if (name == bossPigType) return "r" + name;
    if (name == potionType) return potionImage;
    if (name.rfind("hide", 0) == 0) return "images/" + name + ".png";
    // Every type whose name starts with "obstacle_11" shares one picture, whatever its variant.
    if (name.rfind("obstacle_11", 0) == 0) return "obstacle_11_04";
    return name;
}

engine::Sprite* ObjectHelper::getObjectSpByType(const std::string& typeName) {
    std::string picture = pictureNameOfType(typeName);
    if (picture.empty()) return nullptr;
    // The file test uses the mapped name as it is, so a hide type is looked up with its folder and
    // extension, while a bare name such as "fruit_01_01" normally goes on to the frame
    // "fruit_01_01.png".
    if (engine::FileUtils::getInstance()->isFileExist(picture)) return engine::Sprite::create(picture);
    return engine::Sprite::createWithSpriteFrameName(picture + ".png");
}

engine::Sprite* ObjectHelper::getObjectSpByName(const std::string& itemWord) {
    return getObjectSpByType(objectTypeOfName(itemWord));
}
