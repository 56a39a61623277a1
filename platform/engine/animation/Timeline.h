// One property's key frames for the node of one action tag (engine::timeline).
// Stepping to a frame index sets the value of the last key frame at or before it, tweened
// towards the next key frame when that one is tweened; every key frame passed on the way is
// entered, so no frame event is skipped by a long frame.
#pragma once

#include "platform/engine/animation/Frame.h"

#include <vector>

namespace engine {
namespace timeline {

class ActionTimeline;

class Timeline : public Ref {
public:
    static Timeline* create();
    ~Timeline() override;

    // Frames stay ordered by frame index.
    void addFrame(Frame* frame);
    void removeFrame(Frame* frame);
    const std::vector<Frame*>& getFrames() const { return _frames; }

    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setNode(Node* node) { _node = node; }
    Node* getNode() const { return _node; }
    void setActionTimeline(ActionTimeline* action) { _actionTimeline = action; }
    ActionTimeline* getActionTimeline() const { return _actionTimeline; }

    // Jumps: the value at the frame, no event fired on the way.
    void gotoFrame(int frameIndex);
    // Plays on to the frame from where the last step left off.
    void stepToFrame(int frameIndex);
    // Forgets where the last step left off (a new play).
    void resetStep() { _lastIndex = -1; }

    Timeline* clone() const;

private:
    Timeline() = default;
    // The last frame at or before the index; -1 when the index is before the first.
    int keyAt(int frameIndex) const;
    void show(int key, int frameIndex);

    std::vector<Frame*> _frames;
    int _actionTag = 0;
    Node* _node = nullptr; // not retained: bound while its action runs on the node's tree
    ActionTimeline* _actionTimeline = nullptr;
    int _lastIndex = -1; // the frame index the last step reached
};

} // namespace timeline
} // namespace engine
