// A drawing node: dots, segments, rectangles, polygons and circles in the node's space.
// Nothing is drawn; every primitive is kept, in call order, with its points (a circle's
// outline included) and colours, so that tests and stencil users can read the geometry.
// clear() forgets them all.
#pragma once

#include "platform/engine/base/BlendFunc.h"
#include "platform/engine/scene/Node.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    static constexpr float DEFAULT_LINE_WIDTH = 2;

    enum class PrimitiveType {
        DOT,
        SEGMENT,
        LINE,
        POLY,
        RECT,
        SOLID_RECT,
        POLYGON,
        SOLID_POLY,
        CIRCLE,
        SOLID_CIRCLE
    };

    struct Primitive {
        PrimitiveType type;
        // Dot, circles: the centre. Segment and line: both ends. Rectangles: the four
        // corners. Polygons: the vertices. Circles: then the outline's `segments` points.
        std::vector<Vec2> points;
        float radius = 0;      // dots, segments (half the thickness) and circles
        float borderWidth = 0; // polygons
        Color4F fillColor;     // solid shapes, dots and segments; polygons' fill
        Color4F borderColor;   // outlines
        bool filled = false;
        bool closed = true; // an open polyline is not
        float angle = 0;    // circles, radians
        unsigned int segments = 0;
        float scaleX = 1, scaleY = 1;
        bool lineToCenter = false;
    };

    static DrawNode* create(float defaultLineWidth = DEFAULT_LINE_WIDTH);
    bool init() override;

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color);
    // Outline of the axis-aligned rectangle with these opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void clear() { _primitives.clear(); }

    const std::vector<Primitive>& getPrimitives() const { return _primitives; }

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const char* kind() const override { return "DrawNode"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    explicit DrawNode(float lineWidth) : _lineWidth(lineWidth) {}
    Primitive& add(PrimitiveType type);
    void addCircle(PrimitiveType type, const Vec2& center, float radius, float angle, unsigned int segments,
                   float scaleX, float scaleY, const Color4F& color);

    std::vector<Primitive> _primitives;
    float _lineWidth;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
