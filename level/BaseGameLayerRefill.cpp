// The level screen's refill rules (the plain and the extended generator), the reshuffle of
// a dead board with its ring animation, and the plain fruits the win bonus draws from.
#include "level/BaseGameLayer.h"

#include "board/GameManage.h"
#include "board/GameTile.h"
#include "board/ObjectHelper.h"
#include "foundation/SoundPlayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace engine;

// The plain generator draws from the level-wide fall lists. onCreateObjectEx falls back on it.
std::string BaseGameLayer::onCreateObject() {
    return RefillPick::plainObject(_level->getFallCube(), _level->getFallProb());
}

// Finds the next piece for one cell through that cell's own CreateObjParam. The entry is built on
// the cell's first call, so later calls with other lists or another type still use the first ones;
// `fallNum` alone is passed on anew each time.
std::string BaseGameLayer::onCreateObjectEx(const Vec2& cell, std::string fallType, std::string fallCube,
                                            std::string fallProb, int fallNum, int chestnutArray) {
    auto it = _createParams.find(cell);
    if (it == _createParams.end()) {
        it = _createParams
                 .emplace(cell, CreateObjParam(_level->getFallCube(), _level->getFallProb(), fallType, fallCube,
                                               fallProb, fallNum, chestnutArray))
                 .first;
    }
    // Once the state is above 0, which includes a pending win at 1000, the cell's own rules no
    // longer apply and the plain generator supplies the piece.
    std::string w = _levelState <= 0 ? it->second.getObjName(fallNum) : onCreateObject();
    if (w.empty()) w = onCreateObject();
    // Done last, so a colour word from either generator is turned into an object type.
    if (RefillPick::isColourWord(w)) w = ObjectHelper::objectTypeOfName(w);
    return w;
}

void BaseGameLayer::onNoMoves() {
    // With a win pending the level is about to end, so a dead board is left as it is.
    if (_levelState == 1000) return;
    lockBoard();
    audio_use_tool(7);
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                   resetChess(true);
                                   unlockBoard();
                               }),
                               nullptr));
}

