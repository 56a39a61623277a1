/*
 * Applies key-frame values to the node of the timeline a frame belongs to. Entering a frame sets
 * its stored value outright, while tweening blends from that value towards the next frame's,
 * always starting from the stored values and not from the node's current state. The node is looked
 * up through the timeline on each call, so a frame without a timeline or node does nothing. Clones
 * carry the index, the tween flag and the value but no timeline, which has to be set on them
 * before they have an effect.
 */
#include "platform/engine/animation/Frame.h"

#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/Timeline.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/ImageView.h"

namespace engine {
namespace timeline {
namespace {

template <typename T>
T* make() {
    return created(new T(), true);
}


// Linear blend: from 10 to 30 at 0.25 gives 15. `t` is not clamped, so the caller keeps it within
// 0..1.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

Node* Frame::getNode() const {
    return _timeline ? _timeline->getNode() : nullptr;
}

PositionFrame* PositionFrame::create() {
    return make<PositionFrame>();
}
void PositionFrame::onEnter(Frame*, int) {
    if (Node* n = getNode()) n->setPosition(_position);
}
void PositionFrame::tweenTo(const Frame* next, float percent) {
    // The cast yields null for a null `next` or a frame of another kind, and the node then keeps
    // its value.
    auto* to = dynamic_cast<const PositionFrame*>(next);
    Node* n = getNode();
    if (to && n) n->setPosition(Vec2(lerp(_position.x, to->_position.x, percent), lerp(_position.y, to->_position.y, percent)));
}
Frame* PositionFrame::clone() const {
    PositionFrame* c = create();
    c->cloneProperty(this);
    c->setPosition(_position);
    return c;
}

ScaleFrame* ScaleFrame::create() {
    return make<ScaleFrame>();
}
void ScaleFrame::onEnter(Frame*, int) {
    if (Node* n = getNode()) n->setScale(_scaleX, _scaleY);
}
void ScaleFrame::tweenTo(const Frame* next, float percent) {
    auto* to = dynamic_cast<const ScaleFrame*>(next);
    Node* n = getNode();
    if (to && n) n->setScale(lerp(_scaleX, to->_scaleX, percent), lerp(_scaleY, to->_scaleY, percent));
}
Frame* ScaleFrame::clone() const {
    ScaleFrame* c = create();
    c->cloneProperty(this);
    c->setScaleX(_scaleX);
    c->setScaleY(_scaleY);
    return c;
}

RotationFrame* RotationFrame::create() {
    return make<RotationFrame>();
}
void RotationFrame::onEnter(Frame*, int) {
    if (Node* n = getNode()) n->setRotation(_rotation);
}
void RotationFrame::tweenTo(const Frame* next, float percent) {
    auto* to = dynamic_cast<const RotationFrame*>(next);
    Node* n = getNode();
    // Blends the plain numbers, not the shortest turn: from 350 to 10 degrees the halfway value is
    // 180.
    if (to && n) n->setRotation(lerp(_rotation, to->_rotation, percent));
}
Frame* RotationFrame::clone() const {
    RotationFrame* c = create();
    c->cloneProperty(this);
    c->setRotation(_rotation);
    return c;
}

VisibleFrame* VisibleFrame::create() {
    return make<VisibleFrame>();
}
// This kind has no tweenTo of its own, so the base's empty one applies and visibility changes only
// on entering a frame.
void VisibleFrame::onEnter(Frame*, int) {
    if (Node* n = getNode()) n->setVisible(_visible);
}
Frame* VisibleFrame::clone() const {
    VisibleFrame* c = create();
    c->cloneProperty(this);
    c->setVisible(_visible);
    return c;
}

AlphaFrame* AlphaFrame::create() {
    return make<AlphaFrame>();
}
void AlphaFrame::onEnter(Frame*, int) {
    if (Node* n = getNode()) n->setOpacity(_alpha);
}
void AlphaFrame::tweenTo(const Frame* next, float percent) {
    auto* to = dynamic_cast<const AlphaFrame*>(next);
    Node* n = getNode();
    // Adding 0.5 makes the cast round to nearest: 100 to 101 at 0.7 gives 101.2, stored as 101,
    // where plain truncation would give 100. At most 255.5 is reached, which still fits as 255.
    if (to && n) n->setOpacity(static_cast<uint8_t>(lerp(_alpha, to->_alpha, percent) + 0.5f));
}
Frame* AlphaFrame::clone() const {
    AlphaFrame* c = create();
    c->cloneProperty(this);
    c->setAlpha(_alpha);
    return c;
}

TextureFrame* TextureFrame::create() {
    return make<TextureFrame>();
}
void TextureFrame::onEnter(Frame*, int) {
    Node* n = getNode();
    if (auto* sprite = dynamic_cast<Sprite*>(n)) {
        // A leading '#' selects a sprite frame by the rest of the name, so "#coin.png" asks for
        // "coin.png"; other names are loaded as textures.
        if (!_textureName.empty() && _textureName[0] == '#')
            sprite->setSpriteFrame(_textureName.substr(1));
        else
            sprite->setTexture(_textureName);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(n)) {
        image->loadTexture(_textureName);
    }
}
Frame* TextureFrame::clone() const {
    TextureFrame* c = create();
    c->cloneProperty(this);
    c->setTextureName(_textureName);
    return c;
}

EventFrame* EventFrame::create() {
    return make<EventFrame>();
}
void EventFrame::onEnter(Frame*, int) {
    // Needs no node, only a timeline attached to an action timeline. The frame passes itself, so
    // the receiver can read the event name from it.
    if (_timeline && _timeline->getActionTimeline()) _timeline->getActionTimeline()->emitFrameEvent(this);
}
Frame* EventFrame::clone() const {
    EventFrame* c = create();
    c->cloneProperty(this);
    c->setEvent(_event);
    return c;
}

} // namespace timeline
} // namespace engine
