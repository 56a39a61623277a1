// Snake mode: the snake's hit-point bar and the coconut that ends the level.
#include "level/SnakeLevelLayer.h"

#include "board/GameManage.h"
#include "board/Snake.h"
#include "level/LevelUi.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"

using namespace engine;

namespace {

std::string percentText(int p) { return std::to_string(p) + "%"; }

} // namespace

void SnakeLevelLayer::initLevelMode(BaseLevelInfo* level) {
    OrderLevelLayer::initLevelMode(level);
    Node* frame = LevelUi::find<Node>(_hud, "ImgBossHp");
    if (frame) frame->setVisible(false);
    _hpBar = LevelUi::find<ui::LoadingBar>(frame, "ProgressBar_blood");
    _hpText = LevelUi::find<ui::TextBMFont>(frame, "BitmapLabel_blood");
    if (_hpBar) _hpBar->setPercent(100);
    if (_hpText) _hpText->setString("100%");
}

void SnakeLevelLayer::customerEnter() {
    // The bar fills up from 0 to 100 %, 1 % every 0.01 s; no banner in snake levels.
    fillHpBar(_hpBar, _hpText, 0.01f, "snakefill");
}

void SnakeLevelLayer::onCrash(int reason, GameTile* tile) {
    BaseGameLayer::onCrash(reason, tile);
    if (!_board || _board->getSnakes().empty() || !_board->getSnakes().front()) return;
    const Snake* snake = _board->getSnakes().front();
    if (snake->getMaxHp() <= 0) return;
    const double v = static_cast<double>(snake->getHp()) / snake->getMaxHp() * 100;
    if (_hpText) _hpText->setString(percentText(static_cast<int>(v)));
    if (_hpBar) _hpBar->setPercent(static_cast<float>(v));
}

void SnakeLevelLayer::onCollect(GameTile* tile, int count) {
    OrderLevelLayer::onCollect(tile, count);
    // A coconut ends the level, but never once the win was decided.
    if (tile && tile->getTileType().secondeValue() == "30" && _levelState <= 0) showGameFailedLayer();
}
