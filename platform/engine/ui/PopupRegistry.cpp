/*
 * Keeps openers in a map held by one shared instance, so names come out sorted, and runs the
 * opener found under a name on the scene it is given.
 */
#include "platform/engine/ui/PopupRegistry.h"

#include "platform/engine/scene/Scene.h"

namespace engine {

PopupRegistry* PopupRegistry::getInstance() {
    static PopupRegistry instance;
    return &instance;
}

void PopupRegistry::add(const std::string& className, Opener opener) {
    // An empty name or opener is ignored, leaving any earlier registration in place.
    if (!className.empty() && opener) _openers[className] = std::move(opener);
}

std::vector<std::string> PopupRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& o : _openers) out.push_back(o.first);
    return out;
}

Node* PopupRegistry::open(const std::string& className, Scene* scene) const {
    auto it = _openers.find(className);
    if (it == _openers.end() || !scene) return nullptr;
    Opener opener = it->second; // the opener may register others
    return opener(scene);
}

} // namespace engine
