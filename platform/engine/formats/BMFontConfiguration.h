// What the stand-in reads of a bitmap font (".fnt", the text form of the bitmap-font
// editors): the line height and font size of the "common" and "info" lines, and each
// character's horizontal advance from its "char id=... xadvance=..." line.
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

struct BMFontConfiguration {
    float lineHeight = 0;
    float fontSize = 0;
    std::unordered_map<char32_t, float> advances;

    // Reads the file through the file service; false when it is missing or holds no "common" line.
    bool read(const std::string& fntFile);
    // Parses the text of a ".fnt" file; false when it holds no "common" line.
    bool parse(const std::string& text);
};

} // namespace engine
