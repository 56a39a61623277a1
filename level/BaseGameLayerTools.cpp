// The level screen's boosters: the button press (debounce, statistics, the quick shop when the
// player can't pay), starting a booster, the target pick under the booster mask, the payment
// and the effects of the hammer, the bomb and the rainbow.
#include "level/BaseGameLayer.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/GameConfig.h"
#include "foundation/SoundPlayer.h"
#include "level/ToolMaskLayer.h"
#include "level/ftue/FTUEManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "services/game/EventDataU.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int kMaskTag = 999;
constexpr int64_t kPressGapMs = 400;

// The statistics label of a booster button, null for an id that has none.
const char* pressLabel(int id) {
    switch (id) {
    case 0: return "bomb";
    case 2: return "rainbow";
    case 4: return "hammer";
    case 6: return "add5";
    case 7: return "refresh";
    default: return nullptr;
    }
}

// The coin cost of a booster's order, -1 when there is no order.
int orderCost(int id) {
    const unsigned order = pressLabel(id) ? static_cast<unsigned>(id) : 255u;
    const OrderInfo* info = GameConfig::sharedConfig()->getOrderInfoByIndex(order);
    return info ? info->cost : -1;
}

void later(Node* node, float delay, const std::function<void()>& f) {
    node->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(f), nullptr));
}

// Holds a reference across an effect's delays (copied into the delayed callbacks).
template <typename T>
class Held {
public:
    explicit Held(T* object = nullptr) : _object(object) {
        if (_object) _object->retain();
    }
    Held(const Held& o) : Held(o._object) {}
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (_object) _object->release();
    }
    T* get() const { return _object; }

private:
    T* _object;
};

// A piece held across delays; `alive` says whether it still stands on its cell.
class HeldPiece {
public:
    HeldPiece(GameManage* board, GameObject* piece) : _board(board), _piece(piece) {}
    GameObject* alive() const {
        GameObject* p = _piece.get();
        return p && _board && _board->getObjectOf(p->getPos()) == p ? p : nullptr;
    }

private:
    GameManage* _board;
    Held<GameObject> _piece;
};

} // namespace

bool BaseGameLayer::canPayTool(int id) const {
    auto brought = _preTools.find(id);
    if (brought != _preTools.end() && brought->second > 0) return true;
    if (CUserInfo::getToolNum(id) > 0) return true;
    const int cost = orderCost(id);
    return cost >= 0 && CUserInfo::sharedUserInfo()->getCoins() >= static_cast<unsigned>(cost);
}

void BaseGameLayer::payTool(int id) {
    auto brought = _preTools.find(id);
    if (brought != _preTools.end() && brought->second > 0) {
        --brought->second;
        return;
    }
    CUserInfo::sharedUserInfo()->useToolOfCost(id);
}

void BaseGameLayer::onClicked(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (_levelState != 0 || _touchFlag != 0 || !button) return;
    // The monotonic clock: a wall clock set back would block the buttons.
    const int64_t now = Clock::monotonicMillis();
    if (_lastToolClick != INT64_MIN && now - _lastToolClick <= kPressGapMs) return;
    _lastToolClick = now;

    const int id = button->getTag();
    if (const char* label = pressLabel(id)) EventDataU::onEvent("tap_game", label);
    // Nothing brought, nothing stored and too few coins (or no order): the quick shop.
    if (!canPayTool(id)) {
        MainLayer::addGiftByCtrlFlag(2, this, 0, 0);
        return;
    }
    useTool(id);
}

