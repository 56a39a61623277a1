/*
 * Keeps a retained stencil beside the children and passes the node's life cycle on to it while the
 * stencil has no parent. That condition is tested again at each call, so a stencil that gains a
 * parent later stops following this node. The stencil enters after the node and exits before it.
 */
#include "platform/engine/scene/ClippingNode.h"

#include "platform/engine/base/Ref.h"

#include <cstdio>

namespace engine {

ClippingNode* ClippingNode::create() {
    return initOrNull(new ClippingNode(), [](ClippingNode* c) { return c->init(); });
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return initOrNull(new ClippingNode(), [&](ClippingNode* c) { return c->init(stencil); });
}

// Not running here: a parent's removal ran onExit first.
ClippingNode::~ClippingNode() {
    safeRelease(_stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not make it exit and enter once more.
    if (stencil == _stencil) return;
    // The old stencil exits while it is still held, since the swap below may drop its last
    // reference.
    if (ownsStencilLifeCycle() && _stencil->isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    setRetained(_stencil, stencil);
    // The test now looks at the new stencil. A node already running has had its onEnter, so the
    // stencil has to catch up here.
    if (ownsStencilLifeCycle() && _running) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLifeCycle() && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (ownsStencilLifeCycle()) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (ownsStencilLifeCycle()) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (ownsStencilLifeCycle() && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (ownsStencilLifeCycle()) _stencil->cleanup();
}

std::string ClippingNode::getDescription() const {
    std::string out = Node::getDescription();
    if (_inverted) out += " inverted";
    // The default of 1 is left out; a threshold of 0.5 adds " alpha=0.5".
    if (_alphaThreshold < 1.0f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " alpha=%g", _alphaThreshold);
        out += buf;
    }
    out += std::string(" stencil=") + (_stencil ? _stencil->kind() : "none");
    return out;
}

Node* ClippingNode::createCloneInstance() const {
    // Made without a stencil; copyProperties supplies it.
    return ClippingNode::create();
}

void ClippingNode::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const ClippingNode*>(other);
    // A stencil of its own is cloned; one that lives elsewhere in the tree is shared.
    if (o->_stencil) setStencil(o->_stencil->getParent() ? o->_stencil : o->_stencil->clone());
    _inverted = o->_inverted;
    _alphaThreshold = o->_alphaThreshold;
}

} // namespace engine
