// GameChessLayer: the board of one level as a TMX tile map. It reads the map's layers
// ("conveyor" floor, "object" pieces, "surface", "surfacecollect", "top" covers, "mark"
// pictures), tile properties and object groups ("ground", "mark", "conveyor", "object",
// "hide") into per-cell registries, walls and portals, and offers the queries and edits
// the board logic needs. Every edit keeps the tile layers and the registries in step. Its
// per-frame update is the fill pass (gravity, portals, slides, generators).
//
// Registries are keyed by the cell tag x + W * y and ordered by it; each holds a reference.
//
//   GameChessLayer* map = GameChessLayer::createWithTMXFile("TileMap/level_001.tmx", owner);
//   GameObject* p = map->getObjectOf(Vec2(2, 0));   // row 0 is the bottom row
#pragma once

#include "board/BoardView.h"
#include "board/FillRules.h"
#include "board/LinkBlocks.h"
#include "board/TileType.h"
#include "platform/engine/scene/TMXTiledMap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class ChessDelegate;
class GameTile;
struct FallParam;

namespace engine {
class ClippingNode;
class FiniteTimeAction;
class Sprite;
class TMXLayer;
} // namespace engine

using TileList = std::map<int, GameTile*>;

class GameChessLayer : public engine::TMXTiledMap, public BoardView {
public:
    using GenarateFunction = std::function<std::string()>;
    using GenarateFunctionEx = std::function<std::string(FallParam&)>;
    using MoveFunction = std::function<void(GameObject*)>;

    // Null when the map cannot be read (the reason is logged).
    static GameChessLayer* createWithTMXFile(const std::string& path, ChessDelegate* owner);
    virtual bool initWithTMXFile(const std::string& path, ChessDelegate* owner);
    ~GameChessLayer() override;

    virtual void lock() { _lockFlag = true; }
    virtual void unlock() { _lockFlag = false; }
    virtual bool isLock() { return _lockFlag || _falling; }
    bool isMapLocked() const { return _lockFlag; }
    // The fill pass.
    void update(float dt) override;

    // --- Geometry ------------------------------------------------------------------------
    engine::Vec2 iPos2TilePos(const engine::Vec2& cell) const;
    engine::Vec2 tilePos2iPos(const engine::Vec2& tile) const { return iPos2TilePos(tile); }
    // The cell of a board pixel point (origin at the map's bottom-left).
    engine::Vec2 postion2Pos(const engine::Vec2& point) const;

    // --- Queries -------------------------------------------------------------------------
    engine::Size getLayerSize() const { return engine::Size(static_cast<float>(_w), static_cast<float>(_h)); }
    const engine::Size& getTileSize() const { return _tile; }
    engine::ClippingNode* getClippingNode() const { return _clipping; }
    // One of the five item layers, else null.
    engine::TMXLayer* getLayer(const std::string& name) const;
    // The items of "conveyor", "surface", "surfacecollect" or "top"; "object" gives a copy
    // of the piece map; null for any other name.
    const TileList* getGameTileList(const std::string& name) const;
    GameObject* getObjectByPosition(const engine::Vec2& point) const;
    GameTile* getGameTileOf(const std::string& layer, const engine::Vec2& cell) const;
    engine::Sprite* getSpriteOf(const std::string& layer, const engine::Vec2& cell);
    engine::Sprite* getGroundSpriteOf(const engine::Vec2& cell);
    // The object layer's sprite of a cell, anchored at the middle of its bottom edge on its
    // cell's place. Null outside the board.
    engine::Sprite* getObjectSpriteOf(const engine::Vec2& cell);
    // A copy of the cell's object of group "ground", "mark" or "conveyor" (any other name
    // reads "object"); empty when none.
    engine::ValueMap getPropertiesOf(const std::string& group, const engine::Vec2& cell) const;
    bool hasPropertiesOf(const std::string& group, const engine::Vec2& cell) const;
    // The tileset properties of a tile id, read once; null when it has none.
    const engine::ValueMap* tilePropertiesOf(uint32_t gid) const;
    // The tile id a layer shows at a cell (0: none).
    uint32_t getTileGidOf(const std::string& layer, const engine::Vec2& cell) const;
    // The id of the tileset tile typed `typeName` in the type's layer, 0 when none.
    uint32_t getGidByType(const std::string& typeName);
    PieceList getObjectsOfLine(int y) const; // a row
    PieceList getObjectsOfRow(int x) const;  // a column
    PieceList getObjectsOfCross(const engine::Vec2& cell) const;
    PieceList getObjectsOfDiagonal(const engine::Vec2& cell, int n) const;
    PieceList getObjectsOfDiagonal(const engine::Vec2& cell) const;
    PieceList getObjectsOfType(const TileType& type) const;
    const std::map<int, engine::Vec2>& getPortals() const { return _portals; }

