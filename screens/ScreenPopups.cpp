// The popups by class name.
#include "screens/ScreenPopups.h"

#include "core/Log.h"

#include <map>

namespace {

std::map<std::string, ScreenPopups::Factory>& factories() {
    static std::map<std::string, ScreenPopups::Factory> table;
    return table;
}

} // namespace

void ScreenPopups::add(const std::string& className, Factory factory) {
    factories()[className] = std::move(factory);
}

bool ScreenPopups::has(const std::string& className) {
    return factories().count(className) != 0;
}

engine::Node* ScreenPopups::create(const std::string& className, const PopupRequest& request) {
    auto it = factories().find(className);
    if (it == factories().end() || !it->second) {
        kelvo::log2("Screens", "popup %s: not in this build", className.c_str());
        return nullptr;
    }
    return it->second(request);
}

std::vector<std::string> ScreenPopups::names() {
    std::vector<std::string> out;
    for (const auto& entry : factories()) out.push_back(entry.first);
    return out;
}
