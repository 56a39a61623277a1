// Mud mode: the backdrops, the goal widget counting the mud's hits and the win.
#include "level/MudLevelLayer.h"

#include "board/GameManage.h"
#include "board/GameSurface.h"
#include "level/Customer.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"

using namespace engine;

namespace {

// Runs a level whose goal is to wear down the tiles whose type begins with "surface_02". Their hit
// points are summed once, when the goal widget is made, and each later crash on such a tile takes
// one off the widget. From then on the widget's count, not the board, decides the win. Until the
// widget exists, crashes change no count and the value left is 0.
void addBackdrop(Node* parent, const char* file, const Vec2& at, bool centreVertically, int z, int tag = -1) {
    Sprite* s = Sprite::create(file);
    if (!s) return;
    Vec2 p = at;
    // Replaces the y passed in: a picture 1000 high gets y = 460, which with a centred anchor puts
    // its lower edge 40 below the screen.
    if (centreVertically) p.y = s->getContentSize().height / 2 - 40;
    s->setPosition(p);
    parent->addChild(s, z);
    if (tag >= 0) s->setTag(tag);
}

} // namespace

void MudLevelLayer::initLevelMode(BaseLevelInfo*) {
    const Size win = Director::getInstance()->getWinSize();
    addBackdrop(this, "images/game/kpd_bj_czbj01.png", Vec2(win.width / 2, 0), true, -10);
    if (Sprite* top = Sprite::create("ui/gq/kpd_bj_jsbj04.png")) {
        top->setPosition(win.width / 2, win.height - top->getContentSize().height / 2);
        addChild(top, -50);
    }
    addBackdrop(this, "ui/gq/kpd_dk_zz04.png", Vec2(win.width / 2, 806), false, 17, 44);
    addBackdrop(this, "ui/gq/kpd_zs_myl.png", Vec2(600, 856), false, 17);
    addBackdrop(this, "ui/gq/kpd_zs_xz.png", Vec2(48, 830), false, 17);
}

int MudLevelLayer::mudHitPoints(GameManage* board) {
    int total = 0;
    const TileList* surfaces = board ? board->getGameTileList("surface") : nullptr;
    if (!surfaces) return 0;
    for (const auto& entry : *surfaces) {
        auto* mud = dynamic_cast<GameSurface*>(entry.second);
        // rfind from position 0 is a prefix test, so longer types starting with "surface_02" count
        // too. Tiles with 2, 1 and 1 hit points give 4.
        if (mud && mud->getType().rfind("surface_02", 0) == 0) total += mud->getHp();
    }
    return total;
}

void MudLevelLayer::customerEnter() {
    // The widget has no picture of its own: counts arrive without a flight.
    _goal = Customer::create(_level, "");
    if (!_goal) return;
    _goal->setCounts(mudHitPoints(_board));
    _goal->setPosition(Director::getInstance()->getWinSize().width + 100, 890);
    addChild(_goal, -15);
}

void MudLevelLayer::onCrash(int reason, GameTile* tile) {
    BaseGameLayer::onCrash(reason, tile);
    if (!tile || !_goal || tile->getType().rfind("surface_02", 0) != 0) return;
    _goal->removeEle(_board->convertToLayerPos(tile->getPos()), 1, "");
    // The count is read after removeEle has lowered it. Later crashes at 0 get here again, and
    // setWillWin's answer decides whether the animation is scheduled.
    if (_goal->getCounts() <= 0 && setWillWin())
        scheduleOnce([this](float) { showPassAnimation(); }, 1.1f, "showPassAnimation");
}

int MudLevelLayer::getLeftValue() { return _goal ? _goal->getCounts() : 0; }
