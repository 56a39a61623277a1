// Match search, grouping and shapes.
#include "board/MatchSearch.h"

#include "board/GameTile.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

using engine::Vec2;

namespace MatchSearch {

namespace {

// A piece that joins a match started by `start`.
bool joins(const GameObject* candidate, const GameObject* start) {
    // Finds the matched pieces of a board, splits them into connected groups and names each
    // group's shape. getShapeCrashObjects scans the cells and yields a flat list; devideObjects
    // cuts such a list into groups; checkEffectType and _getCentre then judge one group at a time.
    // Nothing here changes the board or retains a piece, so the pieces must outlive the lists.
    // Similarity is asked of the candidate with the starting piece as argument, and that order
    // matters because the receiver's type decides.
    return takesPart(candidate) && candidate->isSimilar(start);
}

uint64_t cellKey(const Vec2& c) {
    // Neighbour look-ups at the edge produce coordinates of -1. Going through uint32_t keeps the y
    // half to 32 bits; a sign-extended -1 would overwrite the x half.
    return (static_cast<uint64_t>(static_cast<uint32_t>(static_cast<int>(c.x))) << 32) |
           static_cast<uint32_t>(static_cast<int>(c.y));
}

void appendOnce(PieceList& out, GameObject* p) {
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

// Pieces of a group by cell, for neighbour look-ups in O(1).
class GroupIndex {
public:
    explicit GroupIndex(const PieceList& group) {
        for (GameObject* p : group) _cells[cellKey(p->getPos())] = p;
    }
    GameObject* at(const Vec2& c) const {
        auto it = _cells.find(cellKey(c));
        return it == _cells.end() ? nullptr : it->second;
    }
    bool has(const Vec2& c) const { return at(c) != nullptr; }

private:
    std::unordered_map<uint64_t, GameObject*> _cells;
};

const Vec2 kSides[4] = {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)};

} // namespace

bool takesPart(const GameObject* piece) {
    return piece && piece->isCrashRuleEnable();
}

PieceList getCrashObjectsOf(const BoardView& board, GameObject* piece) {
    PieceList result;
    if (!piece) return result;
    const Vec2 p = piece->getPos();
    const int w = board.getBoardWidth(), h = board.getBoardHeight();
    PieceList run;
    // Only right and up are scanned. A piece in the middle of a run does not see the part behind
    // it, so the whole board has to be scanned to collect complete runs.
    for (int x = static_cast<int>(p.x) + 1; x < w; ++x) {
        GameObject* q = board.getObjectOf(Vec2(static_cast<float>(x), p.y));
        if (!joins(q, piece)) break;
        run.push_back(q);
    }
    // The run excludes the piece itself, so two are enough: with the piece at x = 2 and similar
    // ones at 3 and 4, the run holds two and the match three.
    if (run.size() >= 2) result.insert(result.end(), run.begin(), run.end());
    run.clear();
    for (int y = static_cast<int>(p.y) + 1; y < h; ++y) {
        GameObject* q = board.getObjectOf(Vec2(p.x, static_cast<float>(y)));
        if (!joins(q, piece)) break;
        run.push_back(q);
    }
    if (run.size() >= 2) result.insert(result.end(), run.begin(), run.end());
    GameObject* up = board.getObjectOf(p + Vec2(0, 1));
    GameObject* diag = board.getObjectOf(p + Vec2(1, 1));
    GameObject* right = board.getObjectOf(p + Vec2(1, 0));
    // The square may share its right or upper piece with a run already in the result, hence the
    // check for repeats.
    if (joins(up, piece) && joins(diag, piece) && joins(right, piece))
        for (GameObject* q : {up, diag, right}) appendOnce(result, q);
    // The piece goes in last and only if something matched, so an empty result means no match
    // starts here.
    if (!result.empty()) appendOnce(result, piece);
    return result;
}

PieceList getShapeCrashObjects(const BoardView& board) {
    PieceList found;
    const int w = board.getBoardWidth(), h = board.getBoardHeight();
    std::vector<char> inSet(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            GameObject* piece = board.getObjectOf(Vec2(static_cast<float>(x), static_cast<float>(y)));
            if (!takesPart(piece) || !startsMatch(board, piece)) continue;
            for (GameObject* q : getCrashObjectsOf(board, piece)) {
                // Runs and squares overlap, so the same piece turns up from several starts. The
                // flag is indexed by tag, which must therefore stay within width * height.
                char& flag = inSet[static_cast<size_t>(board.pos2Tag(q->getPos()))];
                if (flag) continue;
                flag = 1;
                found.push_back(q);
            }
        }
    return found;
}

// Whether a piece starts a match (a run of two more right or up, or the square up-right),
// without building the list.
bool startsMatch(const BoardView& board, const GameObject* piece) {
    // Must accept the same patterns as getCrashObjectsOf, since the board scan skips a piece when
    // this returns false. The piece must not be null; both board scans test takesPart first.
    const Vec2 p = piece->getPos();
    if (joins(board.getObjectOf(p + Vec2(1, 0)), piece) && joins(board.getObjectOf(p + Vec2(2, 0)), piece)) return true;
    const GameObject* up = board.getObjectOf(p + Vec2(0, 1));
    if (!joins(up, piece)) return false;
    if (joins(board.getObjectOf(p + Vec2(0, 2)), piece)) return true;
    return joins(board.getObjectOf(p + Vec2(1, 1)), piece) && joins(board.getObjectOf(p + Vec2(1, 0)), piece);
}

bool hasShapeCrash(const BoardView& board) {
    for (const auto& [tag, piece] : board.getAllObjects())
        if (takesPart(piece) && startsMatch(board, piece)) return true;
    return false;
}

PieceList devideOnce(GameObject* start, const PieceList& list) {
    // Position of each list piece, so neighbours join in list order.
    std::unordered_map<uint64_t, size_t> indexOf;
    for (size_t i = 0; i < list.size(); ++i) indexOf.emplace(cellKey(list[i]->getPos()), i);
    PieceList group{start};
    std::unordered_set<const GameObject*> inGroup{start};
    bool added = true;
    while (added) {
        added = false;
        // The size is read again at each step, so pieces appended during the pass are visited in
        // it too.
        for (size_t m = 0; m < group.size(); ++m) {
            std::vector<size_t> found;
            for (const Vec2& d : kSides) {
                auto it = indexOf.find(cellKey(group[m]->getPos() + d));
                if (it == indexOf.end()) continue;
                GameObject* q = list[it->second];
                // Compared with the start, not with the member it touches, so similarity cannot
                // drift along a chain of neighbours.
                if (!inGroup.count(q) && q->isSimilar(start)) found.push_back(it->second);
            }
            // Sorting by list position makes the group's order independent of the order of kSides.
            // _getCentre settles ties by that order.
            std::sort(found.begin(), found.end());
            for (size_t i : found) {
                group.push_back(list[i]);
                inGroup.insert(list[i]);
                added = true;
            }
        }
    }
    // Walks a copy because the loop body appends to the group, which could move its storage. At
    // most one square is completed.
    for (GameObject* member : PieceList(group)) {
        GameObject* corner[3] = {nullptr, nullptr, nullptr};
        const Vec2 offsets[3] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
        bool all = true;
        for (int k = 0; k < 3 && all; ++k) {
            auto it = indexOf.find(cellKey(member->getPos() + offsets[k]));
            all = it != indexOf.end() && list[it->second]->isSimilar(member);
            if (all) corner[k] = list[it->second];
        }
        if (!all) continue;
        for (GameObject* q : corner)
            if (inGroup.insert(q).second) group.push_back(q);
        break;
    }
    return group;
}

std::vector<PieceList> devideObjects(const PieceList& list) {
    std::vector<PieceList> groups;
    PieceList remaining = list;
    while (!remaining.empty()) {
        PieceList group = devideOnce(remaining.front(), remaining);
        std::unordered_set<const GameObject*> members(group.begin(), group.end());
        // The group contains at least its start, the front of the remaining list, so each round
        // shrinks the list and the loop ends.
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                       [&](GameObject* p) { return members.count(p) != 0; }),
                        remaining.end());
        groups.push_back(std::move(group));
    }
    return groups;
}

