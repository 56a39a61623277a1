// GameManage: the board logic of one level. A board map (GameChessLayer) that builds its own
// items (ChessDelegate), takes the player's swipes and taps, finds matches and crashes them
// in waves, makes and fires special pieces, runs the swap combinations, the conveyors and
// the per-move obstacle phases, detects a dead board and shuffles it, and shows hints. It
// reports everything to its CrashDelegate (the level screen).
//
//   GameManage* board = GameManage::create();        // reads the board timings
//   board->init("TileMap/level_001.tmx", fallCubes);
//   board->setCrashDelegate(levelScreen);
//   parent->addChild(board);
//   ... every frame, after the map's own fill pass: board->updateLogic(dt);
//   ... touches: board->touchBegan(board->convertToChessPos(p)), touchMove, touchEnd.
//
// The implementation is split by concern: GameManage.cpp (locks, per-frame step, geometry),
// GameManageBuild.cpp (construction), GameManageInput.cpp (touches and swaps),
// GameManageMatch.cpp (matches and special pieces), GameManageCrash.cpp (crashing),
// GameManageCombo.cpp (swap combinations), GameManageConvey.cpp (conveyors),
// GameManagePhases.cpp (obstacle phases), GameManageExtras.cpp (obstacle operations no
// phase calls), GameManageMoves.cpp (dead board, shuffle, hints).
#pragma once

#include "board/ChessDelegate.h"
#include "board/GameChessLayer.h"
#include "board/GamePromper.h"
#include "board/GameRecord.h"
#include "board/GameTile.h"
#include "board/PaiCollector.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BossPig;
class CrashDelegate;
class FruitPlatter;
class FruitTreeObject;
class GameConveyor;
class GameSurface;
class GameTop;
class Snake;

namespace engine {
class Layer;
class Sprite;
} // namespace engine

class GameManage : public GameChessLayer, public ChessDelegate {
public:
    static GameManage* create();
    ~GameManage() override;

    // Builds the board from a map and the level's falling piece types; false when the map
    // cannot be read.
    bool init(const std::string& mapPath, const std::vector<std::string>& fallCubeTypes);

    // --- Virtual operations, in slot order ------------------------------------------------
    void lock() override;
    void unlock() override;
    bool isLock() override;
    virtual bool getEnableElemExEffectCrash() const { return _elemEffectsEnabled; }
    virtual void setEnableElemExEffectCrash(bool enabled) { _elemEffectsEnabled = enabled; }
    virtual void unlockForce();
    virtual GameRecord* getGameRecord() const { return _record.get(); }
    // The board owns its record: a new one replaces (and deletes) the old.
    virtual void setGameRecord(GameRecord* record);
    virtual std::vector<GameObject*> getGameObjectsList() const { return _swapPair; }
    virtual void setGameObjectsList(const std::vector<GameObject*>& list);
    virtual CrashDelegate* getCrashDelegate() const { return _delegate; }
    virtual void setCrashDelegate(CrashDelegate* delegate) { _delegate = delegate; }
    virtual bool getPromptsEnabled() const { return _promptsEnabled; }
    virtual void setPromptsEnabled(bool enabled) { _promptsEnabled = enabled; }
    GameObject* genarateObject(const engine::Vec2& cell, engine::Sprite* sprite,
                               const engine::ValueMap& properties) override;
    GameSurface* genarateSurface(const engine::Vec2& cell, engine::Sprite* sprite,
                                 const engine::ValueMap& properties) override;

    // --- Per-frame step and geometry ------------------------------------------------------
    int updateLogic(float dt);
    int getLockCount() const { return _lockCount; }
    int getPhase() const { return _phase; }
    bool isMoved() const { return _moved; }
    // Nothing moves, nothing is pending: the board waits for the player.
    bool isQuiet();

