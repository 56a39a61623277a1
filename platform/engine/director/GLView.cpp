/*
 * Maps points between window pixels and design space with separate x and y scales, turning y over
 * because the origins differ.
 */
#include "platform/engine/director/GLView.h"

namespace engine {

GLView* GLView::create(const std::string& viewName) {
    GLView* v = new GLView();
    v->_viewName = viewName;
    v->autorelease();
    return v;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    GLView* v = create(viewName);
    // Both sizes start equal, giving scale 1 until one is changed.
    v->_frameSize = rect.size;
    v->_designSize = rect.size;
    v->_frameZoom = frameZoomFactor;
    return v;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
}

Size GLView::getVisibleSize() const {
    return _designSize;
}
Vec2 GLView::getVisibleOrigin() const {
    return Vec2(0, 0);
}
float GLView::getScaleX() const {
    // An empty design width gives scale 1 instead of dividing by zero.
    return _designSize.width > 0 ? _frameSize.width / _designSize.width : 1;
}
float GLView::getScaleY() const {
    return _designSize.height > 0 ? _frameSize.height / _designSize.height : 1;
}

Vec2 GLView::convertScreenToDesign(const Vec2& screen) const {
    // With a 1280x2272 frame over a 640x1136 design both scales are 2, so screen (200, 272)
    // becomes (100, 1000).
    return Vec2(screen.x / getScaleX(), _designSize.height - screen.y / getScaleY());
}

Vec2 GLView::convertDesignToScreen(const Vec2& design) const {
    return Vec2(design.x * getScaleX(), (_designSize.height - design.y) * getScaleY());
}

} // namespace engine
