// A clipping node: its children would be drawn only where its stencil is (or, inverted,
// only where it is not), for stencil pixels above the alpha threshold. Nothing is drawn;
// the stencil, the flag and the threshold are kept for tests and game code to read.
//
// The stencil is retained, not made a child. A stencil with no parent enters and exits
// with the clipping node; one that lives elsewhere in the tree (a map layer used as the
// board's floor) keeps its own parent and life cycle.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    virtual void setStencil(Node* stencil);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    // 1 by default: every stencil pixel clips.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool hasContent() const { return !_children.empty(); }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    const char* kind() const override { return "ClippingNode"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    ClippingNode() = default;
    // The stencil runs with this node only while nothing else owns it.
    bool ownsStencilLifeCycle() const { return _stencil && !_stencil->getParent(); }

    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

} // namespace engine
