// Strings: the localized message texts by key, read once from the property-list dictionary
// "strings/chinese_<language>.xml". Screens and popups take every text they show from here:
//
//   std::string text = StringUtils::format(Strings::sharedStrings()->getCStringForKey("order_ok"), n);
#pragma once

#include <string>
#include <unordered_map>

class Strings {
public:
    // Loads the texts on first call.
    static Strings* sharedStrings();

    // The text stored under the key; "" (and a log line) for a key the file lacks.
    const char* getCStringForKey(const std::string& key) const;

    // The platform services report the language index (0 until they register a source);
    // it picks the text file at the first sharedStrings().
    static void setLanguageIndexSource(int (*source)());

private:
    Strings();
    std::unordered_map<std::string, std::string> _texts;
};
