// The push service's text helpers.
#include "services/push/PushText.h"

namespace kelvo {
namespace push {

std::string replaceChars(std::string text, std::string from, std::string to) {
    if (from.empty()) return text;
    if (to.find(from) != std::string::npos) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }
    // Before the first occurrence there is none, so a new one (made by a replacement) can
    // only begin within from.size() - 1 characters before it: searching on from there finds
    // what a search from the start would.
    size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        size_t back = from.size() - 1;
        at = text.find(from, at > back ? at - back : 0);
    }
    return text;
}

std::vector<std::string> getStrings(std::string text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    text = replaceChars(text, " ", "");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace push
} // namespace kelvo