void BaseGameLayer::useTool(int id) {
    if (_board) _board->touchOutSide();
    FTUEManager* ftue = FTUEManager::getInstance();
    if (ftue->isDoingFTUE()) {
        ftue->finishFTUE(false);
        _toolTutorial = 0;
    }
    switch (id) {
    case 0:
    case 2:
    case 4: {
        // One mask at a time: a mask still up leaves (clearing the choice) before the new one.
        removeChildByTag(kMaskTag);
        Node* button = _toolContainer ? _toolContainer->getChildByTag(id) : nullptr;
        if (ToolMaskLayer* mask = ToolMaskLayer::create(id, button)) {
            _selectedTool = id;
            mask->setOnExitCallback([this] { _selectedTool = -1; });
            addChild(mask, kMaskTag, kMaskTag);
        }
        break;
    }
    case 7:
        if (!_board) break;
        _board->touchChess();
        // Nothing happens, and nothing is paid, while the board is busy.
        if (_board->isLock()) break;
        if (_freeRefreshes < 1) {
            payTool(7);
            EventDataU::onEventUseTool(levelNumber(), 7);
        } else {
            --_freeRefreshes;
        }
        resetChess(false);
        ++_toolsUsed;
        break;
    case 6:
        addStepGoonGame(5);
        payTool(6);
        ++_toolsUsed;
        audio_use_tool(6);
        break;
    default: break;
    }
    updateToolNums(id);
}

bool BaseGameLayer::useToolEffect(const Vec2& point) {
    if (!_board) return false;
    GameObject* piece = _board->getObjectByPosition(_board->convertToChessPos(point));
    if (!piece) return false;
    if (!piece->isCrashRuleEnable() && !piece->isCrashCollisionEnable()) return false;
    const std::string name = piece->getType();
    if (name.compare(0, 8, "fruit_11") == 0) return false;

    const int id = _selectedTool;
    if (id < 0) return false;
    const TileType& type = piece->getTileType();
    if (id == 2 && (type.firstValue() != "fruit" || (type.secondeValue() == "11" && type.thirdValue() == "01")))
        return false;

    FTUEManager* ftue = FTUEManager::getInstance();
    const bool free = ftue->isDoingFTUE() && _toolTutorial > 0;
    // The payment is checked again at the target: nothing plays unpaid.
    if (!free && !canPayTool(id)) {
        log("booster %d can no longer be paid: the choice is dropped", id);
        removeChildByTag(kMaskTag);
        MainLayer::addGiftByCtrlFlag(2, this, 0, 0);
        return false;
    }

    const Vec2 target = convertTileToLayerPos(piece->getPos());
    _board->touchChess();
    HeldPiece held(_board, piece);
    switch (id) {
    case 4:
        lockBoard();
        flyToolIcon(id, 0.9f, target, [this, held, target](Node* icon) {
            hammerEffect(held.alive(), target, icon);
        });
        break;
    case 2:
        lockBoard();
        flyToolIcon(id, 0.8f, target, [this, held, target](Node* icon) {
            later(this, 0.2f, [this, held, target, icon] { rainbowEffect(held.alive(), target, icon); });
        });
        break;
    case 0:
        lockBoard();
        flyToolIcon(id, 0.8f, target, [this, held, target](Node* icon) {
            later(this, 0.2f, [this, held, target, icon] { bombEffect(held.alive(), target, icon); });
        });
        break;
    default: break;
    }

    if (free) {
        ftue->finishFTUE(false);
        _toolTutorial = 0;
    } else {
        payTool(id);
        EventDataU::onEventUseTool(levelNumber(), id);
    }
    updateToolNums(id);
    removeChildByTag(kMaskTag);
    ++_toolsUsed;
    return true;
}

void BaseGameLayer::flyToolIcon(int id, float scale, const Vec2& target, const std::function<void(Node*)>& arrived) {
    // The icon starts at its own button (the screen's coordinates are the world's).
    Vec2 from = target;
    if (Node* button = _toolContainer ? _toolContainer->getChildByTag(id) : nullptr) {
        if (Node* parent = button->getParent()) from = parent->convertToWorldSpace(button->getPosition());
    }
    CfgToolInfo* row = CSingleton<ConfigTool>::getInstance()->getToolInfoById(id);
    Node* icon = row ? Sprite::create(row->getPath()) : nullptr;
    // Without its picture the effect still plays: an empty node carries the flight.
    if (!icon) icon = Node::create();
    icon->setScale(scale);
    icon->setPosition(from);
    addChild(icon, 18);
    const float distance = from.distance(target);
    icon->runAction(Sequence::create(MoveTo::create(distance / 900.0f, target),
                                     CallFunc::create([icon, arrived] { arrived(icon); }), nullptr));
}

