// BaseGameLayer: the level screen, the screen root of the scene in which one level is
// played. It owns the level's board, receives every board event (CrashDelegate), turns
// touches into board input, shows the HUD (level number, moves left, score, score bar and
// stars, booster buttons, goal widgets) and runs the level from the goal tip to the won or
// failed popup. The six mode layers (order, mud, ice candy, chestnut, boss, snake) refine it
// through its virtual operations.
//
//   engine::Scene* scene = GameScene::createScene(1, {{7, 1}});   // level 1, one reshuffle
//   engine::Director::getInstance()->replaceScene(scene);
//
// The implementation is split by concern: BaseGameLayer.cpp (set-up, lifecycle, input, HUD,
// messages), BaseGameLayerScore.cpp (moves, score, stars, praise), BaseGameLayerFlow.cpp
// (level states, out of moves, relive, win, bonus phase, popups, leaving),
// BaseGameLayerEffects.cpp (crash effects), BaseGameLayerRefill.cpp (refill rules, reshuffle).
//
// Level state: 0 playing; -1 the last move was made; -2 waiting for the out-of-moves popup;
// 1000 win decided (victory animation); 1 victory over; 2 bonus phase started; 3 bonus
// phase running; 4 won popup scheduled. Input gate: board touches and booster buttons act
// only while it is 0; -2 until 1.2 s after the goal tip closed, -1 from a touch or a move
// until the board is next quiet. The tutorial overlay finds the screen as an FTBoardScreen.
#pragma once

#include "board/CrashDelegate.h"
#include "foundation/BaseLevelInfo.h"
#include "foundation/CLeversInfo.h"
#include "foundation/MainLayer.h"
#include "level/CreateObjParam.h"
#include "level/ftue/FTBoardScreen.h"
#include "level/ftue/TouchListener.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AnimalCat;
class Customer;
class EffectBumper;
class GameManage;
class GameObject;
class GameTile;

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class Sprite;
namespace ui {
class Layout;
class LoadingBar;
class TextAtlas;
class TextBMFont;
class Widget;
} // namespace ui
} // namespace engine

// The message kind the out-of-moves popup posts for a relive (first value: the moves added,
// second: the coins paid, 0 for a video), apart from kind 2 (coins spent, tool orders).
constexpr int MSG_KIND_RELIVE = 6;

// Orders generator cells by x, then y.
struct CellOrder {
    bool operator()(const engine::Vec2& a, const engine::Vec2& b) const {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};

class BaseGameLayer : public MainLayer, public CrashDelegate, public TouchListener, public FTBoardScreen {
public:
    // The class of the record's mode (1 order, 2 mud, 3 ice candy, 4 chestnut, 5 boss,
    // 6 snake, any other a plain level screen), set up with the record, the pre-level
    // boosters (tool id to count) and the goal; null when the set-up fails.
    static BaseGameLayer* create(BaseLevelInfo* level, std::map<int, int> tools, TaskTarget* target);
    static BaseGameLayer* create(BaseLevelInfo* level, TaskTarget* target);
    ~BaseGameLayer() override;

    // --- Virtual operations, in slot order ----------------------------------------------
    virtual bool init(BaseLevelInfo* level, std::map<int, int> tools, TaskTarget* target);
    // The scheduler's time scale; the praise animation keeps its own speed.
    virtual void settimescale(float scale);
    virtual std::vector<Customer*>& getCustomers() { return _customers; }
    // The backdrop and the cat.
    virtual void initLevelMode(BaseLevelInfo* level);
    // After the goal tip: the banner ad.
    virtual void customerEnter();
    void onShapeCrash(int type, int size) override;
    void onSwapEffectCrash(GameTile* first, GameTile* second) override;
    void onFullScreenCrash(const engine::Vec2& cell, const std::string& name) override;
    void onMoveStep() override;
    // The modes refresh their goal display after a move.
    virtual void updateStep() {}
    void onCrash(int reason, GameTile* tile) override;
    void onCollect(GameTile* tile, int count) override;
    void onUpdate() override;
    void onNoMoves() override;
    bool isObjectBeHandled(GameObject* piece) override;
    virtual std::string onCreateObject();
    virtual std::string onCreateObjectEx(const engine::Vec2& cell, std::string fallType, std::string fallCube,
                                         std::string fallProb, int fallNum, int chestnutArray);
    virtual void animationEvent(engine::editor::Armature* armature, engine::editor::MovementEventType type,
                                const std::string& movement);
    virtual int getLeftValue() { return 0; }
    virtual int getWinStep() { return _winSteps; }
    virtual void setWinStep(int steps) { _winSteps = steps; }
    virtual int getReliveCount() { return _reliveCount; }
    virtual void setReliveCount(int count) { _reliveCount = count; }
    virtual int getVideoReliveCount() { return _videoReliveCount; }
    virtual void setVideoReliveCount(int count) { _videoReliveCount = count; }

