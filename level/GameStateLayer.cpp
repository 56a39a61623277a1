// The end-of-level and pause popups' base and factory.
#include "level/GameStateLayer.h"

#include "foundation/UITips.h"
#include "platform/engine/ui/Layout.h"
#include "level/BaseGameLayer.h"
#include "level/GameFailedLayer.h"
#include "level/GamePauseLayer.h"
#include "level/GameWinLayer.h"
#include "level/OutMovesLayer.h"

#include <cstdio>

GameStateLayer* GameStateLayer::create(BaseGameLayer* level, int type) {
    if (!level) return nullptr;
    GameStateLayer* popup = nullptr;
    switch (type) {
    case TYPE_OUT_OF_MOVES:
        if (level->getLevelInfo() && level->getLevelInfo()->getLevelModeType() == LEVEL_MODE_BOSS)
            popup = new OutMovesBossLayer();
        else
            popup = new OutMovesLayer();
        break;
    case TYPE_WON: popup = new GameWinLayer(); break;
    case TYPE_FAILED: popup = new GameFailedLayer(); break;
    case TYPE_PAUSE: popup = new GamePauseLayer(); break;
    default: return nullptr;
    }
    return engine::created(popup, popup->init(level, type));
}

GameStateLayer::~GameStateLayer() { *_alive = false; }

bool GameStateLayer::init(BaseGameLayer* level, int type) {
    if (!UIBaseLayer::init()) return false;
    _level = level;
    _type = type;
    return true;
}

bool GameStateLayer::loadRoot(const char* path) {
    _root = UITips::loadCsbFile(path);
    if (!_root) return false;
    addChild(_root);
    return true;
}

void GameStateLayer::onEnter() {
    UIBaseLayer::onEnter();
    if (_root) UITips::widgetRunOpenAction(_root);
}

void GameStateLayer::onClickClose(engine::Ref* sender) {
    if ((_type == TYPE_WON || _type == TYPE_FAILED) && _level)
        _level->backToMain(sender);
    else
        removeFromParent();
}

std::function<void()> GameStateLayer::whileAlive(std::function<void()> f) const {
    std::weak_ptr<bool> alive = _alive;
    return [alive, f] {
        if (auto a = alive.lock(); a && *a) f();
    };
}

int GameStateLayer::levelNumber() const { return _level ? _level->levelNumber() : 0; }

std::string GameStateLayer::levelEvent() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%d", levelNumber());
    return buf;
}
