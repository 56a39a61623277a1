/*
 * Builds a root node that takes the director's window size once, in init, with a centred anchor
 * that its position ignores; a clone is created the same way.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    return initOrNull(new Scene(), [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Node* Scene::createCloneInstance() const {
    return Scene::create();
}

void Scene::copyProperties(const Node* other) {
    Node::copyProperties(other);
}

} // namespace engine
