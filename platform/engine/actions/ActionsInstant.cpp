/*
 * The actions here keep whatever they were created with and apply it in `update`, which ignores
 * the fraction it is given. Effects on a node go through `_target`, read at that moment, so
 * creating an action changes nothing by itself. `clone` builds a fresh action from the stored
 * parameters alone, without the target. Show and Hide create each other as their reverse.
 */
#include "platform/engine/actions/ActionsInstant.h"

#include "platform/engine/actions/ActionCreate.h"
#include "platform/engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* a = new CallFunc();
    return created(a, a->initWithFunction(func));
}

bool CallFunc::initWithFunction(const std::function<void()>& func) {
    _function = func;
    return true;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

void CallFunc::update(float) {
    // An empty std::function would throw when called, so an action made without one does nothing.
    if (_function) _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* a = new CallFuncN();
    return created(a, a->initWithFunction(func));
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
    _function = func;
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(_function);
}

void CallFuncN::update(float) {
    // The node is passed on unchecked, so the callback receives null if there is no target.
    if (_function) _function(_target);
}

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    auto* a = new RemoveSelf();
    return created(a, a->init(isNeedCleanUp));
}

bool RemoveSelf::init(bool isNeedCleanUp) {
    _isNeedCleanUp = isNeedCleanUp;
    return true;
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(_isNeedCleanUp);
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}

Show* Show::create() {
    return created(new Show(), true);
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
    return created(new Hide(), true);
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return created(new ToggleVisibility(), true);
}

void ToggleVisibility::update(float) {
    // Visibility is read when the action runs, not when it is created, so two toggles in a row
    // leave the node as it was.
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    return created(a, a->initWithPosition(position));
}

bool Place::initWithPosition(const Vec2& position) {
    _position = position;
    return true;
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

} // namespace engine