    // --- Engine and screen operations ---------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void handleMessage(int kind, int first, int second, void* object) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kind() const override { return "BaseGameLayer"; }

    // --- The tutorial overlay's view of the board (FTBoardScreen) ----------------------------
    bool hasFTBoardCell(const engine::Vec2& cell) override;
    engine::Vec2 getFTCellCentre(const engine::Vec2& cell) override;
    float getFTBoardScale() override;

    // --- Geometry and HUD ----------------------------------------------------------------
    // The centre of a board cell in the screen's coordinates.
    engine::Vec2 convertTileToLayerPos(const engine::Vec2& cell) const;
    // The tile type's kind and number ("fruit_03").
    static std::string getTileType(GameTile* tile);
    void initBorder();
    void clickedPause(engine::Ref* sender);
    // Shows a booster button's count, or its price when none is available.
    void updateToolNums(int id);

    // --- Boosters (BaseGameLayerTools.cpp) ------------------------------------------------
    // A booster button was pressed: debounced, reported, and either started or, when the
    // player has none and too few coins, the quick shop opened.
    void onClicked(engine::Ref* sender);
    // Starts booster `id`: the targeted ones (bomb 0, rainbow 2, hammer 4) wait for a target
    // under the booster mask; five more moves (6) and the reshuffle (7) act at once.
    void useTool(int id);
    // Applies the selected booster to the piece under a screen point; false when the point
    // holds no piece the booster can take (the booster stays selected then).
    bool useToolEffect(const engine::Vec2& point);
    // Whether booster `id` can be paid now: brought into the level, stored, or its coin cost.
    bool canPayTool(int id) const;
    int getToolsUsed() const { return _toolsUsed; }
    int getFreeRefreshes() const { return _freeRefreshes; }
    int getToolTutorial() const { return _toolTutorial; }

    // --- Moves, score, stars (BaseGameLayerScore.cpp) -------------------------------------
    // Moves left, pending ones included.
    int getSteps() const { return _steps + _pendingSteps; }
    void addSteps(int n);
    void scheduleStep(float dt);
    void setScore(int total);
    void updateEliminate();
    // The score-table value of a crashed item's type.
    static int crashScoreOf(GameTile* tile);

    // --- Flow (BaseGameLayerFlow.cpp) -----------------------------------------------------
    bool setWillWin();
    void showPassAnimation();
    void showStepZero();
    void showGameFailedLayer();
    void showGameWinLayer();
    void addStepGoonGame(int steps);
    void delayWin();
    bool createLineFruit();
    bool crashEffectFruit();
    bool crashAllEffectFruit();
    void startGame(BaseLevelInfo* level);
    void restartLevel();
    void nextLevel();
    void backToMain(engine::Ref* sender);

    // --- Effects (BaseGameLayerEffects.cpp) -------------------------------------------------
    void showEffect(std::string name, engine::Vec2 position, float number);
    void showEffectNormal(std::string name, engine::Vec2 position, float number);
    void addCreashEffect(const engine::Vec2& position, int kind, int colour);
    void addCreashEleEffect(const engine::Vec2& position, const TileType& type);
    void playAnimationDaFengche(const engine::Vec2& position, const std::string& name);

    // --- Refill and reshuffle (BaseGameLayerRefill.cpp) -------------------------------------
    void resetChess(bool recolour);
    std::vector<GameObject*> getNormalFruitTiles(const std::vector<std::pair<int, engine::Vec2>>& exclude,
                                                 bool noSurface);
    std::vector<GameObject*> getNormalFruitTiles() { return getNormalFruitTiles({}, false); }
    static bool sortVector(const std::pair<int, engine::Vec2>& a, const std::pair<int, engine::Vec2>& b) {
        return a.first < b.first;
    }