    // --- Positions -----------------------------------------------------------------------
    engine::Vec2 getPositionAt(const engine::Vec2& cell) const;
    engine::Vec2 spritePositionAt(const engine::Vec2& cell, const engine::Vec2& anchor) const;
    engine::Vec2 cellCentre(const engine::Vec2& cell) const { return spritePositionAt(cell, engine::Vec2(0.5f, 0.5f)); }
    void moveSpriteTo(engine::Node* sprite, const engine::Vec2& cell, float duration,
                      engine::FiniteTimeAction* then = nullptr);
    void moveSpriteBy(engine::Node* sprite, const engine::Vec2& delta, float duration,
                      engine::FiniteTimeAction* then = nullptr);

    // --- Edits ---------------------------------------------------------------------------
    GameObject* insertObject(const engine::Vec2& cell, uint32_t gid);
    GameObject* insertObject(const engine::Vec2& cell, const std::string& typeName);
    GameObject* insertObject(const engine::Vec2& cell, GameObject* piece);
    GameTile* insertGameTile(const engine::Vec2& cell, const std::string& typeName);
    void removeObjectOf(const engine::Vec2& cell);
    void removeObject(GameObject* piece);
    void removeGameTileOf(const std::string& layer, const engine::Vec2& cell);
    void removeGameTile(GameTile* item);
    // Registers the item under a new cell of its layer; the former entry stays.
    void changeGameTilePos(GameTile* item, const engine::Vec2& cell);
    void setSpriteOf(const engine::Vec2& cell, const std::string& typeName);
    void changeGameTile(GameTile* item, const std::string& typeName);
    void swapObject(GameObject* a, GameObject* b);
    void shiftObjectTo(GameObject* piece, const engine::Vec2& cell);
    void copyObjectTo(GameObject* piece, const engine::Vec2& cell);
    void setGenarateFunction(GenarateFunction f) { _genarateFunction = std::move(f); }
    void setGenarateFunctionEx(GenarateFunctionEx f) { _genarateFunctionEx = std::move(f); }
    void setMoveFunction(MoveFunction f) { _moveFunction = std::move(f); }
    // The process-wide fall time per cell; values not above 0 are ignored.
    static void setDurationFallUnit(float d);
    static float getDurationFallUnit() { return s_durationFallUnit; }

    // --- Darkening -----------------------------------------------------------------------
    void litTurnOff();
    void litOf(const std::vector<engine::Vec2>& cells);
    void litTurnOn();

    // --- Fill pass (GameChessFill.cpp) ----------------------------------------------------
    bool isFalling() const { return _falling; }
    const FillRules& fillRules() const { return _fillRules; }
    void fallObject(GameObject* piece, const std::vector<engine::FiniteTimeAction*>& steps);
    engine::FiniteTimeAction* _fallActionBy(const engine::Vec2& v) const;
    engine::FiniteTimeAction* _conveyAction(engine::Node* node, const engine::Vec2& d, const engine::Vec2& out,
                                            const engine::Vec2& in, float t) const;
    engine::FiniteTimeAction* getConveyAction(engine::Node* node, const engine::Vec2& d, const engine::Vec2& out,
                                              const engine::Vec2& in, float t) const;
    std::string genarateType(const engine::Vec2& cell, const engine::ValueMap& ground);