    void touchChess();
    bool touchBegan(const engine::Vec2& point);
    void touchMove(const engine::Vec2& point);
    void touchEnd(const engine::Vec2& point);
    void touchOutSide() { _swapPair.clear(); }
    engine::Vec2 convertToChessPos(const engine::Vec2& parentPoint) const;
    engine::Vec2 convertToLayerPos(const engine::Vec2& cell) const;
    engine::Layer* getHideLayer() const { return _hideLayer; }
    engine::Layer* getSurfaceEfectLayer() const { return _surfaceEffectLayer; }
    engine::Layer* getObjectOverlayLayer() const { return _objectOverlay; }
    engine::Layer* getSurfaceOverlayLayer() const { return _surfaceOverlay; }

    // --- Input (GameManageInput.cpp) ------------------------------------------------------
    // The swipe direction of a move (dx, dy) for a tile width; (0, 0) for none.
    static engine::Vec2 swipeDirection(float dx, float dy, float tileWidth);
    bool canTouchSlideBy(GameObject* piece, const engine::Vec2& direction);
    bool isSwapAble(GameObject* first, GameObject* second);
    void doSwapAction(GameObject* first, GameObject* second);
    void doUnSwapAction(GameObject* first, GameObject* second);
    void showIndicatorIn(const engine::Vec2& cell);
    void hideIndicator();

    // --- Matches (GameManageMatch.cpp) ----------------------------------------------------
    PieceList getShapeCrashObjects() const;
    PieceList getCrashObjectsOf(GameObject* piece, const engine::Vec2& step) const;
    std::vector<PieceList> devideObjects(const PieceList& list) const;
    PieceList devideOnce(GameObject* start, const PieceList& list) const;
    int checkEffectType(const PieceList& group) const;
    GameObject* _getCentre(const PieceList& group) const;
    int _getEffectType(const GameObject* piece) const;
    PieceList getCollisionObjects(const PieceList& group) const;
    float crashShapedFruits(const PieceList& group);
    GameObject* _getTianDest(const std::string& name, const PieceList& group);
    GameObject* _getRandomBaseFruit(const PieceList& group);
    void resetIncreaseObjects();
    bool checkAllCrash();
    void setIncreaseTypes(const std::vector<TileType>& types) { _increaseTypes = types; }

    // --- Crashing (GameManageCrash.cpp) ---------------------------------------------------
    void crashObject(GameObject* piece, float delay, int reason, const std::string& turnInto, const std::string& cause);
    void crashObjects(const PieceList& list, int reason);
    void crashFromChess(GameObject* piece, float delay, int reason, const std::string& turnInto,
                        const std::string& cause);
    void crashCollisionFromChess(GameObject* piece, float delay, const std::string& turnInto, const std::string& cause);
    void crashTopFromChess(GameTop* cover, float delay, int reason);
    void crashTopFromChess(const engine::Vec2& cell, float delay, int reason);
    void crashSurfaceFromChess(const engine::Vec2& cell, float delay, int reason);
    void crashSurfaceFromChess(GameTile* surface, float delay, int reason);
    void crashEffectFunc(GameTile* item);
    void crashObjectFunc(GameTile* item);
    void crashTopFunc(GameTop* cover);
    void crashSurfaceFunc(GameTile* surface);
    void crashElemHammer(GameObject* hammer, float delay, int reason);
    void crashElemVortex(GameObject* vortex, float delay, int reason);
    void transformObject(GameObject* piece, float duration, const std::string& newType);
    void _transformObject(GameObject* piece, const std::string& newType, bool report);
    void removeTile(GameTile* item, bool report);
    void _onCollect(GameTile* item);
    // A piece whose sprite carries a crash record.
    bool isCrashing(const GameObject* piece) const;
    bool hasTransformRecord(const GameObject* piece) const;

    // --- Combinations (GameManageCombo.cpp) -----------------------------------------------
    bool checkEffectSwapCrash();
    bool autoCrashObjects();
    bool isAutoCrashPending() const { return _autoCrashPending; }

