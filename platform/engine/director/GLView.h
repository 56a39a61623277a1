// The view: the window's frame size in pixels and the design resolution the game lays out
// in. Only the exact-fit policy is used: the design area is stretched over the frame, so
// the visible size is the design size and the visible origin is (0, 0).
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <string>

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect,
                                  float frameZoomFactor = 1.0f);

    const std::string& getViewName() const { return _viewName; }
    void setFrameSize(float width, float height) { _frameSize = Size(width, height); }
    const Size& getFrameSize() const { return _frameSize; }
    void setFrameZoomFactor(float zoom) { _frameZoom = zoom; }
    float getFrameZoomFactor() const { return _frameZoom; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const;
    float getScaleY() const;
    // A point of the window (pixels, origin top-left) in design space (origin bottom-left).
    Vec2 convertScreenToDesign(const Vec2& screen) const;
    Vec2 convertDesignToScreen(const Vec2& design) const;
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

private:
    GLView() = default;
    std::string _viewName;
    Size _frameSize{640, 1136};
    Size _designSize{640, 1136};
    float _frameZoom = 1.0f;
    ResolutionPolicy _policy = ResolutionPolicy::UNKNOWN;
    bool _ended = false;
};

} // namespace engine
