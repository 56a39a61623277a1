// BoardObjects: what the screens take from the board's item helper (ObjectHelper of board/):
// the sprite of a goal item and the tile type of a level-configuration word. While the board
// is not in the build there is no sprite and no word translates.
#pragma once

#include <string>

namespace engine {
class Sprite;
}

class BoardObjects {
public:
    // ObjectHelper::getObjectSpByName: a new sprite of the item, or null.
    static engine::Sprite* spriteOfName(const std::string& itemWord);
    // ObjectHelper::objectTypeOfName: "fruit_02_04", "obstacle_01", ...; "" when unknown.
    static std::string typeOfName(const std::string& word);
};
