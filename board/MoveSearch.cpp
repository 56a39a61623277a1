// The move test, slide tests and colour range.
#include "board/MoveSearch.h"

#include "board/GameTile.h"
#include "board/MatchSearch.h"

#include <algorithm>

using engine::Vec2;

namespace MoveSearch {

namespace {

// Decides whether two pieces may be swapped, whether the board still offers a move, and which
// colours a new piece in a cell may have. isCrashAble looks for near-complete patterns around each
// matchable piece and confirms the last step through canSlideBy, which leads to canSlideWith and
// the board's link test. genFruitTypeRange filters a set of names by what completedColours
// reports. All of it only reads the board.
const std::string kRainbow = "fruit_11_01";

bool isRainbow(const GameObject* p) {
    return p && p->isType(kRainbow);
}

bool matchable(const GameObject* p) {
    // Wider than MatchSearch::takesPart: a rainbow counts even with its crashRule flag off.
    return p && (isRainbow(p) || p->isCrashRuleEnable());
}

// X is similar to T: X matchable and X.isSimilar(T).
bool similarTo(const GameObject* x, const GameObject* t) {
    return matchable(x) && x->isSimilar(t);
}

// The first partner of a line pattern: matchable and T.isSimilar(S).
bool partnerOf(const GameObject* t, const GameObject* s) {
    // Here t is the receiver, while similarTo asks x. The receiver's type decides, so the two are
    // not interchangeable.
    return matchable(s) && t->isSimilar(s);
}

struct Slide {
    Vec2 from; // offset of the sliding piece from T
    Vec2 by;   // its move
};

} // namespace

bool canSlideWith(const BoardView& board, const GameObject* a, const GameObject* b) {
    if (!a || !b || !a->canTouch() || !b->canTouch()) return false;
    if (!board.isLinkable(a->getPos(), b->getPos())) return false;
    // A rainbow swaps only with a fruit, whichever of the two is dragged.
    if (isRainbow(a) && !b->getTileType().isFruit()) return false;
    if (isRainbow(b) && !a->getTileType().isFruit()) return false;
    return true;
}

bool canSlideBy(const BoardView& board, const GameObject* a, const Vec2& v) {
    if (!a) return false;
    GameObject* b = board.getObjectOf(a->getPos() + v);
    return b && canSlideWith(board, a, b);
}

bool isCombinablePair(const GameObject* a, const GameObject* b) {
    if (!a || !b || !a->getTileType().isFruit() || !b->getTileType().isFruit()) return false;
    const int ea = MatchSearch::_getEffectType(a), eb = MatchSearch::_getEffectType(b);
    // A rainbow combines with any fruit, even a plain one; otherwise both need an effect. A line
    // (1) with a cross (6) combines, a line with a plain piece (0) does not.
    return ea == MatchSearch::ShapeRainbow || eb == MatchSearch::ShapeRainbow || (ea > 0 && eb > 0);
}

bool isCrashAble(const BoardView& board) {
    auto at = [&](const Vec2& c) { return board.getObjectOf(c); };
    // Some listed piece similar to T slides as given.
    auto anySlide = [&](const GameObject* t, const Vec2& p, std::initializer_list<Slide> slides) {
        for (const Slide& s : slides) {
            GameObject* x = at(p + s.from);
            if (similarTo(x, t) && canSlideBy(board, x, s.by)) return true;
        }
        return false;
    };
    const Vec2 right(1, 0), left(-1, 0), up(0, 1), down(0, -1);
    for (const auto& [tag, t] : board.getAllObjects()) {
        if (!matchable(t)) continue;
        // Slides are offsets from T, the left or lower piece of a pair. With T at (3, 2) and its
        // partner at (4, 2), the first slide takes the piece at (1, 2) and moves it right to (2,
        // 2), making three in a row.
        const Vec2 p = t->getPos();
        // 1. Horizontal pair.
        if (partnerOf(t, at(p + right)) &&
            anySlide(t, p,
                     {{Vec2(-2, 0), right}, {Vec2(-1, 1), down}, {Vec2(-1, -1), up},
                      {Vec2(3, 0), left}, {Vec2(2, 1), down}, {Vec2(2, -1), up}}))
            return true;
        // 2. Vertical pair.
        if (partnerOf(t, at(p + up)) &&
            anySlide(t, p,
                     {{Vec2(0, 3), down}, {Vec2(-1, 2), right}, {Vec2(1, 2), left},
                      {Vec2(0, -2), up}, {Vec2(-1, -1), right}, {Vec2(1, -1), left}}))
            return true;
        // 3. Horizontal gap.
        if (partnerOf(t, at(p + Vec2(2, 0))) && anySlide(t, p, {{Vec2(1, 1), down}, {Vec2(1, -1), up}}))
            return true;
        // 4. Vertical gap.
        if (partnerOf(t, at(p + Vec2(0, 2))) && anySlide(t, p, {{Vec2(-1, 1), right}, {Vec2(1, 1), left}}))
            return true;
        // 5. Square: a complete square with T, and a similar piece sliding toward it.
        for (const Vec2& d : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
            if (!(similarTo(at(p + d), t) && similarTo(at(p + Vec2(d.x, 0)), t) && similarTo(at(p + Vec2(0, d.y)), t)))
                continue;
            if (anySlide(t, p, {{Vec2(0, -d.y), Vec2(0, d.y)}, {Vec2(-d.x, 0), Vec2(d.x, 0)}})) return true;
        }
        // 6. Two specials, and 7. a rainbow: the pair the swap test combines.
        if (t->getTileType().isFruit() && MatchSearch::_getEffectType(t) > 0)
            for (const Vec2& d : {right, left, up, down}) {
                GameObject* n = at(p + d);
                // n is null where no piece stands; canSlideWith turns that away.
                if (canSlideWith(board, t, n) && isCombinablePair(t, n)) return true;
            }
    }
    return false;
}

std::vector<std::string> completedColours(const BoardView& board, const Vec2& cell) {
    auto fruitPart = [&](const GameObject* p) {
        return p && p->getTileType().isFruit() && p->isCrashRuleEnable();
    };
    // The plain names of the colours a pattern completes.
    std::vector<std::string> removed;
    auto pattern = [&](std::initializer_list<Vec2> offsets) {
        // Room for three offsets, the most a pattern below passes; a longer pattern needs a larger
        // array.
        const GameObject* pieces[3] = {nullptr, nullptr, nullptr};
        size_t n = 0;
        for (const Vec2& o : offsets) {
            const GameObject* q = board.getObjectOf(cell + o);
            if (!fruitPart(q)) return;
            pieces[n++] = q;
        }
        // Asked both ways because similarity depends on which piece is the receiver.
        for (size_t i = 1; i < n; ++i)
            if (!pieces[i]->isSimilar(pieces[0]) || !pieces[0]->isSimilar(pieces[i])) return;
        const TileType& t = pieces[0]->getTileType();
        // The third part is replaced by "01", so two special pieces such as "fruit_03_02" still
        // rule out the plain name "fruit_03_01".
        removed.push_back(t.firstValue() + "_" + t.secondeValue() + "_01");
    };
    // The cell itself is not read, as the new piece would fill it. It can end a line of three,
    // stand in its middle (the next two patterns) or be the corner of a square.
    for (const Vec2& d : {Vec2(-1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(1, 0)}) pattern({d, d * 2});
    pattern({Vec2(0, 1), Vec2(0, -1)});
    pattern({Vec2(-1, 0), Vec2(1, 0)});
    for (const Vec2& d : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) pattern({d, Vec2(d.x, 0), Vec2(0, d.y)});
    return removed;
}

std::set<std::string> genFruitTypeRange(const BoardView& board, const Vec2& cell, const std::set<std::string>& set) {
    const std::vector<std::string> removed = completedColours(board, cell);
    if (removed.empty()) return set;
    std::set<std::string> range;
    // Names arrive in set order, so the end is the right hint for each insertion. The range comes
    // out empty if each name was ruled out, and the caller must expect that.
    for (const std::string& name : set)
        if (std::find(removed.begin(), removed.end(), name) == removed.end()) range.insert(range.end(), name);
    return range;
}

} // namespace MoveSearch
