// A node that shows a percentage of a picture, as a radial sweep or a bar. Headless: it
// keeps the percentage and the shape settings that decide what would be drawn. The picture
// is any node held in `_sprite` (retained, not a child); the timer takes its content size.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Node* sprite);
    bool initWithSprite(Node* sprite);
    ~ProgressTimer() override;

    Node* getSprite() const { return _sprite; }
    void setSprite(Node* sprite);

    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    // Held in [0, 100].
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    // Radial: the sweep's centre; bar: where the bar grows from. Each coordinate in [0, 1].
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    // Bar: how much each axis follows the percentage ((1, 0) a horizontal bar).
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }

    const char* kind() const override { return "ProgressTimer"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    ProgressTimer() = default;

    Node* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverseDirection = false;
};

} // namespace engine
