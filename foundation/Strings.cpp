// Loading the localized texts and looking them up by key.
#include "foundation/Strings.h"

#include "foundation/Services.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Log.h"

#include <cstdio>

Strings* Strings::sharedStrings() {
    static Strings instance;
    return &instance;
}

Strings::Strings() {
    char path[64];
    // The same language index as the level map's markers (ConfigLeverUnlock).
    snprintf(path, sizeof path, "strings/chinese_%d.xml", Services::get().callGetCurrentLanguage());
    engine::ValueMap dict = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    if (dict.empty()) engine::log("Strings: no texts in %s", path);
    for (const auto& entry : dict) _texts[entry.first] = entry.second.asString();
}

const char* Strings::getCStringForKey(const std::string& key) const {
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        engine::log("Strings: no text for key %s", key.c_str());
        return "";
    }
    return it->second.c_str();
}
