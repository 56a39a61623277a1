/*
 * Records each drawing call as a primitive in a list. A draw function appends one through add(),
 * or through addCircle() for the circle kinds, and fills in the fields its shape uses; the rest
 * keep their defaults. Lines and outlines take the line width in force at the call, so a later
 * setLineWidth() does not alter them, while drawPolygon is given its own border width.
 */
#include "platform/engine/scene/DrawNode.h"

#include "platform/engine/base/Ref.h"

#include <cmath>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return initOrNull(new DrawNode(defaultLineWidth), [](DrawNode* d) { return d->init(); });
}

bool DrawNode::init() {
    return Node::init();
}

// The reference points into the vector, so it holds only until the next primitive is added.
// Callers fill it in at once.
DrawNode::Primitive& DrawNode::add(PrimitiveType type) {
    _primitives.push_back(Primitive());
    _primitives.back().type = type;
    return _primitives.back();
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    Primitive& p = add(PrimitiveType::DOT);
    p.points = {pos};
    p.radius = radius;
    p.fillColor = color;
    p.filled = true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Primitive& p = add(PrimitiveType::SEGMENT);
    p.points = {from, to};
    p.radius = radius;
    p.fillColor = color;
    p.filled = true;
    p.closed = false;
}

// Unlike a segment, which is a filled shape with its own radius, a line counts as an outline: it
// uses the border colour and the node's line width.
void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Primitive& p = add(PrimitiveType::LINE);
    p.points = {origin, destination};
    p.borderColor = color;
    p.borderWidth = _lineWidth;
    p.closed = false;
}

void DrawNode::drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color) {
    // A null or empty array records nothing, not even an empty primitive.
    if (!points || count == 0) return;
    Primitive& p = add(PrimitiveType::POLY);
    // The points are copied, so the caller's array may go away after the call.
    p.points.assign(points, points + count);
    p.borderColor = color;
    p.borderWidth = _lineWidth;
    p.closed = closePolygon;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners go round the rectangle, not across it: (0, 0) and (10, 5) give (0, 0), (10, 0),
    // (10, 5), (0, 5). The last side is implied by the default closed flag.
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4,
                        const Color4F& color) {
    Primitive& p = add(PrimitiveType::RECT);
    p.points = {p1, p2, p3, p4};
    p.borderColor = color;
    p.borderWidth = _lineWidth;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Primitive& p = add(PrimitiveType::SOLID_RECT);
    p.points = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    p.fillColor = color;
    p.filled = true;
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // The count is signed here, so negative values are turned away too.
    if (!verts || count <= 0) return;
    Primitive& p = add(PrimitiveType::POLYGON);
    p.points.assign(verts, verts + count);
    p.fillColor = fillColor;
    p.filled = true;
    p.borderWidth = borderWidth;
    p.borderColor = borderColor;
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    if (!points || count == 0) return;
    Primitive& p = add(PrimitiveType::SOLID_POLY);
    p.points.assign(points, points + count);
    p.fillColor = color;
    p.filled = true;
}

// Stores the centre first and then the outline, so `points` holds segments + 1 entries. With
// centre (0, 0), radius 10, angle 0, 4 segments and scale 1, the outline is (10, 0), (0, 10),
// (-10, 0), (0, -10), give or take rounding. The first outline point is not repeated at the end.
void DrawNode::addCircle(PrimitiveType type, const Vec2& center, float radius, float angle,
                         unsigned int segments, float scaleX, float scaleY, const Color4F& color) {
    Primitive& p = add(type);
    p.radius = radius;
    p.angle = angle;
    p.segments = segments;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    p.points.reserve(segments + 1);
    p.points.push_back(center);
    // With no segments the division is skipped and only the centre is recorded.
    const double step = segments ? kTwoPi / segments : 0;
    for (unsigned int i = 0; i < segments; ++i) {
        // The angle moves the starting point along the circle before the scale is applied, so a
        // stretched circle keeps its axes along x and y whatever the angle.
        double a = i * step + angle;
        p.points.emplace_back(static_cast<float>(center.x + radius * std::cos(a) * scaleX),
                              static_cast<float>(center.y + radius * std::sin(a) * scaleY));
    }
    // A solid circle gets a fill and no border; the other kind gets a border and no fill.
    if (type == PrimitiveType::SOLID_CIRCLE) {
        p.fillColor = color;
        p.filled = true;
    } else {
        p.borderColor = color;
        p.borderWidth = _lineWidth;
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    addCircle(PrimitiveType::CIRCLE, center, radius, angle, segments, scaleX, scaleY, color);
    // addCircle has just appended this circle, so it is the last primitive.
    _primitives.back().lineToCenter = drawLineToCenter;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               float scaleX, float scaleY, const Color4F& color) {
    addCircle(PrimitiveType::SOLID_CIRCLE, center, radius, angle, segments, scaleX, scaleY, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1, 1, color);
}

std::string DrawNode::getDescription() const {
    return Node::getDescription() + " primitives=" + std::to_string(_primitives.size());
}

Node* DrawNode::createCloneInstance() const {
    // The constructor asks for a width; copyProperties then copies it again with the primitives.
    return DrawNode::create(_lineWidth);
}

void DrawNode::copyProperties(const Node* other) {
    Node::copyProperties(other);
    auto* o = static_cast<const DrawNode*>(other);
    // Copied by value: drawing on or clearing one node leaves the other's list as it was.
    _primitives = o->_primitives;
    _lineWidth = o->_lineWidth;
    _blendFunc = o->_blendFunc;
}

} // namespace engine
