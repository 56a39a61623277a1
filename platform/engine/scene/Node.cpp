/*
 * Implements the scene tree: ownership and order of children, transforms, cascading opacity and
 * colour, cloning, the enter and exit cycle, and forwarding to the scheduler, action manager and
 * event dispatcher. A parent holds one reference to each child and keeps the list sorted by z
 * order. The _running flag links the parts: children added to a running node enter at once, while
 * timers and actions started on a node that is not running begin paused until onEnter() resumes
 * them. Callbacks may change the tree in mid-walk, so the life-cycle walks work on retained copies
 * of the child list.
 */
#include "platform/engine/scene/Node.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/ClassName.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Shared by all nodes and raised on each insertion, so a later insertion gets a higher number.
unsigned int g_nextArrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The children of a node as they were when a walk over them began, each retained for the
// walk: a callback of one child (onEnter, onExit, cleanup, the leaving-the-stage callback)
// may remove or move a later sibling, which must then neither be freed under the walk nor
// be visited as if it were still a child.
class ChildrenSnapshot {
public:
    // Copies the vector first, so changes to the node's real list cannot disturb the iteration.
    explicit ChildrenSnapshot(const std::vector<Node*>& children) : _children(children) {
        for (Node* c : _children) c->retain();
    }
    ~ChildrenSnapshot() {
        for (Node* c : _children) c->release();
    }
    // A copy would release the children a second time without having retained them.
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    // Calls f on each child still under `parent`.
    template <typename F>
    void forEachStillUnder(const Node* parent, F&& f) const {
        // The parent is checked just before each call, so a child removed or moved by an earlier
        // callback is skipped.
        for (Node* c : _children)
            if (c->getParent() == parent) f(c);
    }

private:
    std::vector<Node*> _children;
};
} // namespace

Node::Node() {
    Director* d = Director::getInstance();
    _scheduler = d->getScheduler();
    _actionManager = d->getActionManager();
    _eventDispatcher = d->getEventDispatcher();
    // The node keeps its own references because its destructor still calls all three.
    _scheduler->retain();
    _actionManager->retain();
    _eventDispatcher->retain();
}

Node* Node::create() {
    return initOrNull(new Node(), [](Node* n) { return n->init(); });
}

Node::~Node() {
    // Registrations under this node's address are dropped first, while the three managers are
    // still held; their references are released last.
    _eventDispatcher->removeEventListenersForTarget(this, false);
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_userObject) _userObject->release();
    if (_glProgramState) _glProgramState->release();
    removeAllComponents();
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

// --- Tree ---------------------------------------------------------------------------

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = g_nextArrival++;
    // Children stay sorted by z, then by arrival: insert after every child of a z not above
    // (at the end, the common case, at once).
    if (_children.empty() || _children.back()->_localZOrder <= z) {
        _children.push_back(child);
        return;
    }
    // Finds the first child with a higher z. With z orders 0, 0, 5, a new child of z 0 goes to
    // index 2, behind its equals; one of z -1 goes to index 0.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int zz, const Node* c) { return zz < c->_localZOrder; });
    _children.insert(pos, child);
}