namespace {
// Whether some piece shares its column (or row) with at least `others` other pieces.
bool sharesLine(const PieceList& group, size_t others) {
    // Counts pieces per column and row without checking that they touch. With others = 4, five
    // pieces in one row pass even if there is a gap between them.
    std::unordered_map<int, size_t> columns, rows;
    for (GameObject* p : group) {
        ++columns[static_cast<int>(p->getPosX())];
        ++rows[static_cast<int>(p->getPosY())];
    }
    for (auto& [c, n] : columns)
        if (n >= others + 1) return true;
    for (auto& [r, n] : rows)
        if (n >= others + 1) return true;
    return false;
}
} // namespace

bool _isEffectRainbow(const PieceList& group) {
    return group.size() >= 5 && sharesLine(group, 4);
}

bool _isEffectLine(const PieceList& group) {
    return group.size() >= 4 && sharesLine(group, 3);
}

GameObject* _getCentre(const PieceList& group) {
    GameObject* best = nullptr;
    float bestSum = 0;
    for (GameObject* p : group) {
        float sum = 0;
        for (GameObject* q : group) {
            if (q == p) continue;
            const float dx = std::fabs(q->getPosX() - p->getPosX()), dy = std::fabs(q->getPosY() - p->getPosY());
            // In a row at x = 0 to 4 the middle piece sums 2 + 1 + 1 + 2 = 6 and an end piece 10,
            // so the middle wins.
            sum += dx + dy;
            if (dx != 0 && dy != 0) sum += 0.5f;
        }
        if (sum >= 100) continue;
        // Strictly smaller, so the earlier piece wins a tie: in a row of four both inner pieces
        // sum 4.
        if (!best || sum < bestSum) {
            best = p;
            bestSum = sum;
        }
    }
    return best;
}