    // --- Conveyors (GameManageConvey.cpp) -------------------------------------------------
    bool checkConvey();
    // Starts moving the item of `layerName` on the conveyor's cell to `destination` in
    // `duration` (a jump: through the conveyors' portal step, else straight), its companion
    // node with it; answers the item, held until it lands, or null when the cell has none.
    GameTile* conveyGameTiles(GameConveyor* conveyor, const std::string& layerName, float duration,
                              const engine::Vec2& destination, bool jump);

    // --- Obstacle phases (GameManagePhases.cpp) -------------------------------------------
    void resetAllObjPos();
    bool isObjectShakeing();
    bool checkColorChanger() { return false; }
    bool checkJuicePot() { return false; }
    bool checkTrees() { return false; }
    bool checkPineApple() { return false; }
    bool checkJam() { return false; }
    bool checkOilCan();
    bool checkSnake();
    void crashSnake(GameObject* snake, float delay);
    void crashBossPig(BossPig* pig, float delay, int reason);
    bool checkLiziCollected(GameObject* piece);

    // --- Operations no phase calls (GameManageExtras.cpp) ---------------------------------
    GameObject* _getRainbowDest(GameObject* piece);
    PieceList _getRhombicObjects(const engine::Vec2& cell) const;
    void removeNodeOf(GameTile* item);
    // The colour collector: a piece becomes one with its required colours (an empty list
    // makes it a plain piece again) and shows them round its centre.
    void setPaiColors(GameObject* piece, const std::vector<std::string>& colours);
    const PaiCollector* getPaiCollector(const GameObject* piece) const;
    // The cause type's colour counts when required and not yet collected; all collected:
    // every other piece crashes, the collector goes after `delay` and the delegate hears
    // onFullScreenCrash(cell, "fengche"); otherwise its blades spin.
    void crashPai(GameObject* piece, float delay, const std::string& cause);
    void freshPaiColors(GameObject* piece);
    // The name of a collector's blade node (found through _getNode).
    static std::string paiNodeNameOf(const GameTile* piece);
    // A hit on a fruit platter: its anchor piece runs the crash sequence, and at its end the
    // platter gives one fruit (onCollect of the anchor); the last fruit takes the platter
    // off the board.
    void crashPlatter(FruitPlatter* platter, float delay, int reason);
    // The platter's fruits, one layer per fruit, in the clipping node's "FruitPlatter:<tag>".
    void freshPlatterFruits(FruitPlatter* platter);
    std::string platterNodeNameOf(const FruitPlatter* platter) const;
    // A fruit tree's animation state, its growth by one step, and what it yields.
    void freshTree(FruitTreeObject* tree);
    void growTree(FruitTreeObject* tree);
    void addTree(FruitTreeObject* tree) { (void)tree; }
    // By the tree's variant: 1..6 the plain fruit of that colour, 7 "surfacecollect_01_01",
    // 8 "obstacle_06_01", 9 "obstacle_16_%02d" of `number` (above 0), else "obstacle_16_09";
    // "" for any other variant.
    std::string _getTreeFruitType(const GameObject* tree, int number = 0) const;
    const std::vector<Snake*>& getSnakes() const { return _snakes; }
    const std::vector<BossPig*>& getBossPigs() const { return _bossPigs; }
    const std::vector<engine::Vec2>& getExitCells() const { return _exitCells; }
    static bool getOilFlag();
    static void setOilFlag(bool flag);

    // --- Dead board, shuffle, hints (GameManageMoves.cpp) ---------------------------------
    bool isCrashAble() const;
    bool checkUnmoves();
    // Shuffles the plain fruits (recolouring them when asked) until a move exists, at most
    // kShuffleAttempts times; answers whether the board then has a move.
    bool resortChess(bool recolour);
    void startDoPrompts(float period);
    void switchPrompts();
    void stopDoPrompts();
    GamePromper* getPromper() const { return _promper.get(); }
    const std::vector<PieceList>& getPromptList() const { return _promptList; }
    const PieceList& getShownPrompt() const { return _shownPrompt; }

