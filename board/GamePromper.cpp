// The hint finder's lists, shape rules and score.
#include "board/GamePromper.h"

#include "board/GameTile.h"
#include "board/MoveSearch.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Board y grows upward, so up is +1. The order of kRunVector below must match the Direction enum,
// because the rules index the runs and the vectors with the same number.
const Vec2 kUp(0, 1), kDown(0, -1), kLeft(-1, 0), kRight(1, 0);
// Run vectors by direction index.
const Vec2 kRunVector[4] = {kUp, kDown, kLeft, kRight};

// Order does not matter: {a, b} equals {b, a}. The swap lists need this because a pair whose two
// pieces both qualify is met once from each side. Lists of any other length never match, so shape
// prompts pass through untouched.
bool samePair(const PieceList& a, const PieceList& b) {
    return a.size() == 2 && b.size() == 2 &&
           ((a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]));
}

bool containsPair(const std::vector<PieceList>& list, const PieceList& pair) {
    for (const PieceList& p : list)
        if (samePair(p, pair)) return true;
    return false;
}

void append(PieceList& to, const PieceList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

bool contains(const PieceList& list, const GameObject* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

bool isLine(const std::string& v) {
    return v == "02" || v == "03";
}

} // namespace

// The board is kept by reference and must outlive this object. The bonus test may be empty;
// count3PromptsScore checks for that before calling it.
GamePromper::GamePromper(const BoardView& board, BonusTest bonus) : _board(board), _bonus(std::move(bonus)) {}

bool GamePromper::canSlideWith(const GameObject* a, const GameObject* b) const {
    return MoveSearch::canSlideWith(_board, a, b);
}

bool GamePromper::canSlideBy(const GameObject* a, const Vec2& v) const {
    return MoveSearch::canSlideBy(_board, a, v);
}

// --- Runs --------------------------------------------------------------------------------------

PieceList GamePromper::getSimilarObjectsOf(const Vec2& p, const TileType& t, const Vec2& d) const {
    PieceList run;
    // The walk starts one cell past p, so whatever stands at p is not part of the run, and front()
    // is the direct neighbour that could slide into p. It ends at the first gap, mismatch or board
    // edge, so d must not be zero.
    for (Vec2 c = p + d; _board.isValidPos(c); c += d) {
        GameObject* q = _board.getObjectOf(c);
        if (!q || !q->isCrashRuleEnable() || !q->getTileType().equals(t)) break;
        run.push_back(q);
    }
    return run;
}

PieceList GamePromper::getSimilarObjectsOfTian(const Vec2& p, const TileType& t, const Vec2& d) const {
    PieceList corners;
    // For d = (1, -1) the cells read are (1, -1), (1, 0) and (0, -1) from p. One that fails gives
    // an empty list, so callers get three corners or none.
    for (const Vec2& o : {d, Vec2(d.x, 0), Vec2(0, d.y)}) {
        GameObject* q = _board.getObjectOf(p + o);
        if (!q || !q->isCrashRuleEnable() || !q->getTileType().equals(t)) return {};
        corners.push_back(q);
    }
    return corners;
}

// The run on the left starts at p + (-1, 0), so its first piece has to move by (1, 0), the negated
// run vector, to reach p. The empty test must come first because front() needs an element.
bool GamePromper::slidesIn(const PieceList runs[4], int index) const {
    return !runs[index].empty() && canSlideBy(runs[index].front(), -kRunVector[index]);
}

// --- Swaps -------------------------------------------------------------------------------------

std::vector<GamePromper::Prompt> GamePromper::_getRainbowSwapPrompt(
    const std::function<bool(const TileType&)>& partner) const {
    std::vector<Prompt> prompts;
    for (const auto& [tag, a] : _board.getAllObjects()) {
        if (!a->isType("fruit_11_01")) continue;
        for (const Vec2& d : {kUp, kDown, kRight, kLeft}) {
            GameObject* b = _board.getObjectOf(a->getPos() + d);
            // Only the neighbour is put to the partner test, since a's type is already fixed by
            // the check above. The slide is tested from a toward b, which is why a goes first in
            // the prompt and later becomes the mover.
            if (!b || !b->getTileType().isFruit() || !partner(b->getTileType()) || !canSlideBy(a, d)) continue;
            Prompt prompt{a, b};
            if (!containsPair(prompts, prompt)) prompts.push_back(prompt);
        }
    }
    return prompts;
}

// The pair test is ordered, but every fruit takes a turn as a, so a mixed pair such as "04" beside
// "02" is still found, on the turn of the "04" piece. Pairs of equal kind are found on both turns,
// and containsPair drops the second.
std::vector<GamePromper::Prompt> GamePromper::_getEffectSwapPrompt(
    const std::function<bool(const TileType&, const TileType&)>& pair) const {
    std::vector<Prompt> prompts;
    for (const auto& [tag, a] : _board.getAllObjects()) {
        if (!a->getTileType().isFruit()) continue;
        for (const Vec2& d : {kUp, kDown, kRight, kLeft}) {
            GameObject* b = _board.getObjectOf(a->getPos() + d);
            if (!b || !b->getTileType().isFruit() || !canSlideBy(a, d) || !pair(a->getTileType(), b->getTileType()))
                continue;
            Prompt prompt{a, b};
            if (!containsPair(prompts, prompt)) prompts.push_back(prompt);
        }
    }
    return prompts;
}

std::vector<GamePromper::Prompt> GamePromper::getPriority1() const {
    return _getRainbowSwapPrompt([](const TileType& t) { return t.is("fruit_11_01"); });
}
std::vector<GamePromper::Prompt> GamePromper::getPriority2() const {
    return _getRainbowSwapPrompt([](const TileType& t) { return t.thirdValue() == "04"; });
}
std::vector<GamePromper::Prompt> GamePromper::getPriority3() const {
    return _getRainbowSwapPrompt([](const TileType& t) { return t.thirdValue() == "05"; });
}
std::vector<GamePromper::Prompt> GamePromper::getPriority4() const {
    return _getRainbowSwapPrompt([](const TileType& t) { return isLine(t.thirdValue()); });
}
std::vector<GamePromper::Prompt> GamePromper::getPriority16() const {
    return _getRainbowSwapPrompt([](const TileType& t) { return t.thirdValue() == "01"; });
}

namespace {
// Both tests are captured by copy, so the returned function stays valid after the arguments are
// gone. The first test applies to the piece that slides, the second to its neighbour.
std::function<bool(const TileType&, const TileType&)> pairTest(std::function<bool(const std::string&)> first,
                                                              std::function<bool(const std::string&)> second) {
    return [first, second](const TileType& a, const TileType& b) {
        return first(a.thirdValue()) && second(b.thirdValue());
    };
}
bool isCross(const std::string& v) {
    return v == "04";
}
bool isHammer(const std::string& v) {
    return v == "05";
}
} // namespace

std::vector<GamePromper::Prompt> GamePromper::getPriority10() const {
    return _getEffectSwapPrompt(pairTest(isCross, isCross));
}
std::vector<GamePromper::Prompt> GamePromper::getPriority11() const {
    return _getEffectSwapPrompt(pairTest(isCross, isHammer));
}
std::vector<GamePromper::Prompt> GamePromper::getPriority12() const {
    return _getEffectSwapPrompt(pairTest(isCross, isLine));
}
std::vector<GamePromper::Prompt> GamePromper::getPriority13() const {
    return _getEffectSwapPrompt(pairTest(isHammer, isHammer));
}
std::vector<GamePromper::Prompt> GamePromper::getPriority14() const {
    return _getEffectSwapPrompt(pairTest(isHammer, isLine));
}
std::vector<GamePromper::Prompt> GamePromper::getPriority15() const {
    return _getEffectSwapPrompt(pairTest(isLine, isLine));
}

// --- Shapes ------------------------------------------------------------------------------------

std::vector<GamePromper::RunEntry> GamePromper::runTable() const {
    std::vector<RunEntry> table;
    for (const auto& [tag, piece] : _board.getAllObjects()) {
        if (!piece->canTouch()) continue;
        const Vec2 p = piece->getPos();
        // Distinct neighbour types, in the order up, down, left, right.
        const TileType* types[4];
        // Four neighbours give at most four distinct types, so the array cannot overflow. Only
        // neighbour types are worth trying, because a run has to begin right beside the cell.
        size_t typeCount = 0;
        for (const Vec2& d : {kUp, kDown, kLeft, kRight}) {
            GameObject* n = _board.getObjectOf(p + d);
            if (!n || !n->isCrashRuleEnable()) continue;
            bool known = false;
            for (size_t i = 0; i < typeCount; ++i) known = known || types[i]->equals(n->getTileType());
            // This stores the address of the neighbour's own type, not a copy. The table is
            // therefore good only while those pieces exist and the board stays as it was read.
            if (!known) types[typeCount++] = &n->getTileType();
        }
        bool first = true;
        for (size_t ti = 0; ti < typeCount; ++ti) {
            // The entry describes the cell as if a piece of this type stood in it: the runs leave
            // out the piece there now. One run must supply the slider and another the pieces it
            // joins, hence the minimum of two runs.
            RunEntry e{piece, p, types[ti], {}, first};
            int nonEmpty = 0;
            for (int i = 0; i < 4; ++i) {
                e.runs[i] = getSimilarObjectsOf(p, *types[ti], kRunVector[i]);
                if (!e.runs[i].empty()) ++nonEmpty;
            }
            // Rules need at least two runs; the entry still marks where the piece's types begin.
            if (nonEmpty < 2) {
                // If the first type is rejected, a placeholder with a null type carries the
                // start-of-piece flag in its place. Without it, movesOf would not see the change
                // of piece and would carry a slide direction over from the previous one.
                if (first) table.push_back({piece, p, nullptr, {}, true});
                first = false;
                continue;
            }
            table.push_back(std::move(e));
            first = false;
        }
    }
    return table;
}

std::vector<GamePromper::PromptMove> GamePromper::movesOf(ShapeRule rule) const {
    return movesOf(rule, runTable());
}

std::vector<GamePromper::PromptMove> GamePromper::movesOf(ShapeRule rule, const std::vector<RunEntry>& table) const {
    std::vector<PromptMove> prompts;
    bool hasDirection = false; // remembered for a piece across its types
    Vec2 direction;
    for (const RunEntry& e : table) {
        // A direction found for one type of a piece also serves its later types, but must not leak
        // to the next piece.
        if (e.firstOfPiece) hasDirection = false;
        if (!e.type) continue;
        const TileType& t = *e.type;
        const Vec2 p = e.cell;
        Prompt prompt;
        // A rule that gives a slide direction overwrites the marker.
        const Vec2 marker(99, 99);
        Vec2 dir = marker;
        GameObject* mover = nullptr;
        // The rule signature has no room for the cell, so it is handed over through this mutable
        // member, which rule7 reads. It must be set before the call, and calls on the same object
        // must not run at the same time.
        _cell = p;
        (this->*rule)(e.runs, prompt, &dir, &mover);
        if (dir != marker) {
            direction = dir;
            hasDirection = true;
        }
        // A rule that does not fit leaves the prompt empty, and it is dropped here.
        if (prompt.size() < 3) continue;
        // Larger matches also take in a square that touches the cell. Plain threes are too short
        // for this, and rule6 never reports a direction, so its prompts stay as they are.
        if (prompt.size() >= 4 && hasDirection) {
            for (const Vec2& d : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
                // Only the diagonals on the side the mover heads for are kept. With direction (1,
                // 0) these are (1, 1) and (1, -1); the other two would need a corner in the cell
                // the mover leaves.
                if (d.x != direction.x && d.y != direction.y) continue;
                PieceList corners = getSimilarObjectsOfTian(p, t, d);
                if (corners.empty()) continue;
                // Corners beside the cell are often in the runs already, so only new ones are
                // added. The first square found ends the search.
                for (GameObject* c : corners)
                    if (!contains(prompt, c)) prompt.push_back(c);
                break;
            }
        }
        prompts.push_back({prompt, mover, p});
    }
    return prompts;
}

std::vector<GamePromper::Prompt> GamePromper::_getPromptsOf(ShapeRule rule) const {
    std::vector<Prompt> prompts;
    for (PromptMove& m : movesOf(rule)) prompts.push_back(std::move(m.prompt));
    return prompts;
}

void GamePromper::rule5(const PieceList r[4], Prompt& prompt, Vec2* direction, GameObject** mover) const {
    // Two or more on both sides of the cell plus the slider make at least five: 2 + 2 + 1. If
    // neither left nor right can slide in, control falls through to the horizontal case. When both
    // sides could, left wins here and up wins below.
    if (r[Up].size() >= 2 && r[Down].size() >= 2) {
        for (int side : {Left, Right}) {
            if (!slidesIn(r, side)) continue;
            append(prompt, r[Up]);
            append(prompt, r[Down]);
            prompt.push_back(r[side].front());
            *direction = -kRunVector[side];
            *mover = r[side].front();
            return;
        }
    }
    if (r[Left].size() >= 2 && r[Right].size() >= 2) {
        for (int side : {Up, Down}) {
            if (!slidesIn(r, side)) continue;
            append(prompt, r[Left]);
            append(prompt, r[Right]);
            prompt.push_back(r[side].front());
            *direction = -kRunVector[side];
            *mover = r[side].front();
            return;
        }
    }
}

void GamePromper::rule9(const PieceList r[4], Prompt& prompt, Vec2* direction, GameObject** mover) const {
    // The total must be exactly three, split as 1 + 2, 2 + 1, 3 + 0 or the reverse, so that the
    // slider completes a line of four. The whole side run joins the prompt, with the slider as its
    // first piece.
    if (r[Up].size() + r[Down].size() != 3) return;
    for (int side : {Left, Right}) {
        if (!slidesIn(r, side)) continue;
        append(prompt, r[Up]);
        append(prompt, r[Down]);
        append(prompt, r[side]);
        *direction = -kRunVector[side];
        *mover = r[side].front();
        return;
    }
}

void GamePromper::rule8(const PieceList r[4], Prompt& prompt, Vec2* direction, GameObject** mover) const {
    // This is the horizontal counterpart of rule9, with up tried before down. Here only the slider
    // is taken from the side run, so the prompt has exactly four pieces before movesOf widens it.
    if (r[Left].size() + r[Right].size() != 3) return;
    for (int side : {Up, Down}) {
        if (!slidesIn(r, side)) continue;
        append(prompt, r[Left]);
        append(prompt, r[Right]);
        prompt.push_back(r[side].front());
        *direction = -kRunVector[side];
        *mover = r[side].front();
        return;
    }
}

void GamePromper::rule6(const PieceList r[4], Prompt& prompt, Vec2*, GameObject** mover) const {
    for (int i : {Up, Down, Left, Right}) {
        if (r[i].size() < 2) continue;
        int a = -1;
        // The second arm has to be perpendicular to the first. Just one is chosen for each i, the
        // first with two or more pieces, and the choice is not revisited if no slider fits it.
        if (i == Up || i == Down)
            a = r[Left].size() >= 2 ? Left : (r[Right].size() >= 2 ? Right : -1);
        else if (i == Left)
            a = r[Up].size() >= 2 ? Up : (r[Down].size() >= 2 ? Down : -1);
        else
            a = r[Down].size() >= 2 ? Down : (r[Up].size() >= 2 ? Up : -1);
        if (a < 0) continue;
        for (int j : {Up, Down, Left, Right}) {
            // The slider must come from a direction that is neither arm, since taking a piece out
            // of an arm would break it. With Up = 2, Left = 2 and Down = 1, the piece below moves
            // up and the prompt has 2 + 2 + 1 = 5 pieces.
            if (j == i || j == a || !slidesIn(r, j)) continue;
            append(prompt, r[i]);
            append(prompt, r[a]);
            prompt.push_back(r[j].front());
            *mover = r[j].front();
            return;
        }
    }
}

void GamePromper::rule6_1(const PieceList r[4], Prompt& prompt, Vec2* direction, GameObject** mover) const {
    for (int i = 0; i < 4; ++i)
        if (r[i].empty()) return;
    bool found = false;
    Vec2 dir;
    GameObject* slider = nullptr;
    // The slider comes from the side opposite the run of exactly two, so its direction of travel
    // points at that run. With Up = 2 and one piece on each other side, the lower piece moves up,
    // completing three in the column and three in the row. The tests are not exclusive: a later
    // one replaces an earlier one, so the Right case has the last word.
    if (r[Up].size() == 2 && slidesIn(r, Down)) found = true, dir = kUp, slider = r[Down].front();
    if (r[Down].size() == 2 && slidesIn(r, Up)) found = true, dir = kDown, slider = r[Up].front();
    if (r[Left].size() == 2 && slidesIn(r, Right)) found = true, dir = kLeft, slider = r[Right].front();
    if (r[Right].size() == 2 && slidesIn(r, Left)) found = true, dir = kRight, slider = r[Left].front();
    if (!found) return;
    for (int i : {Up, Down, Left, Right}) append(prompt, r[i]);
    *direction = dir;
    *mover = slider;
}

void GamePromper::rule7(const PieceList r[4], Prompt& prompt, Vec2* direction, GameObject** mover) const {
    const GameObject* first = nullptr;
    for (int i : {Up, Down, Left, Right})
        if (!r[i].empty()) {
            first = r[i].front();
            break;
        }
    if (!first) return;
    // The rule is not told the type, but all runs of an entry share one, so any piece of a
    // non-empty run can supply it.
    const TileType t = first->getTileType();
    Vec2 square;
    PieceList corners;
    for (const Vec2& d : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
        corners = getSimilarObjectsOfTian(_cell, t, d);
        if (!corners.empty()) {
            square = d;
            break;
        }
    }
    if (corners.empty()) return;
    bool any = false;
    Vec2 dir;
    // The piece from the side away from the square slides in.
    const int xSide = square.x < 0 ? Right : Left;
    // For a square toward (1, 1) the candidates are the pieces to the left and below, because
    // those to the right and above are corners and must stay put.
    const int ySide = square.y < 0 ? Up : Down;
    if (slidesIn(r, xSide)) {
        prompt.push_back(r[xSide].front());
        dir = -kRunVector[xSide];
        *mover = r[xSide].front();
        any = true;
    }
    // If both pieces can slide, both join the prompt, but the vertical one overwrites the
    // direction and the mover, so it is the one that is reported.
    if (slidesIn(r, ySide)) {
        prompt.push_back(r[ySide].front());
        dir = -kRunVector[ySide];
        *mover = r[ySide].front();
        any = true;
    }
    if (!any) {
        prompt.clear();
        return;
    }
    // The first pieces of these two runs are the corners beside the cell, so the loop that follows
    // normally adds only the diagonal one. With single-piece runs and one slider the prompt has 1
    // + 1 + 1 + 1 = 4 pieces.
    append(prompt, r[square.x > 0 ? Right : Left]);
    append(prompt, r[square.y > 0 ? Up : Down]);
    for (GameObject* c : corners)
        if (!contains(prompt, c)) prompt.push_back(c);
    *direction = dir;
}

void GamePromper::rule3(const PieceList r[4], Prompt& prompt, Vec2*, GameObject** mover) const {
    int k = 0;
    for (int i = 0; i < 4; ++i)
        if (!r[i].empty()) ++k;
    std::vector<Prompt> candidates;
    // With two non-empty runs, one must hold exactly two pieces and the other gives the slider; an
    // empty m is turned down by slidesIn. If both hold two, each can play either part, and both
    // candidates go to the score.
    if (k == 2) {
        for (int j : {Up, Down, Left, Right}) {
            if (r[j].size() != 2) continue;
            for (int m : {Up, Down, Left, Right}) {
                if (m == j || !slidesIn(r, m)) continue;
                Prompt c = r[j];
                c.push_back(r[m].front());
                candidates.push_back(c);
            }
        }
    } else if (k == 3) {
        // With three non-empty runs, a single piece on each side of the cell forms the line and
        // the remaining run gives the slider. Any other count of runs leaves no candidates, and so
        // an empty prompt.
        if (r[Up].size() == 1 && r[Down].size() == 1) {
            for (int side : {Left, Right})
                if (slidesIn(r, side)) candidates.push_back({r[Up][0], r[Down][0], r[side].front()});
        } else if (r[Left].size() == 1 && r[Right].size() == 1) {
            if (slidesIn(r, Up))
                candidates.push_back({r[Left][0], r[Right][0], r[Up].front()});
            else if (slidesIn(r, Down))
                candidates.push_back({r[Left][0], r[Right][0], r[Down].front()});
        }
    }
    prompt = getBest3Prompt(candidates);
    if (!prompt.empty()) *mover = prompt.back(); // every candidate ends with its sliding piece
}

std::vector<GamePromper::Prompt> GamePromper::getPriority5() const {
    return _getPromptsOf(&GamePromper::rule5);
}
std::vector<GamePromper::Prompt> GamePromper::getPriority6() const {
    return _getPromptsOf(&GamePromper::rule6);
}
std::vector<GamePromper::Prompt> GamePromper::getPriority6_1() const {
    return _getPromptsOf(&GamePromper::rule6_1);
}
std::vector<GamePromper::Prompt> GamePromper::getPriority7() const {
    return _getPromptsOf(&GamePromper::rule7);
}
std::vector<GamePromper::Prompt> GamePromper::getPriority8() const {
    return _getPromptsOf(&GamePromper::rule8);
}
std::vector<GamePromper::Prompt> GamePromper::getPriority9() const {
    return _getPromptsOf(&GamePromper::rule9);
}

std::vector<GamePromper::PromptMove> GamePromper::all3Moves(const std::vector<RunEntry>& table) const {
    std::vector<PromptMove> all = movesOf(&GamePromper::rule3, table);
    // A stable sort keeps prompts of equal score in table order, so the same board gives the same
    // hints.
    std::stable_sort(all.begin(), all.end(),
                     [this](const PromptMove& a, const PromptMove& b) { return comparePrompts(a.prompt, b.prompt); });
    return all;
}

std::vector<GamePromper::Prompt> GamePromper::getAll3Prompts() const {
    std::vector<Prompt> prompts;
    for (PromptMove& m : all3Moves(runTable())) prompts.push_back(std::move(m.prompt));
    return prompts;
}

std::vector<GamePromper::PromptMove> GamePromper::swapMoves(const std::vector<Prompt>& swaps) const {
    std::vector<PromptMove> moves;
    // The first piece of a swap is the one whose slide was tested, so it is the mover and the
    // second one's cell is the target.
    for (const Prompt& p : swaps) moves.push_back({p, p[0], p[1]->getPos()});
    return moves;
}

// --- Score and order ---------------------------------------------------------------------------

int GamePromper::count3PromptsScore(const Prompt& prompt) const {
    if (prompt.size() < 3) return 0;
    int score = 0;
    // The first piece's type decides for the whole prompt, and the bonus is then added per piece:
    // 150 for a plain three.
    const bool bonus = _bonus && _bonus(prompt[0]->getTileType());
    for (const GameObject* p : prompt) {
        const std::string v = p->getTileType().thirdValue();
        if (v == "04")
            score += 400;
        else if (v == "05")
            score += 300;
        else if (v == "03" || v == "02")
            score += 200;
        if (bonus) score += 50;
    }
    const int h = _board.getBoardHeight();
    const int y0 = static_cast<int>(prompt[0]->getPosY()), y1 = static_cast<int>(prompt[1]->getPosY()),
              y2 = static_cast<int>(prompt[2]->getPosY());
    // Position adds a small term that grows as y falls. With h = 9, a row at y = 3 gives 2 * (9 -
    // 3) - 1 = 11, and a column over y = 3, 4, 5 gives 3 * (9 - 1 - 3) = 15. At that height the
    // term is at most 24 for y from 0 up, below the 50 of one bonus piece, so it mainly settles
    // ties.
    if ((y0 == y1) + (y0 == y2) + 1 > 1) {
        const int m = y0 == y1 ? y0 : y1;
        score += 2 * (h - m) - 1;
    } else {
        const int m = std::min(std::min(y0, y1), y2);
        score += 3 * (h - 1 - m);
    }
    return score;
}

bool GamePromper::comparePrompts(const Prompt& a, const Prompt& b) const {
    // The comparison must stay strict: std::stable_sort requires that equal prompts compare false
    // both ways.
    return count3PromptsScore(a) > count3PromptsScore(b);
}

GamePromper::Prompt GamePromper::getBest3Prompt(const std::vector<Prompt>& prompts) const {
    Prompt best;
    int bestScore = 0;
    for (const Prompt& p : prompts) {
        const int s = count3PromptsScore(p);
        // The empty test accepts the first prompt whatever its score. After that only a higher
        // score wins, so ties go to the earlier candidate, and no candidates give an empty prompt.
        if (best.empty() || s > bestScore) {
            best = p;
            bestScore = s;
        }
    }
    return best;
}

std::vector<GamePromper::PromptMove> GamePromper::getBestPromptMoves(size_t n) const {
    using Producer = std::function<std::vector<PromptMove>()>;
    // The runs are read once, and only when a shape rule is reached.
    std::vector<RunEntry> table;
    bool tableRead = false;
    auto runs = [&]() -> const std::vector<RunEntry>& {
        if (!tableRead) {
            table = runTable();
            tableRead = true;
        }
        return table;
    };
    auto shape = [&](ShapeRule rule) { return [this, rule, &runs] { return movesOf(rule, runs()); }; };
    // The position in this array is the ranking: a prompt from an earlier producer always comes
    // before one from a later producer, whatever their scores. The producers hold references to
    // locals of this call and must not outlive it.
    const Producer order[] = {
        [this] { return swapMoves(getPriority1()); },  [this] { return swapMoves(getPriority2()); },
        [this] { return swapMoves(getPriority4()); },  shape(&GamePromper::rule5),
        shape(&GamePromper::rule6),                     shape(&GamePromper::rule6_1),
        shape(&GamePromper::rule7),                     shape(&GamePromper::rule8),
        shape(&GamePromper::rule9),                     [this] { return swapMoves(getPriority10()); },
        [this] { return swapMoves(getPriority12()); }, [this] { return swapMoves(getPriority15()); },
        [this] { return swapMoves(getPriority16()); }, [this, &runs] { return all3Moves(runs()); },
    };
    std::vector<PromptMove> best;
    std::vector<Prompt> shown;
    for (const Producer& produce : order) {
        // Checking before the call means that later producers do no work once n prompts are
        // collected, and that n = 0 reads nothing from the board.
        if (best.size() >= n) break;
        for (PromptMove& m : produce()) {
            if (best.size() >= n) break;
            // A swap of the same two pieces as an earlier prompt is not shown twice.
            if (m.prompt.size() == 2 && containsPair(shown, m.prompt)) continue;
            // The copy has to be made before the move on the next line, which empties m.prompt.
            shown.push_back(m.prompt);
            best.push_back(std::move(m));
        }
    }
    return best;
}

std::vector<GamePromper::Prompt> GamePromper::getBestPrompts(size_t n) const {
    std::vector<Prompt> prompts;
    for (PromptMove& m : getBestPromptMoves(n)) prompts.push_back(std::move(m.prompt));
    return prompts;
}