// Hides the change of the board behind copies. Each plain piece gets a copy of its old picture and
// its own sprite is hidden; the board is then resorted at once underneath. Later, ring by ring
// from the middle, each copy disappears and the new piece in that cell is shown.
void BaseGameLayer::resetChess(bool recolour) {
    if (!_board) return;
    lockBoard();
    _board->touchChess();
    // A board without this layer still works: z is then 0, and the unlock below runs on the board
    // itself.
    TMXLayer* objects = _board->getLayer("object");
    const int z = objects ? objects->getLocalZOrder() : 0;
    const float w = _board->getLayerSize().width, h = _board->getLayerSize().height;
    float longest = 0;

    std::vector<GameObject*> plain;
    for (const auto& entry : _board->getAllObjects()) {
        GameObject* piece = entry.second;
        const TileType& t = piece->getTileType();
        // The same choice of plain fruits as in getNormalFruitTiles; specials and "fruit_11_01"
        // get no copy and are not hidden.
        if (t.isFruit() && t.thirdValue() == "01" && piece->getNormalType() != "fruit_11_01") plain.push_back(piece);
    }
    for (GameObject* piece : plain) {
        const Vec2 cell = piece->getPos();
        const std::string type = piece->getType();
        // The type may name a picture file; if there is none, it is taken as a sprite frame name
        // with ".png" added.
        Sprite* copy = FileUtils::getInstance()->isFileExist(type) ? Sprite::create(type)
                                                                   : Sprite::createWithSpriteFrameName(type + ".png");
        // Comes before the piece's sprite is hidden, so a piece without a picture stays visible.
        if (!copy) continue;
        copy->setAnchorPoint(Vec2(0.5f, 0.5f));
        copy->setPosition(_board->spritePositionAt(cell, Vec2(0.5f, 0.5f)));
        if (piece->getSprite()) {
            copy->setScaleX(piece->getSprite()->getScaleX());
            piece->getSprite()->setVisible(false);
        }
        _board->addChild(copy, z + 110);
        // The delay grows with the larger of the two distances from the middle, which gives square
        // rings. On a 9 by 9 board cell (4, 4) waits 0.5 * 0.06 = 0.03 s and cell (0, 4) waits 4.5
        // * 0.06 = 0.27 s.
        const float d = std::max(std::fabs(cell.x - w / 2), std::fabs(cell.y - h / 2)) * 0.06f;
        longest = std::max(longest, d);
        // Colour and cell are read now and kept by value, because the resort may move or change
        // the piece before the ring starts.
        const int colour = piece->getTileType().number();
        GameManage* board = _board;
        copy->runAction(Sequence::create(
            DelayTime::create(d), CallFunc::create([this, board, copy, cell, colour, z] {
                if (auto* ring = editor::Armature::create("shuaxin")) {
                    ring->getAnimation()->setMovementEventCallFunc(
                        [this](editor::Armature* a, editor::MovementEventType type, const std::string& id) {
                            animationEvent(a, type, id);
                        });
                    ring->getAnimation()->play("shuaxin_" + std::to_string(colour));
                    ring->setPosition(copy->getPosition());
                    ring->setAnchorPoint(copy->getAnchorPoint());
                    ring->setScale(1.2f);
                    board->addChild(ring, z + 111);
                }
                // The piece that now stands in the cell shows again, unless it is crashing.
                GameObject* now = board->getObjectOf(cell);
                if (now && now->getSprite() && !board->isCrashing(now)) now->getSprite()->setVisible(true);
            }),
            Hide::create(), RemoveSelf::create(), nullptr));
    }

    // Must follow the loop: the copies have to show the old pieces and stand in the old cells, or
    // the player would see no change.
    _board->resortChess(recolour);

    Node* unlockOn = objects ? static_cast<Node*>(objects) : static_cast<Node*>(_board);
    GameManage* board = _board;
    // Opens the board after the last ring: on a 9 by 9 board 0.27 + 0.43 = 0.7 s. It captures the
    // board alone, not this layer.
    unlockOn->runAction(
        Sequence::create(DelayTime::create(longest + 0.43f), CallFunc::create([board] { board->unlockForce(); }), nullptr));

    const Size tile = _board->getTileSize();
    const float s = _board->getScale();
    playSkeletonOnce(this, "armatureSpin/chongpai_Export/chongpai", "loop", 0, 18,
                     _board->getPosition() + Vec2(w * tile.width * s / 2, h * tile.height * s / 2));
    audio_use_tool(7);
}

// Lists the fruits that createLineFruit may pick from; the list is empty without a board. A piece
// with a user object or user data is taken as already in use.
std::vector<GameObject*> BaseGameLayer::getNormalFruitTiles(const std::vector<std::pair<int, Vec2>>& exclude,
                                                            bool noSurface) {
    std::vector<GameObject*> list;
    if (!_board) return list;
    for (const auto& entry : _board->getAllObjects()) {
        GameObject* piece = entry.second;
        if (!piece || piece->getUserObject() || piece->getUserData()) continue;
        const TileType& t = piece->getTileType();
        if (!t.isFruit() || t.thirdValue() != "01" || piece->getNormalType() == "fruit_11_01") continue;
        const Vec2 cell = piece->getPos();
        // A fruit under a tile of the "top" layer is left out in any case, one on a "surface" tile
        // only when `noSurface` is set.
        if (_board->getGameTileOf("top", cell)) continue;
        if (noSurface && _board->getGameTileOf("surface", cell)) continue;
        bool excluded = false;
        // Only the position of each pair counts. Neighbouring cells are at least 1 apart, so a
        // distance below 0.5 means the same cell despite float error.
        for (const auto& e : exclude) excluded = excluded || e.second.distance(cell) < 0.5f;
        if (!excluded) list.push_back(piece);
    }
    return list;
}
