// Key frames of the editor's timelines (engine::timeline). A frame holds one
// property's value at a frame index; a tweened frame moves the value linearly towards the
// next frame's. The kinds: position, scale, rotation, visibility, opacity (alpha), texture
// and frame events (a name told to the timeline's frame-event listener when reached).
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <string>

namespace engine {

class Node;

namespace timeline {

class Timeline;

class Frame : public Ref {
public:
    unsigned int getFrameIndex() const { return _frameIndex; }
    void setFrameIndex(unsigned int index) { _frameIndex = index; }
    bool isTween() const { return _tween; }
    void setTween(bool tween) { _tween = tween; }
    Timeline* getTimeline() const { return _timeline; }
    void setTimeline(Timeline* timeline) { _timeline = timeline; }
    Node* getNode() const;

    // Reaching the frame: its value is set (an event frame tells its event).
    virtual void onEnter(Frame* nextFrame, int currentFrameIndex) = 0;
    // Between this frame and the next of its timeline, at `percent` (0..1) of the way; only
    // for tweened frames of kinds with a value that moves.
    virtual void tweenTo(const Frame* /*next*/, float /*percent*/) {}
    virtual Frame* clone() const = 0;
    // The kind's name as layout files write it: "position", "scale", ...
    virtual const char* getPropertyName() const = 0;

protected:
    Frame() = default;
    void cloneProperty(const Frame* from) {
        _frameIndex = from->_frameIndex;
        _tween = from->_tween;
    }
    unsigned int _frameIndex = 0;
    bool _tween = true;
    Timeline* _timeline = nullptr;
};

class PositionFrame : public Frame {
public:
    static PositionFrame* create();
    void setPosition(const Vec2& p) { _position = p; }
    const Vec2& getPosition() const { return _position; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void tweenTo(const Frame* next, float percent) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "position"; }

private:
    Vec2 _position;
};

class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();
    void setScaleX(float s) { _scaleX = s; }
    void setScaleY(float s) { _scaleY = s; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void tweenTo(const Frame* next, float percent) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "scale"; }

private:
    float _scaleX = 1, _scaleY = 1;
};

class RotationFrame : public Frame {
public:
    static RotationFrame* create();
    void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void tweenTo(const Frame* next, float percent) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "rotation"; }

private:
    float _rotation = 0;
};

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "visible"; }

private:
    bool _visible = true;
};

class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();
    void setAlpha(uint8_t alpha) { _alpha = alpha; }
    uint8_t getAlpha() const { return _alpha; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    void tweenTo(const Frame* next, float percent) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "alpha"; }

private:
    uint8_t _alpha = 255;
};

// Shows a picture: a sprite's texture, an image view's picture.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();
    void setTextureName(const std::string& name) { _textureName = name; }
    const std::string& getTextureName() const { return _textureName; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "texture"; }

private:
    std::string _textureName;
};

class EventFrame : public Frame {
public:
    static EventFrame* create();
    void setEvent(const std::string& event) { _event = event; }
    const std::string& getEvent() const { return _event; }
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    Frame* clone() const override;
    const char* getPropertyName() const override { return "event"; }

private:
    std::string _event;
};

} // namespace timeline
} // namespace engine