    // --- Construction helpers (GameManageBuild.cpp) ----------------------------------------
    std::set<std::string> _genFruitTypeRange(const engine::Vec2& cell, const std::set<std::string>& set) const;
    static std::set<std::string> convertSimplesToSet(const std::vector<std::string>& fallCubes);
    void lockObjectOfTopType(GameObject* piece, GameTop* cover);
    void unlockObjectOfTopType(GameObject* piece, GameTop* cover);
    void lockObject(GameObject* piece);
    void unlockObject(GameObject* piece);
    void produceFruit(GameTile* tile, const std::string& typeName, const engine::Vec2& cell, float delay);
    // The effect step before a produced item appears: none.
    void produceEffectFunc();
    // Companion nodes: an item's animation or label, named by the item's kind and hash.
    static std::string nodeNameOf(const GameTile* item);
    void _addNode(engine::Node* node, const std::string& name, int z);
    engine::Node* _getNode(const std::string& name) const;
    void _removeNode(const std::string& name);
    const std::vector<GameObject*>& getRandomCells() const { return _randomCells; }
    bool hasEmptyCells() const { return _hasEmptyCells; }

    // Process-wide state every board shares (timings, fall unit, slide counter, oil flag,
    // prompt counter): back to the start values.
    static void resetSharedState();

    static constexpr int kShuffleAttempts = 100;
    static constexpr int kColouringAttempts = 100;

    const char* kind() const override { return "GameManage"; }

protected:
    GameManage();

private:
    engine::Layer* overlayFor(const std::string& name) const;
    void addCommonFollower(engine::Node* node, GameObject* item);
    void followFruitLabels();
    void buildBossPigsAndSnakes();
    void colourRandomCells();
    void readMarkCells();
    void runCrashSequence(GameTile* item, float delay, bool tagged);
    void setCrashRecord(engine::Sprite* sprite, const std::string& turnInto, int reason);
    GameTop* topAt(const engine::Vec2& cell) const;
    std::vector<BossPig*> pigsContaining(const GameObject* piece) const;
    void playHpAnimation(GameObject* piece, int hp);
    void shakeNode(engine::Node* node);
    void removeFromAutoCrashRows(GameTile* item);
    // An item leaving the board stops being a colour collector.
    void forgetPaiCollector(const GameTile* item);
    void clearPromptCache() { _noPromptsFound = false; }

    bool _moved = false;
    engine::Vec2 _touchStart;
    GameObject* _touchedPiece = nullptr;
    std::vector<engine::Vec2> _exitCells;
    std::vector<PieceList> _autoCrashRows;
    PieceList _shownPrompt;
    std::vector<PieceList> _promptList;
    bool _autoCrashPending = false;
    int _phase = 0;
    std::unique_ptr<GamePromper> _promper;
    std::vector<Snake*> _snakes;     // on the board (retained)
    std::vector<BossPig*> _bossPigs; // retained
    std::map<const GameTile*, PaiCollector> _paiCollectors; // keys retained
    std::vector<GameObject*> _randomCells;
    engine::Node* _spareNode = nullptr;
    std::vector<std::string> _fallCubeTypes;
    engine::Sprite* _indicator = nullptr;
    engine::Layer* _objectOverlay = nullptr;
    engine::Layer* _surfaceOverlay = nullptr;
    engine::Layer* _hideLayer = nullptr;
    engine::Layer* _surfaceEffectLayer = nullptr;
    std::vector<TileType> _increaseTypes;
    bool _elemEffectsEnabled = true;
    int _lockCount = 0;
    std::unique_ptr<GameRecord> _record;
    std::vector<GameObject*> _swapPair;
    CrashDelegate* _delegate = nullptr;
    bool _promptsEnabled = true;

    bool _hasEmptyCells = false;
    bool _noPromptsFound = false; // the last hint search found nothing; nothing changed since
    bool _labelsShown = false;    // a fruit label showed at the last follow
};
