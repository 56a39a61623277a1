/*
 * Runs the frame loop over a stack of scenes. Scene calls edit the stack and record `_nextScene`;
 * the swap waits until actions and updates are done, so a callback doesn't tear down the running
 * scene around itself. The stack holds one reference per entry and the running scene holds
 * another, which keeps a popped or replaced scene alive until it has exited.
 */
#include "platform/engine/director/Director.h"

#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/director/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during process exit still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size(640, 1136);
}
Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : getWinSize();
}
Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2();
}

Vec2 Director::convertToGL(const Vec2& p) const {
    // With no view only y is flipped: at height 1136, y 100 becomes 1036. The flip is its own
    // inverse, so convertToUI uses the same formula.
    return _view ? _view->convertScreenToDesign(p) : Vec2(p.x, getWinSize().height - p.y);
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return _view ? _view->convertDesignToScreen(p) : Vec2(p.x, getWinSize().height - p.y);
}

void Director::runWithScene(Scene* scene) {
    // Ignored once any scene is running or stacked; later changes go through the other scene
    // calls.
    if (!scene || _runningScene || !_sceneStack.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    if (_nextScene) {
        // A scene replaced before it ever ran is dropped without entering.
        if (!_nextScene->isRunning()) _nextScene->cleanup();
        _nextScene = nullptr;
    }
    // Retained before the release below, since `scene` may already be the top entry and this could
    // be its last reference.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    _sendCleanupToScene = true;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The covered scene exits without cleanup because popScene can bring it back.
    _sendCleanupToScene = false;
    scene->retain();
    _sceneStack.push_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    // Popping the last scene ends the game; the running scene is then torn down by purge.
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // Cleared before the callbacks below, so a change they request stays pending for the next
    // frame.
    _nextScene = nullptr;
    Scene* old = _runningScene;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
        old->release(); // the running reference
    }
    _runningScene = next;
    // The running reference, separate from the stack's and given back at the next swap or in
    // purge.
    next->retain();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::purge() {
    _purgeRequested = false;
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    _nextScene = nullptr;
    for (Scene* s : _sceneStack) s->release();
    _sceneStack.clear();
    _scheduler->removeAllFunctionsToBePerformedInMainThread();
    AutoreleasePool::getInstance()->clear();
    if (_view) _view->end();
    _ended = true;
    _animating = false;
}

void Director::mainLoop(float dt) {
    // Tested before `_animating`, so end() takes effect even while the frame loop is stopped.
    if (_purgeRequested) {
        purge();
        return;
    }
    if (!_animating || _ended) return;
    // A 1/60 s frame at time scale 2 passes on 1/30 s.
    _deltaTime = _paused ? 0.0f : dt * _scheduler->getTimeScale();
    ++_totalFrames;
    // Must precede the steps below: it admits updates scheduled since the last frame and advances
    // the count that holds back new timers.
    _scheduler->beginFrame();
    if (_paused) {
        // Paused: no action steps and no update or timer runs, not even one due at once;
        // what other threads hand to the main thread still runs.
        _scheduler->runFunctionsInMainThread();
    } else {
        _actionManager->update(_deltaTime);
        _scheduler->update(_deltaTime);
    }
    if (_nextScene) setNextScene();
    _visitedNodes = 0;
    if (_runningScene) _runningScene->visit(AffineTransform::IDENTITY, 0);
    // Drained last, so autoreleased objects last through this frame's callbacks and visit.
    AutoreleasePool::getInstance()->clear();
}

static void dumpInto(const Node* node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->getDescription();
    out += '\n';
    for (const Node* c : node->getChildren()) dumpInto(c, depth + 1, out);
}

std::string dumpNodeTree(const Node* root) {
    std::string out;
    if (root) dumpInto(root, 0, out);
    return out;
}

std::string Director::dumpScene() const {
    if (!_runningScene) return "(no running scene)\n";
    return dumpNodeTree(_runningScene);
}

} // namespace engine