bool _isEffectL(const PieceList& group) {
    if (group.size() < 5) return false;
    GameObject* c = _getCentre(group);
    if (!c) return false;
    GroupIndex index(group);
    int arms = 0;
    for (const Vec2& d : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)})
        if (index.has(c->getPos() + d) && index.has(c->getPos() + d * 2)) ++arms;
    // The two arms may also be opposite, so a straight five passes as well. checkEffectType has to
    // ask for the rainbow first.
    return arms == 2;
}

bool _isEffectT(const PieceList& group) {
    if (group.size() < 5) return false;
    GroupIndex index(group);
    for (GameObject* p : group) {
        int sides = 0;
        Vec2 sum;
        for (const Vec2& d : kSides)
            if (index.has(p->getPos() + d)) {
                ++sides;
                sum += d;
            }
        if (sides == 4) return true;
        // Opposite sides cancel in the sum, leaving the stem's direction: left, right and down
        // give (0, -1), and the cell two below must then be filled.
        if (sides == 3 && index.has(p->getPos() + sum * 2)) return true;
    }
    return false;
}

bool _isEffectTian(const PieceList& group) {
    GroupIndex index(group);
    for (GameObject* p : group)
        if (index.has(p->getPos() + Vec2(0, 1)) && index.has(p->getPos() + Vec2(1, 1)) &&
            index.has(p->getPos() + Vec2(1, 0)))
            return true;
    return false;
}

int checkEffectType(const PieceList& group) {
    // The first shape that fits wins, so the order is the ranking: a group holding both a square
    // and a row of four counts as a square, unless it is already a cross.
    if (group.size() < 4) return ShapeNone;
    if (_isEffectRainbow(group)) return ShapeRainbow;
    if (_isEffectL(group) || _isEffectT(group)) return ShapeCross;
    if (_isEffectTian(group)) return ShapeSquare;
    if (_isEffectLine(group)) return ShapeLine;
    return ShapeNone;
}

int effectTypeOf(const TileType& type) {
    if (!type.isFruit()) return 0;
    // Asked before the third part, because "fruit_11_01" has "01" there and would otherwise end up
    // as 0.
    if (type.secondeValue() == "11") return ShapeRainbow;
    const std::string v = type.thirdValue();
    if (v == "02" || v == "03") return ShapeLine;
    if (v == "04") return ShapeCross;
    return 0;
}

int _getEffectType(const GameObject* piece) {
    return piece ? effectTypeOf(piece->getTileType()) : 0;
}

PieceList getCollisionObjects(const BoardView& board, const PieceList& group) {
    std::unordered_set<const GameObject*> members(group.begin(), group.end());
    PieceList result;
    std::unordered_set<const GameObject*> seen;
    for (GameObject* p : group) {
        // A member that cannot fall passes no hit to its neighbours, though it still counts as a
        // member.
        if (!p->canFall()) continue;
        for (const Vec2& d : {Vec2(0, 1), Vec2(0, -1), Vec2(-1, 0), Vec2(1, 0)}) {
            GameObject* q = board.getObjectOf(p->getPos() + d);
            // A piece that touches several members is reported once.
            if (!q || members.count(q) || seen.count(q)) continue;
            if (q->isCrashCollisionEnable() || q->getTileType().isFruit()) {
                seen.insert(q);
                result.push_back(q);
            }
        }
    }
    return result;
}

} // namespace MatchSearch
