// The popups by class name.
#include "screens/ScreenPopups.h"

#include "core/Log.h"
#include "foundation/MainLayer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/PopupRegistry.h"

#include <map>

namespace {

// Keeps the popup factories by class name and mirrors each name into the engine's registry, so a
// popup can be made unattached for a screen or opened directly on a scene. The map is a local
// static, built on first use, because add() runs while the library's globals are still being set
// up, in no fixed order between source files. create() asks this map first and the engine's
// registry second.
std::map<std::string, ScreenPopups::Factory>& factories() {
    static std::map<std::string, ScreenPopups::Factory> table;
    return table;
}

} // namespace

void ScreenPopups::add(const std::string& className, Factory factory) {
    factories()[className] = factory;
    // The opener holds its own copy of the factory and calls it with a default request: arg 0,
    // empty text, no callback.
    engine::PopupRegistry::getInstance()->add(className, [factory](engine::Scene* scene) -> engine::Node* {
        engine::Node* popup = factory(PopupRequest{});
        if (!popup || !scene) return popup;
        MainLayer* screen = MainLayer::getInstance();
        // The current screen is the parent only when it belongs to the scene asked for; on another
        // scene, such as the scratch one in create(), the popup goes on the scene itself.
        engine::Node* parent = screen && screen->getScene() == scene ? static_cast<engine::Node*>(screen) : scene;
        parent->addChild(popup, 33333);
        return popup;
    });
}

bool ScreenPopups::has(const std::string& className) {
    return factories().count(className) != 0 || engine::PopupRegistry::getInstance()->has(className);
}

engine::Node* ScreenPopups::create(const std::string& className, const PopupRequest& request) {
    auto it = factories().find(className);
    if (it != factories().end() && it->second) return it->second(request);
    // Only an opener of the engine's registry: opened on a scratch scene, then handed over.
    if (engine::PopupRegistry::getInstance()->has(className)) {
        engine::Scene* scratch = engine::Scene::create();
        if (engine::Node* popup = engine::PopupRegistry::getInstance()->open(className, scratch)) {
            // Removal drops the parent's reference, so the popup is retained across it, and
            // autorelease then balances that retain. Passing false leaves its actions and timers
            // in place for the next parent.
            popup->retain();
            popup->removeFromParentAndCleanup(false);
            popup->autorelease();
            return popup;
        }
        return nullptr;
    }
    kelvo::log2("Screens", "popup %s: not in this build", className.c_str());
    return nullptr;
}

std::vector<std::string> ScreenPopups::names() {
    std::vector<std::string> out;
    for (const auto& entry : factories()) out.push_back(entry.first);
    return out;
}
