// The push service's text helpers, used to read a custom action ("a=1,b=2").
//
//   kelvo::push::replaceChars("a b c", " ", "")    // "abc"
//   kelvo::push::getStrings("a,,b,", ',')          // {"a", "", "b"}
#pragma once

#include <string>
#include <vector>

namespace kelvo {
namespace push {

// `text` with every occurrence of `from` replaced by `to`, looking again from the start
// after each replacement until none is left ("aaa", "aa", "a" gives "a"). An empty `from`
// changes nothing; when `to` holds `from` (which would never end) each occurrence of the
// text as given is replaced once.
std::string replaceChars(std::string text, std::string from, std::string to);

// The pieces of `text` between separators, with every space removed first: each separator
// ends a piece, two in a row give an empty piece, a separator at the very end adds no piece
// after it. An empty text gives no piece.
std::vector<std::string> getStrings(std::string text, char separator);

} // namespace push
} // namespace kelvo
