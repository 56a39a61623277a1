// Customer: one goal widget of a level: the picture of the goal item and how many are still
// wanted. Collected items fly into it and lower its count; at 0 it shows a tick. The mode
// layers create the customers, place them on the HUD's goal panel and list them on the
// level screen.
//
//   Customer* c = Customer::create(level, "cheese");   // the name as the level table writes it
//   c->setCounts(9);
//   c->removeEle(fromPoint, 1, tile->getNormalType());  // flies in; the count falls at once
#pragma once

#include "board/TileType.h"
#include "platform/engine/scene/Node.h"

#include <string>

class BaseLevelInfo;

namespace engine {
class Sprite;
namespace ui {
class TextAtlas;
class Widget;
} // namespace ui
} // namespace engine

class Customer : public engine::Node {
public:
    static Customer* create(BaseLevelInfo* level, const std::string& name);
    virtual bool init(BaseLevelInfo* level, const std::string& name);

    // --- Virtual operations, in slot order ------------------------------------------------
    // A goal item collected at the world point `from` flies in; `count` is subtracted.
    virtual bool removeEle(const engine::Vec2& from, int count, const std::string& name);
    // The flight of the picture of `name` from `from` to `to`.
    virtual void removeDest(std::string name, int count, const engine::Vec2& to, const engine::Vec2& from);
    // The ice-candy flight of one item.
    virtual void removeOneIce(std::string name, const engine::Vec2& to, const engine::Vec2& from);
    virtual void setCounts(int n);
    virtual int getCounts() const { return _counts; }

    int getMax() const { return _max; }
    const TileType& getTile() const { return _tile; }
    const std::string& getTypeName() const { return _typeName; }
    engine::Sprite* getGoalPicture() const { return _picture; }
    engine::ui::TextAtlas* getCountLabel() const { return _countLabel; }
    // Where collected items fly to, in world coordinates.
    engine::Vec2 destination() const;

    const char* kind() const override { return "Customer"; }

protected:
    Customer() = default;

    engine::ui::Widget* _layout = nullptr;
    engine::Size _size;
    engine::ui::TextAtlas* _countLabel = nullptr;
    engine::Sprite* _picture = nullptr;
    TileType _tile;
    std::string _typeName;
    int _mode = 0;
    int _counts = 0;
    int _max = 0;
};