void BaseGameLayer::hammerEffect(GameObject* piece, const Vec2& target, Node* icon) {
    if (Node* hammer = playSkeletonOnce(this, "armatureSpin/chuiz/chuiz", "chuizi", 20, 30, target + Vec2(12, 16)))
        hammer->setScale(1.2f);
    icon->setVisible(false);
    HeldPiece held(_board, piece);
    later(this, 0.4f, [this, held, icon] {
        audio_use_tool(4);
        if (GameObject* p = held.alive()) _board->crashObject(p, 0.2f, 3, "", "");
        // Always the booster's own unlock, also for a hammer piece: that piece's own effect
        // locks and unlocks in pairs, so the booster's lock would otherwise stay.
        scheduleOnce([this](float) { unlockBoard(); }, 0.2f, "useTool");
        icon->removeFromParent();
    });
}

void BaseGameLayer::bombEffect(GameObject* piece, const Vec2& target, Node* icon) {
    if (piece) {
        const Vec2 centre = piece->getPos();
        std::vector<GameObject*> hit;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const Vec2 cell(centre.x + dx, centre.y + dy);
                if (!_board->isValidPos(cell)) continue;
                if (GameObject* p = _board->getObjectOf(cell)) hit.push_back(p);
            }
        }
        const TileType& type = piece->getTileType();
        addCreashEffect(target, 10, type.isFruit() ? type.number() : 0);
        for (GameObject* p : hit) _board->crashObject(p, 0.2f, 3, "", "");
    }
    scheduleOnce([this](float) { unlockBoard(); }, 0.2f, "useTool_zadan");
    audio_use_tool(0);
    icon->removeFromParent();
}

void BaseGameLayer::rainbowEffect(GameObject* piece, const Vec2& target, Node* icon) {
    audio_use_tool(2);
    const Held<Node> centreAnimation(playSkeletonOnce(this, "armatureSpin/tsx_Export/tsx", "tsx", 10, 18, target));
    icon->removeFromParent();
    if (!piece) {
        scheduleOnce([this](float) { unlockBoard(); }, 0.75f, "useTool");
        return;
    }
    const TileType type = piece->getTileType();
    for (GameObject* p : _board->getObjectsOfType(type)) {
        const Vec2 to = convertTileToLayerPos(p->getPos());
        const float distance = target.distance(to);
        if (distance < 1) continue;
        Sprite* beam = Sprite::create("armatureSpin/tsx_Export/xian.png");
        if (!beam) continue;
        beam->setAnchorPoint(Vec2(0, 0.5f));
        beam->setPosition(target);
        beam->setRotation(-std::atan2(to.y - target.y, to.x - target.x) * 57.29578f);
        beam->setScale(0, 1);
        const float width = beam->getContentSize().width;
        beam->runAction(Sequence::create(ScaleTo::create(0.23f, width > 0 ? distance / width : 1.0f, 1.0f),
                                         CallFunc::create([beam, to] {
                                             beam->setAnchorPoint(Vec2(1, 0.5f));
                                             beam->setPosition(to);
                                         }),
                                         ScaleTo::create(0.2f, 0.0f, 1.0f), RemoveSelf::create(), nullptr));
        addChild(beam, 18);
    }
    // The pieces of the colour are looked up again: the beams took their time.
    scheduleOnce(
        [this, type, target, centreAnimation](float) {
            for (GameObject* p : _board->getObjectsOfType(type)) {
                const Vec2 at = convertTileToLayerPos(p->getPos());
                const Held<Node> animation(at.distance(target) < 1
                                               ? centreAnimation.get()
                                               : playSkeletonOnce(this, "armatureSpin/tsx_Export/tsx", "tsx", 0, 16, at));
                HeldPiece held(_board, p);
                later(this, 0.5f, [this, held, animation] {
                    if (GameObject* alive = held.alive()) _board->crashObject(alive, 0.2f, 3, "", "");
                    if (!animation.get()) return;
                    later(this, 0.15f, [animation] { animation.get()->removeFromParent(); });
                });
            }
            scheduleOnce([this](float) { unlockBoard(); }, 0.75f, "useTool");
        },
        0.3f, "mofabang");
}
