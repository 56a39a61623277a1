// The board's item helper for the screens (SCREENS_HAVE_BOARD: see screens/CMakeLists.txt).
#include "screens/BoardObjects.h"

#if SCREENS_HAVE_BOARD
#include "board/ObjectHelper.h"

// Passes both look-ups unchanged to the board's helper when SCREENS_HAVE_BOARD is set; otherwise
// the stubs in the other branch answer null and an empty string, which callers must accept.
engine::Sprite* BoardObjects::spriteOfName(const std::string& itemWord) {
    return ObjectHelper::getObjectSpByName(itemWord);
}
std::string BoardObjects::typeOfName(const std::string& word) {
    return ObjectHelper::objectTypeOfName(word);
}

#else

engine::Sprite* BoardObjects::spriteOfName(const std::string&) {
    return nullptr;
}
std::string BoardObjects::typeOfName(const std::string&) {
    return "";
}

#endif