    // Process-wide state the board shares across levels (tests reset it).
    static void resetSharedState();

    // --- BoardView -----------------------------------------------------------------------
    int getBoardWidth() const override { return _w; }
    int getBoardHeight() const override { return _h; }
    GameObject* getObjectOf(const engine::Vec2& cell) const override;
    const PieceMap& getAllObjects() const override { return _pieces; }
    bool hasFloorAt(const engine::Vec2& cell) const override;
    bool hasTopAt(const engine::Vec2& cell) const override;
    bool isLinkable(const engine::Vec2& a, const engine::Vec2& b) const override;
    bool getPortalDestination(const engine::Vec2& entrance, engine::Vec2& destination) const override;
    bool getPortalEntrance(const engine::Vec2& destination, engine::Vec2& entrance) const override;
    bool getGroundFallType(const engine::Vec2& cell, std::string& fallType) const override;

    const char* kind() const override { return "GameChessLayer"; }

protected:
    GameChessLayer();

    ChessDelegate* _owner = nullptr;
    bool _lockFlag = false;
    bool _falling = false;

private:
    struct LayerSlot {
        std::string name;
        engine::TMXLayer* layer = nullptr;
        engine::TMXLayer* tiles = nullptr; // the layer, once its size fits the board
    };

    LayerSlot* slotOf(const std::string& name);
    const LayerSlot* slotOf(const std::string& name) const;
    TileList* listOf(const std::string& name);
    // Makes the item of a layer cell from its tile id (the owner's for pieces and surfaces).
    GameTile* makeItem(const std::string& layer, const engine::Vec2& cell, engine::Sprite* sprite,
                       const engine::ValueMap& properties);
    bool readLayers(const std::string& path);
    bool readItems(const std::string& path);
    void readGroupTables();
    bool readMarks(const std::string& path);
    bool checkTypes(const std::string& path);
    void registerPiece(const engine::Vec2& cell, GameObject* piece);
    void unregisterPiece(int tag);
    void registerTile(TileList& list, const engine::Vec2& cell, GameTile* item);
    void fillPass();

    int _w = 0, _h = 0;
    engine::Size _tile;
    LayerSlot _slots[6]; // conveyor, object, surface, surfacecollect, top, mark
    engine::ClippingNode* _clipping = nullptr;
    PieceMap _pieces;
    // The same pieces by cell tag, and the floor by cell tag, for O(1) look-ups.
    std::vector<GameObject*> _cells;
    std::vector<char> _floor;
    int _floorCells = 0;     // cells with a floor tile
    int _piecesOnFloor = 0;  // registered pieces that stand on a floor cell
    bool _fallStarted = false; // a fall sequence began since the last scan for falling pieces
    void refreshFloor();
    TileList _conveyors, _surfaces, _surfaceCollects, _tops;
    mutable TileList _objectListCopy;
    std::map<std::string, std::map<int, engine::ValueMap>> _groupTables;
    DirectionTable _walls, _linkBlocks;
    std::map<int, engine::Vec2> _portals;       // entrance tag -> destination
    std::map<int, engine::Vec2> _portalSources; // destination tag -> entrance
    std::unordered_map<std::string, uint32_t> _gidByType;
    mutable std::unordered_map<uint32_t, std::unique_ptr<engine::ValueMap>> _tileProperties;
    FillRules _fillRules;
    GenarateFunction _genarateFunction;
    GenarateFunctionEx _genarateFunctionEx;
    MoveFunction _moveFunction;

    static float s_durationFallUnit;
    static int s_slideCounter;
};
