// The level screen: its factory by mode, set-up, lifecycle, input, HUD and messages.
#include "level/BaseGameLayer.h"
#include "level/TouchBinding.h"

#include "board/FallParam.h"
#include "board/GameManage.h"
#include "board/ObjectHelper.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigTool.h"
#include "foundation/GameConfig.h"
#include "foundation/SoundPlayer.h"
#include "foundation/UITips.h"
#include "level/AnimalCat.h"
#include "level/Customer.h"
#include "level/EffectBumper.h"
#include "level/GameStateLayer.h"
#include "level/GameTargetTip.h"
#include "level/LevelScore.h"
#include "level/ftue/FTLayer.h"
#include "level/ftue/FTUEManager.h"
#include "level/ftue/FTUIManager.h"
#include "level/LevelUi.h"
#include "level/BossLevelLayer.h"
#include "level/ChestnutLevelLayer.h"
#include "level/IceCandyLevelLayer.h"
#include "level/MudLevelLayer.h"
#include "level/OrderLevelLayer.h"
#include "level/SnakeLevelLayer.h"
#include "foundation/SkeletonAnimationEx.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteBatchNode.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/tj/DataTJManager.h"

#include <cstdio>

using namespace engine;

namespace {

// Builds a level's screen and connects the player, the board and the HUD. The factory picks the
// screen for the mode, and init sets up the HUD, board, effect layer, boosters and goal tip in
// that order, since later steps use the earlier ones. Input then waits on _touchFlag: init sets it
// to -2, and the goal tip leaving the stage starts the timers that bring it to 0. From there
// touches are converted to board positions and passed to the board, which update advances every
// frame.
constexpr float kBoardScale = 7.0f / 9.0f;
constexpr int kTipTag = 1000;
constexpr int kPraiseTag = 8899;

// The booster buttons of the tool container, in set-up order.
const std::pair<const char*, int> kToolButtons[] = {
    {"Button_tool_refresh", 7}, {"Button_tool_hammer", 4}, {"Button_tool_rainbow", 2},
    {"Button_tool_bomb", 0},    {"Button_tool_add5", 6},
};

// Levels whose tutorial starts when the goal tip closes (step level x 100 + 200001).
const int kTutorialLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 20, 22, 23, 27, 30, 32, 34, 41, 49};

// The result is cut at 31 characters, which the short labels and node names built here stay under.
// The format must take exactly one int.
std::string format(const char* fmt, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

} // namespace

