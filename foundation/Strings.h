// Strings: the localized message texts by key, read once from the property-list dictionary
// "strings/chinese_<language>.xml", the language index being the one of the level map's
// markers (Services::getCurrentLanguage, 0 until the services fill it). Screens and popups
// take every text they show from here:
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

private:
    Strings();
    std::unordered_map<std::string, std::string> _texts;
};
