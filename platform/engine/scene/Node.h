// The scene-graph node. A node owns its children (each retained once), keeps them ordered
// by local z then arrival, and carries the transform, colour and visibility of itself and
// its subtree. Entering and leaving a running scene runs onEnter/onExit down the tree,
// which also resumes and pauses the node's actions, timers and event listeners.
//
// Order on removal from a running parent: the node's leaving-the-stage callback, its own
// exit, its children's exits, then (when cleaning up) its actions and timers are stopped.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class Component;
class GLProgram;
class GLProgramState;
class EventDispatcher;
class Scene;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- Tree -----------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    // Virtual so containers that keep their items in an inner node (scroll views) answer them.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Depth-first search of the whole subtree (not this node) for a name.
    Node* findChildRecursive(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent) { _parent = parent; }
    Scene* getScene() const;
    bool isAncestorOf(const Node* node) const;

    int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    float getGlobalZOrder() const { return _globalZOrder; }
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }

    // --- Geometry -------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const {
        *x = _position.x;
        *y = _position.y;
    }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale) {
        _scaleX = _scaleY = scale;
        _transformDirty = true;
    }
    virtual void setScale(float sx, float sy) {
        _scaleX = sx;
        _scaleY = sy;
        _transformDirty = true;
    }
    virtual void setScaleX(float sx) {
        _scaleX = sx;
        _transformDirty = true;
    }
    virtual void setScaleY(float sy) {
        _scaleY = sy;
        _transformDirty = true;
    }
    // The uniform scale; meaningful when x and y agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees) {
        _rotation = degrees;
        _transformDirty = true;
    }
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees) {
        _skewX = degrees;
        _transformDirty = true;
    }
    virtual void setSkewY(float degrees) {
        _skewY = degrees;
        _transformDirty = true;
    }
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Kept and made anew only after a change of position, anchor, size, scale, rotation or skew.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- Visit ------------------------------------------------------------------------
    // The frame's walk of the running scene (nothing is drawn): a visible node makes its
    // node-to-world transform, anew where it or an ancestor changed, then visits its
    // children (those of negative z first, as they are drawn). Invisible subtrees are
    // skipped. Overrides call this one.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1;
    virtual void visit(const AffineTransform& parentTransform, uint32_t parentFlags);
    // The node-to-world transform of the last visit.
    const AffineTransform& getVisitTransform() const { return _worldTransform; }

    // --- Appearance -------------------------------------------------------------------
    virtual void setVisible(bool visible) {
        // Shown again: its world transform is made anew, as its ancestors may have moved.
        if (visible && !_visible) _transformDirty = true;
        _visible = visible;
    }
    bool isVisible() const { return _visible; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- User data --------------------------------------------------------------------
    Ref* getUserObject() const { return _userObject; }
    void setUserObject(Ref* object);
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    // --- Shader state -----------------------------------------------------------------
    // The program state the node is drawn with (nothing is drawn here: kept for effects),
    // retained; null for the default one.
    Ref* getGLProgramState() const { return _glProgramState; }
    void setGLProgramState(Ref* state) { setRetained(_glProgramState, state); }
    // The program of the node's state (a GLProgramState); setting a program gives the node
    // that program's shared state.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;

    // --- Clone ------------------------------------------------------------------------
    // A new node like this one, autoreleased and not in any tree: the same kind (the
    // nearest one that overrides createCloneInstance), its properties (copyProperties:
    // geometry, appearance, tag, name, user object and data, program state, clones of its
    // components; not its callbacks, actions or timers) and clones of its children, deep,
    // with their z, tags and names. Null when a node of this kind cannot be made.
    virtual Node* clone() const;

    // --- Components -------------------------------------------------------------------
    // False when the component is null, attached elsewhere, or its name is taken here.
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    void removeAllComponents();
    const std::vector<Component*>& getComponents() const { return _components; }

    // --- Life cycle -------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }
    void setOnEnterCallback(std::function<void()> cb) { _onEnterCallback = std::move(cb); }
    // The leaving-the-stage callback: runs first in onExit.
    void setOnExitCallback(std::function<void()> cb) { _onExitCallback = std::move(cb); }
    const std::function<void()>& getOnExitCallback() const { return _onExitCallback; }

    // --- Actions ----------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Timers -----------------------------------------------------------------------
    // Timers and updates are paused while the node is not running.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame once scheduleUpdate() was called.
    virtual void update(float dt);
    void schedule(const SchedulerFunc& callback, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    virtual void pause();
    virtual void resume();

    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }

    // --- Dump -------------------------------------------------------------------------
    // One line describing the node for the scene dump, led by the class name of its dynamic
    // type (the game's own classes included); subclasses add what they show.
    virtual std::string getDescription() const;
    std::string getClassName() const;
    virtual const char* kind() const { return "Node"; }

protected:
    Node();
    // The empty node of the same kind a clone starts from; each kind that can be cloned
    // overrides it.
    virtual Node* createCloneInstance() const;
    // Copies what makes `other` look and behave as it does, but its children; each kind
    // calls its parent kind's version first. `other` is of this node's kind.
    virtual void copyProperties(const Node* other);
    // Adds clones of `other`'s children, in order, with their z, tags and names.
    void copyClonedChildren(const Node* other);
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    SchedulerFunc retaining(const SchedulerFunc& f);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    unsigned int _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    // Every setter of the fields below _position sets this; getNodeToParentTransform clears it.
    mutable bool _transformDirty = true;
    mutable AffineTransform _transform;
    AffineTransform _worldTransform;
    Vec2 _anchorPointInPoints;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;

    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;

    Ref* _userObject = nullptr;
    void* _userData = nullptr;
    Ref* _glProgramState = nullptr;
    std::vector<Component*> _components;

    bool _running = false;
    std::function<void()> _onEnterCallback, _onExitCallback;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

} // namespace engine