void Node::addChild(Node* child) {
    // The null tests only protect the argument reads; the full overload below rejects a null
    // child.
    addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG);
}
void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that still has a parent is ignored, not moved: remove it from the old parent first.
    if (!child || child->_parent || child == this) return;
    // The list's reference, given back when the child is removed or this node is destroyed.
    child->retain();
    child->_tag = tag;
    child->_transformDirty = true; // its world transform follows the new parent
    insertChild(child, localZOrder);
    child->setParent(this);
    // The child's displayed values depend on the parent, so they are recomputed on joining;
    // without cascading they stay as they are.
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    // Comes last, so the callbacks see the child fully attached. If this node is not running, the
    // child waits for this node's own onEnter().
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    addChild(child, localZOrder, child->_tag);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (_running) {
        // The exit callbacks and clean-up run while the child still has its parent, so they can
        // reach it.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    // The exit callbacks may have changed the list: find the child again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    (void)index;
    // Gives back the list's reference; the child may be freed here.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    // A node that is not a direct child is left alone.
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes the first match only; other children with the same tag stay.
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The children leave the list at once (one pass, not a search per child), in order, each
    // held by this walk until its exit and clean-up are over. Callbacks meanwhile see the
    // list empty: a child they add stays, a leaving one they remove is left to this walk.
    retain();
    std::vector<Node*> leaving;
    leaving.swap(_children);
    for (Node* c : leaving) {
        if (_running) {
            c->onExitTransitionDidStart();
            c->onExit();
        }
        if (cleanup) c->cleanup();
        // Cleared only after exit and clean-up, so those callbacks can still ask for the parent.
        c->setParent(nullptr);
    }
    // Released in a second pass, so a callback of a later child can still reach an earlier one
    // that has already left.
    for (Node* c : leaving) c->release();
    // Balances the retain() at the top. It may free this node, so no member may be used after it.
    release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is gone when the call returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Only the place in the list changes; no exit or enter callbacks run. The child goes behind
    // siblings of equal z even if its z is unchanged: for A, B, C all at z 0, reordering A to 0
    // gives B, C, A.
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    // With a parent the change must go through it, or the sorted list that insertChild() relies on
    // would be broken.
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG marks an untagged node, so searching for it finds nothing rather than the first
    // untagged child.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

Node* Node::findChildRecursive(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : _children) {
        if (c->_name == name) return c;
        // Depth first: a match deep under an early child wins over a later direct child of the
        // same name.
        if (Node* found = c->findChildRecursive(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // Null when the topmost node is not a Scene, as in a tree that has not been put on one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isAncestorOf(const Node* node) const {
    // Starts at the parent, so a node is not its own ancestor; null gives false.
    for (const Node* p = node ? node->_parent : nullptr; p; p = p->_parent)
        if (p == this) return true;
    return false;
}

// --- Geometry -----------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    _transformDirty = true;
}

void Node::setNormalizedPosition(const Vec2& p) {
    // Worked out once from the parent's present size: (0.5, 0.5) in a 200 x 100 parent gives (100,
    // 50). A later resize of the parent does not move the node, and the position must be set after
    // joining the parent.
    Size s = _parent ? _parent->getContentSize() : Size();
    setPosition(Vec2(p.x * s.width, p.y * s.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // The anchor is a fraction of the size; this caches it in points. Anchor (0.5, 0.5) on a 200 x
    // 100 node gives (100, 50). setContentSize() refreshes the same cache, so the two setters can
    // be called in either order.
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    _transformDirty = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The matrix is cached until a setter marks it dirty, so code that writes a geometry field
    // directly must set the flag too.
    if (!_transformDirty) return _transform;
    _transformDirty = false;
    // p_parent = T(position) * R(rotation, clockwise) * S(scale) * K(skew) * T(-anchor) * p
    Vec2 pos = _position;
    // Cancels the anchor's offset for an unrotated, unscaled node, so the position places its
    // lower-left corner while the pivot remains the anchor.
    if (_ignoreAnchorPointForPosition) pos += _anchorPointInPoints;
    // Negated because positive angles turn clockwise here. A rotation of 90 gives cosine 0 and
    // sine -1, which takes the point (1,0) to (0,-1).
    float rad = -_rotation * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    // Negating a zero angle yields -0 and so a sine of -0; plain 1 and 0 are used instead.
    if (_rotation == 0) c = 1, s = 0;
    // A horizontal skew of 45 degrees gives a factor of 1: without rotation or scale, x' = x + y.
    float kx = _skewX != 0 ? std::tan(_skewX * kDegToRad) : 0;
    float ky = _skewY != 0 ? std::tan(_skewY * kDegToRad) : 0;
    // Linear part L = R * S * K, as (a b; c d) in x' = a*x + c*y, y' = b*x + d*y.
    float ra = c * _scaleX, rb = s * _scaleX, rc = -s * _scaleY, rd = c * _scaleY;
    AffineTransform& t = _transform;
    // Multiplies R * S by the skew matrix, which has ones on its diagonal, ky in b and kx in c.
    t.a = ra + rc * ky;
    t.b = rb + rd * ky;
    t.c = ra * kx + rc;
    t.d = rb * kx + rd;
    Vec2 ap = _anchorPointInPoints;
    // Solves for the translation that puts the anchor point exactly on pos, whatever the rotation,
    // scale and skew.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Applies the node's own matrix first, then each ancestor's up to the root. It does not use
    // the _worldTransform stored by visit(), so it can be called between visits.
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The AR forms measure from the anchor point instead of the lower-left corner.
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers the node's own content size; children that stick
    // out are not counted.
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- Visit --------------------------------------------------------------------------

void Node::visit(const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    uint32_t flags = parentFlags;
    // Read before getNodeToParentTransform(), which clears the flag. Passing it on in flags makes
    // the children recompute their world transforms as well.
    if (_transformDirty) flags |= FLAGS_TRANSFORM_DIRTY;
    if (flags & FLAGS_TRANSFORM_DIRTY) _worldTransform = getNodeToParentTransform().concat(parentTransform);
    Director::getInstance()->countVisitedNode();
    // The children lie in z order already: negative ones are drawn before the node, the
    // rest after it; with nothing drawn both come to the same walk.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->visit(_worldTransform, flags);
}

// --- Appearance ---------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    // One hidden ancestor is enough to hide the node.
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // A parent that does not cascade counts as 255, the neutral factor.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer scaling that rounds down: 128 under a parent of 128 gives 16384 / 255 = 64. The
    // product is computed as int, so it cannot overflow a byte before the division.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    // Switching off sends 255 down, so the children return to their own opacity.
    uint8_t down = enabled ? _displayedOpacity : 255;
    for (Node* c : _children) c->updateDisplayedOpacity(down);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like the opacity, with white as the neutral parent: 200 under 127
    // gives 25400 / 255 = 99.
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255);
    if (_cascadeColor)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    Color3B down = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* c : _children) c->updateDisplayedColor(down);
}

void Node::setUserObject(Ref* object) {
    // The new object is retained before the old one is released, so setting the same object again
    // cannot free it.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// --- Clone --------------------------------------------------------------------------

Node* Node::createCloneInstance() const {
    return Node::create();
}

void Node::copyProperties(const Node* other) {
    _tag = other->_tag;
    _name = other->_name;
    _localZOrder = other->_localZOrder;
    _globalZOrder = other->_globalZOrder;
    setContentSize(other->_contentSize);
    setAnchorPoint(other->_anchorPoint);
    setIgnoreAnchorPointForPosition(other->_ignoreAnchorPointForPosition);
    setPosition(other->_position);
    setScale(other->_scaleX, other->_scaleY);
    setRotation(other->_rotation);
    setSkewX(other->_skewX);
    setSkewY(other->_skewY);
    setVisible(other->_visible);
    // Plain assignment is enough: the copy's cloned children are added later, and addChild()
    // passes the displayed values down to them.
    _cascadeOpacity = other->_cascadeOpacity;
    _cascadeColor = other->_cascadeColor;
    setOpacity(other->_realOpacity);
    setColor(other->_realColor);
    setUserObject(other->_userObject);
    // The raw pointer is shared by both nodes, whereas the user object above is also retained by
    // the copy.
    _userData = other->_userData;
    setGLProgramState(other->_glProgramState);
    for (const Component* c : other->_components) {
        // A component the new instance already has under that name is kept, not replaced.
        if (getComponent(c->getName())) continue;
        if (Component* copy = c->cloneComponent()) addComponent(copy);
    }
}

void Node::copyClonedChildren(const Node* other) {
    // A child whose clone is null is left out, and the rest are still copied.
    for (const Node* child : other->_children)
        if (Node* copy = child->clone()) addChild(copy, child->_localZOrder, child->_tag);
}

Node* Node::clone() const {
    // The virtual call picks the concrete class, so a subclass overrides this together with
    // copyProperties(). The result has no parent and is not running.
    Node* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    // Comes after the properties, so the cascade settings are in place when the children are
    // added.
    copy->copyClonedChildren(this);
    return copy;
}

// --- Life cycle ---------------------------------------------------------------------

void Node::onEnter() {
    // Kept alive: the callback may remove this node from its parent.
    retain();
    if (_onEnterCallback) _onEnterCallback();
    // The snapshot is taken after the callback, so children that it added are entered here. On a
    // first entry _running is still false, so addChild() has not entered them already.
    ChildrenSnapshot(_children).forEachStillUnder(this, [](Node* c) { c->onEnter(); });
    // Starts the timers, actions and listeners that were held paused until now; the children have
    // entered by then.
    resume();
    _running = true;
    release();
}

void Node::onEnterTransitionDidFinish() {
    ChildrenSnapshot(_children).forEachStillUnder(this, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    ChildrenSnapshot(_children).forEachStillUnder(this, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Kept alive: the callback may remove this node from its parent.
    retain();
    if (_onExitCallback) _onExitCallback();
    // Pauses without removing, so a node removed without clean-up can go on when it enters again.
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks does not enter.
    _running = false;
    ChildrenSnapshot(_children).forEachStillUnder(this, [](Node* c) { c->onExit(); });
    release();
}

void Node::cleanup() {
    // Unlike pause(), this discards actions and timers for good, here and in the subtree. Event
    // listeners are not touched.
    stopAllActions();
    unscheduleAllCallbacks();
    ChildrenSnapshot(_children).forEachStillUnder(this, [](Node* c) { c->cleanup(); });
}

void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this, false);
}

// --- Actions ------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument asks for a paused start when the node is not running; resume() in
    // onEnter() sets it going.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- Timers -------------------------------------------------------------------------

SchedulerFunc Node::retaining(const SchedulerFunc& f) {
    // A node removed inside its own callback lives until the callback returns.
    return [this, f](float dt) {
        // The reference is held only for the length of the call: the stored function has a plain
        // pointer, so a timer does not keep its node alive. The destructor unschedules what
        // remains.
        retain();
        f(dt);
        release();
    };
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Calls the virtual update(), so a subclass only has to override that method.
    _scheduler->scheduleUpdate(this, priority, !_running, retaining([this](float dt) { update(dt); }));
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::schedule(const SchedulerFunc& callback, const std::string& key) {
    schedule(callback, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    // The timer is known by key and node together, as unschedule() and isScheduled() look it up by
    // both; different nodes may use the same key.
    _scheduler->schedule(retaining(callback), this, interval, !_running, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(retaining(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    _scheduler->scheduleOnce(retaining(callback), this, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// --- Dump ---------------------------------------------------------------------------

void Node::setGLProgram(GLProgram* program) {
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

GLProgram* Node::getGLProgram() const {
    // The state is held through a more general pointer, so the type is checked; null or another
    // type gives null.
    auto* state = dynamic_cast<GLProgramState*>(_glProgramState);
    return state ? state->getGLProgram() : nullptr;
}

bool Node::addComponent(Component* component) {
    // A component belongs to one node at a time, and its name must be unique there because lookup
    // and removal go by name.
    if (!component || component->_owner || getComponent(component->getName())) return false;
    component->retain();
    component->_owner = this;
    _components.push_back(component);
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* c : _components)
        if (c->getName() == name) return c;
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if ((*it)->getName() != name) continue;
        Component* c = *it;
        _components.erase(it);
        // The component may live on elsewhere; without an owner it can be added to a node again.
        c->_owner = nullptr;
        c->release();
        return true;
    }
    return false;
}

void Node::removeAllComponents() {
    std::vector<Component*> components;
    // Emptied before the releases, so code that runs during one finds no half-removed components.
    components.swap(_components);
    for (Component* c : components) {
        c->_owner = nullptr;
        c->release();
    }
}

std::string Node::getClassName() const {
    return classNameOf(*this);
}

std::string Node::getDescription() const {
    char buf[160];
    std::string out = getClassName();
    // Name, tag, scale, rotation, z order, visibility and opacity appear only when they differ
    // from the default. A node might read, after its class name: name="hero" tag=3 pos=(10,20)
    // size=(64,32) z=2. The name is added as a string, so its length does not depend on buf.
    if (!_name.empty()) out += " name=\"" + _name + "\"";
    if (_tag != INVALID_TAG) out += " tag=" + std::to_string(_tag);
    std::snprintf(buf, sizeof buf, " pos=(%g,%g) size=(%g,%g)", _position.x, _position.y, _contentSize.width,
                  _contentSize.height);
    out += buf;
    if (_scaleX != 1 || _scaleY != 1) {
        std::snprintf(buf, sizeof buf, " scale=(%g,%g)", _scaleX, _scaleY);
        out += buf;
    }
    if (_rotation != 0) {
        std::snprintf(buf, sizeof buf, " rot=%g", _rotation);
        out += buf;
    }
    if (_localZOrder != 0) out += " z=" + std::to_string(_localZOrder);
    if (!_visible) out += " hidden";
    if (_realOpacity != 255) out += " opacity=" + std::to_string(_realOpacity);
    return out;
}

} // namespace engine
