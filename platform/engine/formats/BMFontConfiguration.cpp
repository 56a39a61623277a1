/*
 * Pulls font metrics out of a text font description, line by line. read() fetches the text and
 * hands it to parse(), which tells lines apart by their first word and looks numbers up by key.
 * Results are written straight into the struct, and parse() does not clear it first.
 */
#include "platform/engine/formats/BMFontConfiguration.h"

#include "platform/engine/files/FileUtils.h"

#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// The number after " key=" in one line of the file, or `fallback`.
float numberAfter(const std::string& line, const char* key, float fallback) {
    // The leading space makes the key match as a whole word, so " size=" is not found inside
    // "fontsize=".
    std::string needle = std::string(" ") + key + "=";
    size_t at = line.find(needle);
    if (at == std::string::npos) return fallback;
    return std::strtof(line.c_str() + at + needle.size(), nullptr);
}

bool startsWith(const std::string& line, const char* word) {
    // The trailing space keeps a "chars count=95" line from passing as a "char" line.
    std::string w = std::string(word) + " ";
    return line.compare(0, w.size(), w) == 0;
}

} // namespace

bool BMFontConfiguration::read(const std::string& fntFile) {
    std::string text;
    if (FileUtils::getInstance()->getContents(fntFile, text) != FileUtils::Status::OK) return false;
    return parse(text);
}

bool BMFontConfiguration::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    bool common = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWith(line, "info")) {
            // A negative size asks for matching character height; the magnitude is the size.
            fontSize = std::abs(numberAfter(line, "size", 0));
        } else if (startsWith(line, "common")) {
            lineHeight = numberAfter(line, "lineHeight", 0);
            common = true;
        } else if (startsWith(line, "char")) {
            float id = numberAfter(line, "id", -1);
            if (id >= 0) advances[static_cast<char32_t>(id)] = numberAfter(line, "xadvance", 0);
        }
    }
    return common;
}

} // namespace engine
