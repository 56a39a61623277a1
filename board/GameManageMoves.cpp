// The dead board (no move left), the shuffle with or without new colours, and the hints:
// after 4 s without a touch the best moves pulse in turn, every 3 s, until the next touch.
#include "board/GameManage.h"

#include "board/BoardRefs.h"
#include "board/BoardTags.h"
#include "board/CrashDelegate.h"
#include "board/MatchSearch.h"
#include "board/MoveSearch.h"
#include "core/Log.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Sprite.h"

#include <cstdlib>

using namespace engine;

namespace {
// Finds out whether a move is left, mixes the pieces when asked to, and shows hints. The hint
// lists keep references to their pieces from startDoPrompts until stopDoPrompts, while
// switchPrompts uses this counter to choose the next list. Each hint moves the anchor of its
// sprites for the pulse, and it must be put back whether the pulse ends or is stopped.
int s_promptCounter = 0; // shared by every board

// Changes the anchor without moving the picture. Going from (0.5, 0) to (0.5, 0.5) on a sprite 80
// high at scale 1 raises its position by 40. The scale counts because the content size is given
// unscaled.
void anchorKeepingPlace(Node* n, const Vec2& anchor) {
    const Vec2 a = n->getAnchorPoint();
    const Size& size = n->getContentSize();
    n->setPosition(n->getPosition() + Vec2((anchor.x - a.x) * size.width * n->getScaleX(),
                                           (anchor.y - a.y) * size.height * n->getScaleY()));
    n->setAnchorPoint(anchor);
}
} // namespace

bool GameManage::isCrashAble() const {
    return MoveSearch::isCrashAble(*this);
}

bool GameManage::checkUnmoves() {
    if (isCrashAble()) return false;
    // This method doesn't undo the lock itself, so after a true result the board stays closed to
    // touches until something else unlocks it.
    lock();
    if (_delegate) _delegate->onNoMoves();
    return true;
}

// Mixes only touchable plain fruits; specials and obstacles keep their cells. Each try goes on
// from the layout the last one left, and after the last try that layout stays, even if it gives no
// move.
bool GameManage::resortChess(bool recolour) {
    PieceList candidates;
    for (auto& [tag, p] : getAllObjects()) {
        const TileType& t = p->getTileType();
        if (p->canTouch() && t.isFruit() && t.secondeValue() != "11" && t.thirdValue() == "01") candidates.push_back(p);
    }
    BoardRefs::HeldList<GameObject> held(candidates);
    bool found = false;
    for (int attempt = 0; attempt < kShuffleAttempts && !found; ++attempt) {
        MoveSearch::shuffleOrder(candidates);
        // Neighbours in the shuffled list change places. With 7 candidates that makes three pairs,
        // and the last one stays where it is for this try.
        for (size_t i = 1; i < candidates.size(); i += 2) swapObject(candidates[i - 1], candidates[i]);
        if (recolour) {
            std::set<std::string> names;
            for (GameObject* p : candidates) names.insert(p->getType());
            for (GameObject* p : candidates) {
                const TileType& t = p->getTileType();
                if (!t.isFruit() || t.secondeValue() == "11" || t.thirdValue() != "01") continue;
                // Only types already present among the candidates are offered. A piece whose type
                // is within the range allowed for its cell keeps it, and an empty range changes
                // nothing.
                std::set<std::string> range = _genFruitTypeRange(p->getPos(), names);
                if (range.empty() || range.count(p->getType())) continue;
                std::vector<std::string> r(range.begin(), range.end());
                const std::string pick = r[static_cast<size_t>(lrand48()) % r.size()];
                p->setType(pick);
                setSpriteOf(p->getPos(), pick);
            }
            found = isCrashAble();
        } else {
            found = isCrashAble() || MatchSearch::hasShapeCrash(*this);
        }
    }
    if (!found) kelvo::log("GameManage: no shuffle of %zu pieces gave a move in %d tries", candidates.size(), kShuffleAttempts);
    // The swaps above change cells only, so the sprites are moved to them here. The cached hints
    // belong to the old layout and must go as well.
    resetAllObjPos();
    clearPromptCache();
    // Asks about moves only: a layout accepted above just because it holds a ready match returns
    // false.
    return isCrashAble();
}

// --- Hints ---------------------------------------------------------------------------------------

void GameManage::startDoPrompts(float period) {
    if (!_promptList.empty() || _noPromptsFound || !_promper) return;
    std::vector<PieceList> prompts = _promper->getBestPrompts(5);
    if (prompts.empty()) {
        _noPromptsFound = true; // nothing to show until the board changes
        return;
    }
    for (PieceList& p : prompts) BoardRefs::retainAll(p);
    _promptList = std::move(prompts);
    s_promptCounter = 0;
    // Shows the first hint at once; the timer brings the following ones.
    switchPrompts();
    schedule([this](float) { switchPrompts(); }, period, "DoPrompts");
}

void GameManage::switchPrompts() {
    if (_promptList.empty()) return;
    // The counter wraps round the list: with 3 hints it shows 0, 1, 2, 0 and so on.
    BoardRefs::assign(_shownPrompt, _promptList[static_cast<size_t>(s_promptCounter) % _promptList.size()]);
    ++s_promptCounter;
    for (GameObject* p : _shownPrompt) {
        Sprite* s = p->getSprite();
        if (!s || getObjectOf(p->getPos()) != p) continue;
        anchorKeepingPlace(s, Vec2(0.5f, 0.5f));
        auto* pulse = ScaleBy::create(0.3f, 0.8f);
        // Four steps of 0.3 s shrink the sprite to 0.8 and bring it back twice, 1.2 s in all. The
        // centred anchor makes it shrink towards its middle, and the last step puts the anchor
        // back at the bottom.
        Action* seq = Sequence::create(pulse, pulse->reverse(), pulse->clone(), pulse->reverse(),
                                       CallFuncN::create([](Node* n) { anchorKeepingPlace(n, Vec2(0.5f, 0)); }), nullptr);
        seq->setTag(BoardTags::HintPulse);
        s->runAction(seq);
    }
}

void GameManage::stopDoPrompts() {
    // Cleared before the early return, so that a fruitless search doesn't block the next one.
    _noPromptsFound = false;
    if (_promptList.empty()) return;
    unschedule("DoPrompts");
    for (GameObject* p : _shownPrompt) {
        Sprite* s = p->getSprite();
        if (!s || getObjectOf(p->getPos()) != p) continue;
        s->stopActionByTag(BoardTags::HintPulse);
        // Stopping the pulse skips its last step, so scale and anchor are restored by hand. The
        // scale comes first because the anchor shift depends on it: a sprite 80 high still at 0.8
        // would move by 32 instead of 40.
        s->setScale(1);
        anchorKeepingPlace(s, Vec2(0.5f, 0));
    }
    BoardRefs::releaseAll(_shownPrompt);
    for (PieceList& p : _promptList) BoardRefs::releaseAll(p);
    _promptList.clear();
}
