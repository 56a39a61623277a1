// ObjectHelper: the word-to-type conversions of the level files and the sprites that show an
// item type outside the board (goal counters, order bubbles, popups).
//
//   ObjectHelper::objectTypeOfName("crossCheese");   // "fruit_02_04"
//   ObjectHelper::colorIndexOfName("Juice");         // 2
//   ObjectHelper::getObjectSpByName("ceramicPot");   // a new autoreleased sprite, or null
//
// Word rules try every exact table word before any prefix, and among prefixes the longest
// table word wins, so "iceWine" is the hidden item, not an ice cover of colour "Wine".
#pragma once

#include <string>

namespace engine {
class Sprite;
}

class ObjectHelper {
public:
    // A new sprite for a tile type name: a picture file when one of the mapped name exists,
    // else the frame "<name>.png"; null for an empty name or a missing frame.
    static engine::Sprite* getObjectSpByType(const std::string& typeName);
    static engine::Sprite* getObjectSpByName(const std::string& itemWord);
    // The picture name getObjectSpByType looks for.
    static std::string pictureNameOfType(const std::string& typeName);

    // 1..6 for a colour title ("Juice" is 2), the leading number of a text that starts with
    // a digit, else a random colour 1..6 (lrand48).
    static int colorIndexOfName(const std::string& text);
    // The tile type of a level-configuration word, "" when no rule knows it.
    static std::string objectTypeOfName(const std::string& word);
};
