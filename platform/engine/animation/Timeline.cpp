/*
 * Keeps key frames sorted by frame index and applies them to the bound node. Jumps and steps both
 * end in show, which takes the key found by keyAt and either tweens it towards the next or enters
 * it. They share _lastIndex: a jump sets it too, so stepping onward from a jump passes only the
 * key frames after it.
 */
#include "platform/engine/animation/Timeline.h"

#include <algorithm>

namespace engine {
namespace timeline {

Timeline* Timeline::create() {
    return created(new Timeline(), true);
}

Timeline::~Timeline() {
    for (Frame* f : _frames) {
        f->setTimeline(nullptr);
        f->release();
    }
}

// A frame with the same index as others goes behind them, so keyAt picks the latest added. The
// place is worked out once, so set the index before adding.
void Timeline::addFrame(Frame* frame) {
    if (!frame) return;
    frame->retain();
    frame->setTimeline(this);
    auto at = std::upper_bound(_frames.begin(), _frames.end(), frame->getFrameIndex(),
                               [](unsigned int index, const Frame* f) { return index < f->getFrameIndex(); });
    _frames.insert(at, frame);
}

void Timeline::removeFrame(Frame* frame) {
    auto it = std::find(_frames.begin(), _frames.end(), frame);
    if (it == _frames.end()) return;
    _frames.erase(it);
    frame->setTimeline(nullptr);
    frame->release();
}

int Timeline::keyAt(int frameIndex) const {
    int key = -1;
    for (size_t i = 0; i < _frames.size(); ++i) {
        if (static_cast<int>(_frames[i]->getFrameIndex()) > frameIndex) break;
        key = static_cast<int>(i);
    }
    return key;
}

void Timeline::show(int key, int frameIndex) {
    if (key < 0 || !_node) return;
    Frame* f = _frames[key];
    if (dynamic_cast<EventFrame*>(f)) return; // events fire on entering only
    Frame* next = static_cast<size_t>(key + 1) < _frames.size() ? _frames[key + 1] : nullptr;
    const int at = static_cast<int>(f->getFrameIndex());
    if (f->isTween() && next && frameIndex > at) {
        float span = static_cast<float>(next->getFrameIndex() - f->getFrameIndex());
        // With keys at 10 and 20, index 15 gives 5 / 10 = 0.5.
        f->tweenTo(next, span > 0 ? static_cast<float>(frameIndex - at) / span : 1);
    } else {
        f->onEnter(next, frameIndex);
    }
}

void Timeline::gotoFrame(int frameIndex) {
    show(keyAt(frameIndex), frameIndex);
    _lastIndex = frameIndex;
}

void Timeline::stepToFrame(int frameIndex) {
    if (!_node) return;
    if (frameIndex < _lastIndex) _lastIndex = -1; // a loop started over
    // Enter every key frame passed since the last step, then show the value at the index.
    for (Frame* f : std::vector<Frame*>(_frames)) {
        int i = static_cast<int>(f->getFrameIndex());
        if (i > _lastIndex && i <= frameIndex) {
            // Keeps the frame alive through its own onEnter, in case that removes it from the
            // timeline.
            f->retain();
            f->onEnter(nullptr, i);
            f->release();
        }
        if (i > frameIndex) break;
    }
    _lastIndex = frameIndex;
    show(keyAt(frameIndex), frameIndex);
}

// The copy gets the tag and cloned frames but no node, and its stepping starts at -1.
Timeline* Timeline::clone() const {
    Timeline* copy = create();
    copy->_actionTag = _actionTag;
    for (const Frame* f : _frames) copy->addFrame(f->clone());
    return copy;
}

} // namespace timeline
} // namespace engine
