// The director: owns the scheduler, the action manager and the event dispatcher, runs the
// scene stack and drives one frame at a time.
//
// One frame, `mainLoop(dt)`:
//   1. dt is scaled by the scheduler's time scale;
//   2. actions step;
//   3. per-frame updates run (by priority, then registration), then keyed timers;
//   4. the run-on-main-thread queue runs, in posting order;
//   5. a pending scene change happens: the old scene exits, then the new one enters;
//   6. the running scene is visited: every visible node's transform to world space is made
//      (anew only where something moved), as drawing would; nothing is drawn;
//   7. the autorelease pool is drained.
// While the director is paused (`pause`) steps 2 and 3 are skipped: only the queue runs,
// then the scene change and the drain. While the frame loop is stopped (`stopAnimation`)
// frames do nothing at all.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Vec2 convertToGL(const Vec2& screenPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    float getContentScaleFactor() const { return 1.0f; }

    Scene* getRunningScene() const { return _runningScene; }
    // The first scene; it starts running in the next frame.
    void runWithScene(Scene* scene);
    // Takes effect in the next frame: the running scene exits and is cleaned up, then `scene` enters.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    size_t getSceneCount() const { return _sceneStack.size(); }
    bool hasPendingScene() const { return _nextScene != nullptr; }

    double getAnimationInterval() const { return _animationInterval; }
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    // Ends the game: the scenes are torn down in the next frame, then `isEnded()`.
    void end() { _purgeRequested = true; }
    bool isEnded() const { return _ended; }

    float getDeltaTime() const { return _deltaTime; }
    // The nodes the last frame's visit reached (visible ones, with their visible ancestors).
    unsigned int getVisitedNodeCount() const { return _visitedNodes; }
    void countVisitedNode() { ++_visitedNodes; }
    unsigned int getTotalFrames() const { return _totalFrames; }

    void mainLoop(float dt);

    // A text dump of the running scene: one line a node, indented by depth.
    std::string dumpScene() const;

private:
    Director();
    void setNextScene();
    void purge();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    GLView* _view = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    std::vector<Scene*> _sceneStack;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _paused = false;
    bool _purgeRequested = false;
    bool _ended = false;
    float _deltaTime = 0;
    unsigned int _totalFrames = 0;
    unsigned int _visitedNodes = 0;
};

// The text form of a subtree, as in `Director::dumpScene`.
std::string dumpNodeTree(const Node* root);

} // namespace engine
