// Ice-candy mode: the candies under the ice, their goal widgets, freeing, conveyors and the
// win.
#include "level/IceCandyLevelLayer.h"

#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "board/ObjectHelper.h"
#include "level/Customer.h"
#include "level/IceCandy.h"
#include "level/LevelUi.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/formats/TMXObjectGroup.h"
#include "platform/engine/scene/Layer.h"

#include <cmath>

using namespace engine;

// Fills _candies from the map, then lays the goal widgets. The list holds plain pointers while the
// hide layer owns the candies as children, so a candy that leaves the layer must leave the list in
// the same step, as onCollect does.
void IceCandyLevelLayer::initLevelMode(BaseLevelInfo* level) {
    BaseGameLayer::initLevelMode(level);
    LevelUi::setVisible(_hud, "ImgBossHp", false);

    TMXObjectGroup* hides = _board ? _board->getObjectGroup("hide") : nullptr;
    Layer* hideLayer = _board ? _board->getHideLayer() : nullptr;
    if (hides && hideLayer) {
        for (const Value& object : hides->getObjects()) {
            if (object.getType() != Value::Type::MAP) continue;
            IceCandy* candy = IceCandy::create(object.asValueMap(), _board);
            if (!candy) continue; // its picture cannot be loaded
            _candies.push_back(candy);
            hideLayer->addChild(candy);
        }
    }

    // Both lists stay empty when the level has no task target, and the widgets are still laid from
    // them.
    std::vector<std::string> names;
    std::vector<int> counts;
    if (TaskTarget* target = level->getTaskTarget()) {
        names = target->getTargetTypes();
        counts = target->getTargetCounts();
    }
    layGoalCustomers(level, names, counts);
}

// Works one break at a time: each pass lets the base class count one item, then removes at most
// one ice cell. A null tile or one that is not "surface_01" gets only the base handling.
void IceCandyLevelLayer::onCollect(GameTile* tile, int count) {
    for (int k = 0; k < count; ++k) {
        BaseGameLayer::onCollect(tile, 1);
        if (!tile || tile->getType().rfind("surface_01", 0) != 0) continue;
        // The centre of the tile's cell, in the cell units of the ice rectangles.
        const Vec2 p = tile->getPos() + Vec2(0.5f, 0.5f);
        for (auto it = _candies.begin(); it != _candies.end(); ++it) {
            IceCandy* candy = *it;
            Node* parent = candy->getParent();
            // Position, picture and score are read before removeIceRect, because a freed candy has
            // no parent left to convert its position with.
            const Vec2 world = parent ? parent->convertToWorldSpace(candy->getPosition()) : candy->getPosition();
            const std::string picture = candy->getPicture();
            const int score = candy->getCrashSocre();
            const int answer = candy->removeIceRect(p);
            // This candy has no ice at that point, so the next one is asked.
            if (answer < 0) continue;
            if (answer == 1) {
                // Only the first eight widgets are considered, and the first with a count left
                // takes the candy. If none wants it, the candy still scores and leaves the list.
                for (size_t c = 0; c < _customers.size() && c < 8; ++c) {
                    if (_customers[c]->getCounts() > 0) {
                        _customers[c]->removeOneIce(picture, world, world);
                        break;
                    }
                }
                setScore(_score + score);
                // The erase invalidates the iterator; the break just below ends the loop before it
                // is used again.
                _candies.erase(it);
            }
            break;
        }
    }
}

// The win is tested on every update until _winFlag becomes 1. With no goal widgets the count test
// passes at once.
void IceCandyLevelLayer::onUpdate() {
    BaseGameLayer::onUpdate();
    if (_winFlag == 1) return;
    for (Customer* c : _customers)
        if (c->getCounts() > 0) return;
    // A refusal leaves _winFlag unchanged, so the next update asks again.
    if (!setWillWin()) return;
    _winFlag = 1;
    showPassAnimation();
}

// Finds the candy on the conveyor by distance, not equality: anything nearer than half a cell
// matches, which tolerates fractional positions.
void IceCandyLevelLayer::onConvey(GameConveyor* conveyor, const Vec2& cell, bool jump) {
    if (!conveyor || !_board) return;
    IceCandy* candy = nullptr;
    for (IceCandy* c : _candies) {
        if (std::hypot(c->getX() - conveyor->getPos().x, c->getY() - conveyor->getPos().y) < 0.5f) {
            candy = c;
            break;
        }
    }
    if (!candy || !candy->isMovable()) return;
    FiniteTimeAction* move = nullptr;
    if (jump) {
        auto* in = dynamic_cast<GameConveyor*>(_board->getGameTileOf("conveyor", cell));
        // A jump uses the exit offset of this conveyor and the entry offset of the one at the
        // target cell, or a zero offset when no conveyor is there. Both kinds of ride take 0.15
        // seconds.
        move = _board->getConveyAction(candy, cell, conveyor->getOffsetOut(), in ? in->getOffsetIn() : Vec2(), 0.15f);
    } else {
        move = MoveTo::create(0.15f, _board->spritePositionAt(cell, candy->getAnchorPoint()));
    }
    candy->onConvey(move, cell);
}
