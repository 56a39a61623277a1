// The game's popups by class name (engine::PopupRegistry), so the host and tests can open
// one on the running scene (`popup NAME`). The game's folders register their popups at
// library load; each opener makes the popup and adds it where the game would.
//
//   PopupRegistry::getInstance()->add("UIShopLayer", [](Scene* scene) -> Node* {
//       auto* p = UIShopLayer::create();
//       if (p) scene->addChild(p, 33333);
//       return p;
//   });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;

class PopupRegistry {
public:
    using Opener = std::function<Node*(Scene* scene)>;

    static PopupRegistry* getInstance();

    // A later registration of a name replaces the earlier one.
    void add(const std::string& className, Opener opener);
    bool has(const std::string& className) const { return _openers.count(className) > 0; }
    std::vector<std::string> names() const;
    // The popup opened on the scene; null when the name is unknown or the popup fails.
    Node* open(const std::string& className, Scene* scene) const;

private:
    PopupRegistry() = default;
    std::map<std::string, Opener> _openers;
};

} // namespace engine