    // --- State, read by the popups, the modes, tests and the host ---------------------------
    BaseLevelInfo* getLevelInfo() const { return _level; }
    TaskTarget* getTaskTarget() const { return _target; }
    GameManage* getGameManage() const { return _board; }
    AnimalCat* getAnimalCat() const { return _cat; }
    engine::ui::Widget* getHudRoot() const { return _hud; }
    // The layer board effects play on (visible only between y = 90 and y = 840).
    engine::Layer* getEffectLayer() const { return _effectLayer; }
    int getLevelState() const { return _levelState; }
    int getInputGate() const { return _touchFlag; }
    int getScore() const { return _score; }
    int getStars() const { return _stars; }
    int getSelectedTool() const { return _selectedTool; }
    int getUsedSteps() const { return _usedSteps; }
    int getCollectedCount() const { return _collectedCount; }
    int getCombo() const { return _combo; }
    const std::map<int, int>& getPreLevelTools() const { return _preTools; }
    const std::vector<engine::Vec2>& getCombinedCells() const { return _combinedCells; }
    const std::map<engine::Vec2, CreateObjParam, CellOrder>& getGeneratorRules() const { return _createParams; }
    CreateObjParam* getGeneratorRule(const engine::Vec2& cell);
    // The level number of the record.
    int levelNumber() const;

protected:
    BaseGameLayer();

    // The goal widgets of `names` (with `counts`) in a row across the HUD's goal panel
    // "tableCollect", 80 points apart, added to the customers; a name that is empty ends the
    // row, one that names no item is skipped.
    void layGoalCustomers(BaseLevelInfo* level, const std::vector<std::string>& names, const std::vector<int>& counts);
    // `delay` after now (timer `key`), the HUD's "ImgBossHp" shows and its bar and text fill
    // from 0 to 100 %, 1 % every 0.01 s (timer "enteraction").
    void fillHpBar(engine::ui::LoadingBar* bar, engine::ui::TextBMFont* text, float delay, const std::string& key);
    // Plays a skeleton animation once on `parent` and removes it when it ends.
    engine::Node* playSkeletonOnce(engine::Node* parent, const std::string& base, const std::string& animation,
                                   int track, int z, const engine::Vec2& position);
    engine::Node* addParticle(engine::Node* parent, const std::string& plist, int z, const engine::Vec2& position);
    void onTipClosed();
    void startLevelTutorial();
    void showOutMovesLayer();
    void bonusStep();
    void lockBoard();
    void unlockBoard();
    void unlockBoardForce();
    // Booster payment: one brought into the level first, else the stored one or its coins.
    void payTool(int id);
    // The booster's icon flying from its button to `target`, then `arrived`.
    void flyToolIcon(int id, float scale, const engine::Vec2& target, const std::function<void(engine::Node*)>& arrived);
    void hammerEffect(GameObject* piece, const engine::Vec2& target, engine::Node* icon);
    void bombEffect(GameObject* piece, const engine::Vec2& target, engine::Node* icon);
    void rainbowEffect(GameObject* piece, const engine::Vec2& target, engine::Node* icon);

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::vector<Customer*> _customers;
    AnimalCat* _cat = nullptr;
    GameManage* _board = nullptr;
    BaseLevelInfo* _level = nullptr;
    TaskTarget* _target = nullptr;
    // This level's entry of the level list (1 to its size), 0 when it has none; looked up
    // again at each use so the list may be reloaded.
    int _progressNumber = 0;
    engine::ui::Widget* _scoreBar = nullptr;
    engine::ui::TextAtlas* _movesLabel = nullptr;
    engine::ui::TextAtlas* _scoreLabel = nullptr;
    EffectBumper* _effectQueue = nullptr;
    EffectBumper* _normalEffectQueue = nullptr;
    int _winSteps = -1;
    int _reliveCount = 0;
    int _videoReliveCount = 0;
    int _steps = 0;
    int _levelState = 0;
    int _score = 0;
    int _stars = 0;
    int _selectedTool = -1;
    int _pendingSteps = 0;
    int _touchFlag = 0;
    int _collectedCount = 0;
    int _chestnutSlot = 0;
    int _winAnimationStarted = 0;
    std::map<engine::Vec2, CreateObjParam, CellOrder> _createParams;
    // Monotonic milliseconds when the victory animation ended (the won popup's wait).
    int64_t _winTime = 0;
    engine::Layer* _effectLayer = nullptr;
    engine::ui::Widget* _hud = nullptr;
    engine::ui::Layout* _toolContainer = nullptr;
    std::map<int, int> _preTools;
    std::vector<engine::Vec2> _combinedCells;
    bool _bonusRunning = false;
    bool _stepRefresh = true;
    int _combo = -1;
    int _usedSteps = 0;
    int _toolsUsed = 0;
    int _freeRefreshes = 0;
    int _toolTutorial = 0;
    // Monotonic milliseconds of the last accepted booster press; none yet at first.
    int64_t _lastToolClick = INT64_MIN;

    bool _ranksUsable = true;
    bool _updating = false;
};