// Gives null without a level or when init fails. A mode with no case of its own gets the plain
// BaseGameLayer.
BaseGameLayer* BaseGameLayer::create(BaseLevelInfo* level, std::map<int, int> tools, TaskTarget* target) {
    if (!level) return nullptr;
    BaseGameLayer* screen = nullptr;
    switch (level->getLevelModeType()) {
    case LEVEL_MODE_ORDER: screen = new OrderLevelLayer(); break;
    case LEVEL_MODE_MUD: screen = new MudLevelLayer(); break;
    case LEVEL_MODE_ICE_CANDY: screen = new IceCandyLevelLayer(); break;
    case LEVEL_MODE_CHESTNUT: screen = new ChestnutLevelLayer(); break;
    case LEVEL_MODE_BOSS: screen = new BossLevelLayer(); break;
    case LEVEL_MODE_SNAKE: screen = new SnakeLevelLayer(); break;
    default: screen = new BaseGameLayer(); break;
    }
    // A screen that failed is not in the autorelease pool yet, so it is deleted directly. A
    // finished one is autoreleased, so the caller has to add it to a scene or retain it.
    if (!screen->init(level, std::move(tools), target)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

BaseGameLayer* BaseGameLayer::create(BaseLevelInfo* level, TaskTarget* target) { return create(level, {}, target); }

BaseGameLayer::BaseGameLayer() {
    // Both queues call back into this screen through a raw pointer, and the destructor releases
    // the screen's hold on them.
    _effectQueue = new EffectBumper([this](std::string n, Vec2 p, float v) { showEffect(n, p, v); });
    _normalEffectQueue = new EffectBumper([this](std::string n, Vec2 p, float v) { showEffectNormal(n, p, v); });
}

BaseGameLayer::~BaseGameLayer() {
    // settimescale changes the director's shared scheduler, so a slowed or sped-up level would
    // otherwise pass its speed on to the next scene.
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    safeRelease(_effectQueue);
    safeRelease(_normalEffectQueue);
    TouchBinding::stop(_touchListener);
}

// Gives 0 while no level is set, which matches no entry of kTutorialLevels.
int BaseGameLayer::levelNumber() const { return _level ? _level->getNum() : 0; }

bool BaseGameLayer::init(BaseLevelInfo* level, std::map<int, int> tools, TaskTarget* target) {
    if (!Layer::init() || !level) return false;

    // HUD.
    _hud = UITips::loadCsbFile("ui/Game.csb");
    if (_hud) {
        _hud->setTouchEnabled(false);
        if (Node* text = LevelUi::find<Node>(LevelUi::find<Node>(_hud, "Button_ad"), "Label_16")) {
            LevelUi::setText(text, format("%d", level->getNum()));
            text->setVisible(true);
        }
        addChild(_hud, 17);
    }

    _level = level;
    _target = target;
    _combinedCells.clear();
    _steps = level->getStep();
    const std::vector<LeverItemInfo>& list = *CLeversInfo::sharedLeversList();
    // Level numbers count from 1, so the last valid one equals the list's size: with 100 levels,
    // 100 is kept and 101 becomes 0. Testing for >= 1 first keeps a negative number from turning
    // huge in the cast.
    _progressNumber = level->getNum() >= 1 && static_cast<size_t>(level->getNum()) <= list.size() ? level->getNum() : 0;
    _ranksUsable = LevelScore::checkRanks(level->getRank(), level->getNum());

    // The board.
    std::vector<std::string> fallTypes;
    for (const std::string& word : level->getFallCube()) fallTypes.push_back(ObjectHelper::objectTypeOfName(word));
    _board = GameManage::create();
    // The board joins the screen only after its own init succeeds. On failure the pointer is
    // dropped and create deletes the half-built screen.
    if (!_board || !_board->init(level->getMapPath(), fallTypes)) {
        _board = nullptr;
        return false;
    }
    addChild(_board, 15);
    // The board calls back to the screen through these two hooks when it generates pieces. The
    // second one unpacks the board's FallParam into separate arguments.
    _board->setGenarateFunction([this] { return onCreateObject(); });
    _board->setGenarateFunctionEx([this](FallParam& p) {
        return onCreateObjectEx(p.pos, p.fallType, p.fallCube, p.fallProb, p.fallNum, p.chestnutArray);
    });
    _board->setScale(kBoardScale);
    const Size cells = _board->getLayerSize();
    const Size tile = _board->getTileSize();
    // Width and height are measured after scaling, because the centring below works in screen
    // units.
    const float w = cells.width * tile.width * kBoardScale;
    const float h = cells.height * tile.height * kBoardScale;
    // Centres the board across a width of 640 and within the band from y = 182 to 837. For
    // example, 9 by 9 cells with tiles of 90 would measure 630 each way and be placed at x = 5, y
    // = 194.5.
    _board->setPosition((640 - w) / 2, 182 + (655 - h) / 2);
    _board->setCrashDelegate(this);

    // The effect layer, visible only between y = 90 and y = 840.
    const Size win = Director::getInstance()->getWinSize();
    // The stencil covers the strips to be hidden, below and above the band. Inverting the clip is
    // what shows the middle; without it, effects would appear only in the strips.
    DrawNode* stencil = DrawNode::create();
    const Vec2 low[] = {{0, 0}, {win.width, 0}, {win.width, 90}, {0, 90}};
    const Vec2 high[] = {{0, 840}, {win.width, 840}, {win.width, win.height}, {0, win.height}};
    stencil->drawSolidPoly(low, 4, Color4F(1, 1, 1, 1));
    stencil->drawSolidPoly(high, 4, Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    addChild(clip, 16);
    _effectLayer = Layer::create();
    clip->addChild(_effectLayer, 16);

    LevelUi::onClick(_hud, "Button_pause", [this](Ref* s) { clickedPause(s); });
    _movesLabel = LevelUi::find<ui::TextAtlas>(_hud, "BitmapLabel_moves");
    LevelUi::setText(_movesLabel, format("%d", _steps));
    _scoreLabel = LevelUi::find<ui::TextAtlas>(_hud, "Label_score");
    LevelUi::setText(_scoreLabel, "0");
    _scoreBar = LevelUi::find<ui::Widget>(_hud, "ImgScoreBar");
    if (_scoreBar) _scoreBar->setRotation(500);
    for (int i = 1; i <= 3; ++i) {
        if (auto* star = LevelUi::find<ui::ImageView>(_hud, format("Image_star%d", i))) {
            star->setTag(5050 + i);
            star->loadTexture("ui/game/game_xxan.png");
        }
    }

    _toolContainer = LevelUi::find<ui::Layout>(_hud, "Tool_Container");
    for (const auto& [name, id] : kToolButtons) {
        auto* button = LevelUi::find<ui::Button>(_toolContainer, name);
        CfgToolInfo* row = CSingleton<ConfigTool>::getInstance()->getToolInfoById(id);
        // A booster is left unwired when the HUD lacks its button or the tool table lacks its row.
        if (!button || !row) continue;
        button->addClickEventListener([this](Ref* s) { onClicked(s); });
        // The tag is the booster's id, and updateToolNums finds the button by it, so it has to be
        // set before the call at the end of this loop.
        button->setTag(row->getId());
        if (Node* cost = LevelUi::find<Node>(button, "img_cost")) {
            cost->setVisible(true);
            LevelUi::setText(cost, "AtlasLabelCost", format("%d", row->getDiamond()));
        }
        LevelUi::setVisible(button, "AtlasLabel_sl", false);
        updateToolNums(row->getId());
    }

    _pendingSteps = 0;
    initLevelMode(level);
    // The border is placed from the board's position, scale and z-order, so it can only be built
    // once those are set.
    initBorder();

    if (level->getLevelModeType() == LEVEL_MODE_BOSS)
        audio_play_boss_game();
    else
        audio_play_bg_game();

    // The goal tip; play starts when it leaves the stage.
    GameTargetTip* tip = GameTargetTip::create(level->getLevelModeType(), _steps);
    if (tip) {
        addChild(tip, 500, kTipTag);
        tip->setOnExitCallback([this] { onTipClosed(); });
    }

    // The boosters brought along are stored only now, after the buttons were first filled from the
    // stored counts. Their buttons are therefore refreshed again below. The parameter has been
    // moved from and must not be read after this.
    _preTools = std::move(tools);
    for (const auto& entry : _preTools) updateToolNums(entry.first);
    // Any value but 0 makes onTouchBegan refuse touches, so the board stays closed while the goal
    // tip is up.
    _touchFlag = -2;

    // With boosters brought along, the goal tip stays hidden for the first 1.3 seconds.
    if (!_preTools.empty() && tip) {
        tip->setVisible(false);
        scheduleOnce(
            [this](float) {
                // The tip is looked up again by tag instead of being captured, so nothing happens
                // if it is gone by then.
                if (Node* t = getChildByTag(kTipTag)) t->setVisible(true);
            },
            1.3f, "temptool");
    }

    // Booster tutorials: only the rule of this level is tried.
    switch (level->getNum()) {
    case 8:
        // The id follows the same formula as startLevelTutorial: 8 x 100 + 200001 = 200801. The
        // cases below are built the same way.
        if (FTUEManager::getInstance()->willDoAnyFTUE(200801)) {
            _toolTutorial = 1;
            updateToolNums(4);
        }
        break;
    case 14:
        if (FTUEManager::getInstance()->willDoAnyFTUE(201401)) {
            _toolTutorial = 1;
            updateToolNums(0);
        }
        break;
    case 17:
        if (FTUEManager::getInstance()->willDoAnyFTUE(201701)) {
            ++_freeRefreshes;
            updateToolNums(7);
        }
        break;
    case 23:
        if (FTUEManager::getInstance()->willDoAnyFTUE(202301)) {
            _toolTutorial = 1;
            updateToolNums(2);
        }
        break;
    default: break;
    }

    // From here on the scheduler calls update each frame, which is what moves the board forward.
    scheduleUpdate();
    return true;
}

// Sets the scene behind the board: backdrops, cat and shadow. All of it has a negative z-order, so
// it is drawn behind the board at 15 and the HUD at 17. A backdrop whose image does not load is
// left out.
void BaseGameLayer::initLevelMode(BaseLevelInfo* level) {
    auto addBackdrop = [this](const char* file, float x, float y, int z) {
        if (Sprite* s = Sprite::create(file)) {
            s->setPosition(x, y);
            addChild(s, z);
        }
    };
    addBackdrop("ui/game/game_zz1.png", 320, 522, -45);
    addBackdrop("ui/game/game_bg2.png", 320, 435, -50);
    addBackdrop("ui/game/game_bg.png", 320, 1000, -50);

    AnimalCat* cat = AnimalCat::create(level, this);
    // Without a cat there is no shadow either, and _cat keeps its earlier value.
    if (!cat) return;
    const Size win = Director::getInstance()->getWinSize();
    cat->setAnchorPoint(Vec2(0.5f, 0.5f));
    cat->setPosition(win.width / 2, win.height - 225);
    addChild(cat, -49);
    cat->setVisible(true);
    _cat = cat;
    Node* shadow = SkeletonAnimationEx::getInstance()->create("armatureSpin/cat/Man_Export/shadow.json",
                                               "armatureSpin/cat/Man_Export/shadow.atlas", 1);
    if (shadow) {
        shadow->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The shadow is a sibling of the cat, placed once from the cat's position. The cat must be
        // positioned first, and moving it later does not take the shadow along.
        shadow->setPosition(cat->getPosition() + Vec2(-12, -110));
        addChild(shadow, -45);
        cat->setShadow(dynamic_cast<skeleton::SkeletonAnimation*>(shadow));
    }
    // Started after setShadow so that both skeletons begin together; a shadow attached later would
    // stay still until the next animation.
    cat->setAnimation(AnimalCat::stand1, true);
}

// Outlines the conveyor tiles: every side of a tile without a conveyor neighbour gets one edge
// sprite. Two tiles side by side get two top edges, two bottom edges, one left and one right, and
// nothing on the side they share. Boards without conveyors are left alone.
void BaseGameLayer::initBorder() {
    if (!_board || !_board->getLayer("conveyor")) return;
    const TileList* floor = _board->getGameTileList("conveyor");
    if (!floor) return;
    // A batch node draws from a single texture, so horizontal and vertical edges need one each.
    SpriteBatchNode* horizontal = SpriteBatchNode::create("images/candy/bian1.png", 29);
    SpriteBatchNode* vertical = SpriteBatchNode::create("images/candy/bian2.png", 29);
    if (!horizontal || !vertical) return;
    const int z = _board->getLocalZOrder() + 1;
    horizontal->setPosition(0, 0);
    vertical->setPosition(0, 0);
    addChild(horizontal, z);
    addChild(vertical, z);
    const float s = _board->getScale();
    const Size tile = _board->getTileSize();
    const int width = static_cast<int>(_board->getLayerSize().width);
    const int height = static_cast<int>(_board->getLayerSize().height);
    auto has = [this](int x, int y) {
        return _board->getGameTileOf("conveyor", Vec2(static_cast<float>(x), static_cast<float>(y))) != nullptr;
    };
    // Adds one edge sprite, sharing its batch's texture. Only the axis along the edge takes the
    // board's scale, so the line's thickness stays that of the image.
    auto edge = [&](SpriteBatchNode* batch, const Vec2& at, bool horizontalEdge) {
        Sprite* sprite = Sprite::createWithTexture(batch->getTexture());
        if (!sprite) return;
        sprite->setPosition(at);
        if (horizontalEdge)
            sprite->setScaleX(s);
        else
            sprite->setScaleY(s);
        batch->addChild(sprite);
    };
    for (const auto& entry : *floor) {
        const Vec2 cell = entry.second->getPos();
        const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
        // The batches belong to the screen and not to the scaled board, so the centre is in screen
        // units and the half-tile offsets below are multiplied by the scale.
        const Vec2 c = convertTileToLayerPos(cell);
        // Rows count upwards, so y + 1 is the neighbour above. Testing the board's rim first
        // avoids asking for a cell outside it.
        if (y == height - 1 || !has(x, y + 1)) edge(horizontal, c + Vec2(0, tile.height / 2 * s), true);
        if (y == 0 || !has(x, y - 1)) edge(horizontal, c + Vec2(0, -tile.height / 2 * s), true);
        if (x == 0 || !has(x - 1, y)) edge(vertical, c + Vec2(-tile.width / 2 * s, 0), false);
        if (x == width - 1 || !has(x + 1, y)) edge(vertical, c + Vec2(tile.width / 2 * s, 0), false);
    }
}

// Runs the opening in steps: 0.1 seconds after the tip leaves, the customers' entrance and the
// level's tutorial start, and 1.2 seconds later the board takes touches.
void BaseGameLayer::onTipClosed() {
    scheduleOnce(
        [this](float) {
            customerEnter();
            scheduleOnce([this](float) { _touchFlag = 0; }, 1.2f, "touchflag0");
            startLevelTutorial();
        },
        0.1f, "tipclosed");
}

// Level 5, for example, shows tutorial 5 x 100 + 200001 = 200501. A level that is not listed, such
// as 11, starts none here.
void BaseGameLayer::startLevelTutorial() {
    const int n = levelNumber();
    for (int level : kTutorialLevels) {
        if (level == n) {
            FTUEManager::getInstance()->showFTUE(level * 100 + 200001, nullptr);
            return;
        }
    }
}

void BaseGameLayer::customerEnter() {
    // The banner waits for the tutorial: the check first runs after 0.5 seconds and then every 2.2
    // seconds. The first check that finds no tutorial running opens the banner and ends the timer.
    schedule(
        [this](float) {
            if (FTUEManager::getInstance()->isDoingFTUE()) return;
            kelvo::ad::ADManager::openAd("banner");
            unschedule("showBanner");
        },
        2.2f, REPEAT_FOREVER, 0.5f, "showBanner");
}

// Gives the centre of a cell in the screen's coordinates by adding half a scaled tile to the
// cell's corner. With a tile of 90 and a scale of 7/9 that adds 35 each way. Without a board the
// result is (0, 0).
Vec2 BaseGameLayer::convertTileToLayerPos(const Vec2& cell) const {
    if (!_board) return Vec2();
    const Size tile = _board->getTileSize();
    const float s = _board->getScale();
    return _board->convertToLayerPos(cell) + Vec2(tile.width / 2 * s, tile.height / 2 * s);
}

// Joins the tile type's two values with an underscore, so "a" and "b" give "a_b". No tile gives an
// empty text.
std::string BaseGameLayer::getTileType(GameTile* tile) {
    if (!tile) return "";
    return tile->getTileType().firstValue() + "_" + tile->getTileType().secondeValue();
}

// Returning true claims the touch, and only then do its move and end events arrive. Touches are
// refused unless the level is in play (state 0) and _touchFlag is 0.
bool BaseGameLayer::onTouchBegan(Touch* touch, Event*) {
    if (_levelState != 0 || _touchFlag != 0) return false;
    if (_selectedTool < 0) {
        // Set before the touch is handed on, so a second finger is refused until the flag is 0
        // again.
        _touchFlag = -1;
        return _board ? _board->touchBegan(_board->convertToChessPos(touch->getLocation())) : true;
    }
    // A selected booster takes a touch on the board; the board itself gets none.
    if (_board && !_board->isLock()) {
        const Vec2 local = _board->convertToChessPos(touch->getLocation());
        // The converted position serves only to test that the touch is past the board's lower left
        // corner; the effect gets the touch's own location.
        if (local.x > 0 && local.y > 0) useToolEffect(touch->getLocation());
    }
    return false;
}

void BaseGameLayer::onTouchMoved(Touch* touch, Event*) {
    if (_board) _board->touchMove(_board->convertToChessPos(touch->getLocation()));
}

void BaseGameLayer::onTouchEnded(Touch* touch, Event*) {
    if (_board) _board->touchEnd(_board->convertToChessPos(touch->getLocation()));
}

void BaseGameLayer::update(float dt) {
    // The scheduler has already applied its time scale to dt, so settimescale slows or speeds up
    // the board as well.
    if (_board) _board->updateLogic(dt);
}

// Changes the speed of everything the scheduler drives but keeps the praise animation at normal
// speed by giving it the inverse: at 0.5 it gets 2, and 0.5 x 2 = 1. A scale of 0 gives it 1,
// avoiding a division by zero. Only a praise node present at the time of the call is adjusted.
void BaseGameLayer::settimescale(float scale) {
    Director::getInstance()->getScheduler()->setTimeScale(scale);
    if (auto* praise = dynamic_cast<skeleton::SkeletonAnimation*>(getChildByTag(kPraiseTag)))
        praise->setTimeScale(scale != 0 ? 1.0f / scale : 1.0f);
}

// Tells whether the player may use a piece. Outside a tutorial, or with no overlay showing, every
// piece is allowed.
bool BaseGameLayer::isObjectBeHandled(GameObject* piece) {
    if (!piece || !FTUEManager::getInstance()->isDoingFTUE()) return true;
    FTLayer* overlay = FTUIManager::getInstance()->getCurrentFTLayer();
    if (!overlay) return true;
    // The first cell of the step's touch map near the piece's cell decides.
    const std::vector<FTUIData::TouchCell>& cells = overlay->getUIData().getTouchMap();
    for (const FTUIData::TouchCell& cell : cells) {
        // Neighbouring cells are a full unit apart, so the 0.2 tolerance matches one cell at most
        // while absorbing small float differences.
        if (Vec2(cell.ix, cell.iy).distance(piece->getPos()) < 0.2f) return cell.touchEnable == 1;
    }
    // A touch map that lists cells shuts out all the others; an empty map restricts nothing. If
    // only (3, 4) is listed and enabled, a piece at (5, 4) is refused.
    return cells.empty();
}

bool BaseGameLayer::hasFTBoardCell(const Vec2& cell) {
    // The position is checked before the floor is asked about it, so hasFloorAt is not called for
    // a cell off the board.
    return _board && _board->isValidPos(cell) && _board->hasFloorAt(cell);
}

Vec2 BaseGameLayer::getFTCellCentre(const Vec2& cell) { return convertTileToLayerPos(cell); }

float BaseGameLayer::getFTBoardScale() { return _board ? _board->getScale() : kBoardScale; }

void BaseGameLayer::animationEvent(editor::Armature* armature, editor::MovementEventType type,
                                   const std::string&) {
    // Removes one-shot armatures when they finish. Other movement events leave them in place.
    if (type == editor::MovementEventType::COMPLETE && armature) armature->removeFromParent();
}

// Runs each time the screen enters the stage. The listener is created only if none is held, and
// onExit stops it, so the two must stay paired.
void BaseGameLayer::onEnter() {
    MainLayer::onEnter();
    if (!_touchListener) _touchListener = TouchBinding::listen(this, this);
    setKeyboardEnabled(true);
    kelvo::tj::DataTJManager::startLevel(format("%d", levelNumber()).c_str());
}

void BaseGameLayer::onExit() {
    MainLayer::onExit();
    TouchBinding::stop(_touchListener);
    kelvo::ad::ADManager::closeAd("banner");
}

// An end-of-level popup (out of moves, won, failed) is open over the screen.
static bool hasEndPopup(Node* screen) {
    for (Node* child : screen->getChildren()) {
        auto* popup = dynamic_cast<GameStateLayer*>(child);
        // The pause popup is left out because clickedPause detects it by its tag.
        if (popup && popup->getType() != GameStateLayer::TYPE_PAUSE) return true;
    }
    return false;
}

void BaseGameLayer::onKeyPressed(EventKeyboard::KeyCode key, Event*) {
    if (key != EventKeyboard::KeyCode::KEY_BACK) return;
    // These tests come before clickedPause because that plays the touch sound first; a back key
    // pressed during the goal tip or a tutorial thus stays silent. Unlike the pause button, the
    // key is also ignored during tutorials.
    if (_levelState == 0 && !FTUEManager::getInstance()->isDoingFTUE() && !getChildByTag(kTipTag)) clickedPause(nullptr);
}

void BaseGameLayer::clickedPause(Ref*) {
    audio_touch(0);
    // Never over the goal tip, an open pause popup or an end-of-level popup.
    if (_levelState != 0 || getChildByTag(kTipTag) || hasEndPopup(this)) return;
    // The popup takes the goal tip's tag, so the single lookup above covers both, and a second
    // pause popup cannot open on top of the first.
    if (GameStateLayer* pause = GameStateLayer::create(this, GameStateLayer::TYPE_PAUSE)) addChild(pause, 100, kTipTag);
    EventDataU::onEvent(format("level_%d", levelNumber()), "stop");
}

void BaseGameLayer::handleMessage(int kind, int first, int second, void*) {
    // The 0 is both the coin message and the id of the bomb booster, so either one refreshes that
    // button. Other values of first are ignored.
    if (kind == 2) {
        // Coins spent (0) or a tool order bought (its item id).
        if (first == 0 || first == 2 || first == 4 || first == 6 || first == 7) updateToolNums(first);
        return;
    }
    if (kind == MSG_KIND_RELIVE) {
        Zq_PLAY_EFFECT("sounds/SFX/add_moves.mp3", false);
        // For this message, first is the number of moves to add, while second is only passed on to
        // the statistics.
        addStepGoonGame(first);
        kelvo::tj::DataTJManager::use("resurgence", 1, second);
        updateToolNums(6);
    }
}

// Shows either the number available or the price on a booster's button. Stored and brought
// boosters are added up: 2 stored and 1 brought show 3, while a total of 0 shows the price. An id
// without a button does nothing, so callers need not check it.
void BaseGameLayer::updateToolNums(int id) {
    Node* button = _toolContainer ? _toolContainer->getChildByTag(id) : nullptr;
    if (!button) return;
    Node* count = LevelUi::find<Node>(button, "AtlasLabel_sl");
    Node* cost = LevelUi::find<Node>(button, "img_cost");
    // Both are hidden first, so the branches below only have to show the right one.
    if (count) count->setVisible(false);
    if (cost) cost->setVisible(false);
    int available = CUserInfo::getToolNum(id);
    auto brought = _preTools.find(id);
    if (brought != _preTools.end()) available += brought->second;
    if (available < 1) {
        if (cost) cost->setVisible(true);
    } else if (count) {
        LevelUi::setText(count, format("%d", available));
        count->setVisible(true);
    }
}

// Fills the goal panel with one customer per goal, 80 units apart, replacing what the panel held.
void BaseGameLayer::layGoalCustomers(BaseLevelInfo* level, const std::vector<std::string>& names,
                                     const std::vector<int>& counts) {
    Node* panel = LevelUi::find<Node>(_hud, "tableCollect");
    if (!panel) return;
    panel->removeAllChildren();
    const Size size = panel->getContentSize();
    // The start is chosen so that the row is centred: three names begin at the middle minus (1.5 -
    // 0.5) x 80 = 80, which puts the second one exactly in the middle.
    float x = size.width / 2 - (static_cast<float>(names.size()) / 2 - 0.5f) * 80;
    const float y = size.height / 2;
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty name ends the list, whereas a name without an object type is merely skipped.
        if (names[i].empty()) break;
        if (ObjectHelper::objectTypeOfName(names[i]).empty()) continue;
        Customer* customer = Customer::create(level, names[i]);
        if (!customer) continue;
        // Counts are matched to names by index, and a name beyond the end of counts gets 0.
        customer->setCounts(i < counts.size() ? counts[i] : 0);
        _customers.push_back(customer);
        customer->setPosition(x, y);
        // The z-order falls with the index, so where customers overlap, the earlier one is in
        // front.
        panel->addChild(customer, -15 - static_cast<int>(i));
        customer->setAnchorPoint(Vec2(0.5f, 0.5f));
        x += 80;
    }
}

// After the delay, shows the health bar and fills it from 0 to 100 percent, one percent a tick.
// The timers keep the raw bar and text pointers, so both must live until the fill ends. The fill
// timer has one fixed key, so only one fill should run at a time.
void BaseGameLayer::fillHpBar(ui::LoadingBar* bar, ui::TextBMFont* text, float delay, const std::string& key) {
    scheduleOnce(
        [this, bar, text](float) {
            LevelUi::setVisible(_hud, "ImgBossHp", true);
            if (bar) {
                bar->setVisible(true);
                bar->setPercent(0);
            }
            if (text) text->setVisible(true);
            schedule(
                [this, bar, text](float) {
                    // Without a bar the count starts at 101, so the first tick sets the text to
                    // 100% and stops the timer.
                    int p = (bar ? static_cast<int>(bar->getPercent()) : 100) + 1;
                    if (p >= 100) {
                        unschedule("enteraction");
                        p = 100;
                    }
                    if (text) text->setString(std::to_string(p) + "%");
                    if (bar) bar->setPercent(static_cast<float>(p));
                },
                0.01f, "enteraction");
        },
        delay, key);
}

// Gives a pointer into _createParams, or null when the cell has no rule. The screen keeps
// ownership, and the lookup adds no entry for an unknown cell.
CreateObjParam* BaseGameLayer::getGeneratorRule(const Vec2& cell) {
    auto it = _createParams.find(cell);
    return it == _createParams.end() ? nullptr : &it->second;
}

// Does nothing without a board, like the two unlock calls below. While the board reports itself
// locked, onTouchBegan does not use a selected booster.
void BaseGameLayer::lockBoard() {
    if (_board) _board->lock();
}

void BaseGameLayer::unlockBoard() {
    if (_board) _board->unlock();
}

void BaseGameLayer::unlockBoardForce() {
    if (_board) _board->unlockForce();
}
