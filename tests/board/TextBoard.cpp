/*
 * Turns rows of text into a board of pieces and back into text, so that grid logic can be tested
 * on short literals. Both constructors go through build, which flips the rows so that y counts
 * from the bottom and files floor, covers and pieces under the tag of their cell. The lookups and
 * text() read those same tables. Walls, portals and ground fall types are added afterwards by
 * separate calls; the link table is derived again with each wall, from the floor that build has
 * laid. makePiece and tokenOf mirror each other and have to be changed together.
 */
#include "tests/board/TextBoard.h"

#include "board/FruitObject.h"
#include "board/GameTile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {
// The index of a letter plus one is its colour number: 'r' is 1 and 'o' is 6. makePiece and
// tokenOf both rely on this order.
const char kColours[] = "rgbypo";

// The four flags are stored as the texts "1" and "0", in the order fall, touch, match rule,
// effect.
ValueMap props(const std::string& type, bool fall, bool touch, bool rule, bool effect) {
    ValueMap m;
    m["type"] = Value(type);
    m["canFall"] = Value(fall ? "1" : "0");
    m["canTouch"] = Value(touch ? "1" : "0");
    m["crashRule"] = Value(rule ? "1" : "0");
    m["crashEffect"] = Value(effect ? "1" : "0");
    return m;
}
} // namespace

TextBoard::TextBoard(std::initializer_list<std::string> rows) {
    build(std::vector<std::string>(rows));
}
TextBoard::TextBoard(const std::vector<std::string>& rows) {
    build(rows);
}

TextBoard::~TextBoard() {
    // Gives back the reference taken in build. swap only exchanges entries, so each piece is
    // released once.
    for (auto& [tag, p] : _pieces) p->release();
}

GameObject* TextBoard::makePiece(const std::string& token, const Vec2& cell) {
    GameObject* p = nullptr;
    const char c = token[0];
    // strchr also finds the closing NUL of the string, so c is tested too. A lone "^" reaches this
    // point as an empty token and must end in the exception, not as a seventh colour.
    if (const char* at = std::strchr(kColours, c); at && c) {
        const int colour = static_cast<int>(at - kColours) + 1;
        // A digit in second place is the variant, otherwise it is 1: "b3" becomes fruit_03_03 and
        // "b" becomes fruit_03_01. The cast is needed because isdigit is undefined for negative
        // char values.
        const int variant = token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1])) ? token[1] - '0' : 1;
        char type[32];
        std::snprintf(type, sizeof type, "fruit_%02d_%02d", colour, variant);
        p = FruitObject::create(cell, nullptr, props(type, true, true, true, true));
    } else if (c == '*') {
        p = FruitObject::create(cell, nullptr, props("fruit_11_01", true, true, false, true));
    } else if (c == 'X') {
        p = GameObject::create(cell, nullptr, props("obstacle_11_01", false, false, false, true));
    } else if (c == 'O') {
        p = GameObject::create(cell, nullptr, props("obstacle_15_01", true, false, false, true));
    } else if (c == 'J') {
        p = GameObject::create(cell, nullptr, props("obstacle_06_01", true, true, true, false));
    } else {
        throw std::invalid_argument("unknown board token " + token);
    }
    return p;
}

std::string TextBoard::tokenOf(const GameObject* p) {
    const TileType& t = p->getTileType();
    // Has to come before the fruit branch: number 11 would index past the six colour letters.
    if (t.toString() == "fruit_11_01") return "*";
    if (t.isFruit()) {
        std::string s(1, kColours[t.number() - 1]);
        // Variant 1 is left out, so that a plain "r" comes back as "r" and not as "r1".
        if (t.variantNumber() > 1) s += std::to_string(t.variantNumber());
        return s;
    }
    if (t.number() == 11) return "X";
    if (t.number() == 6) return "J";
    return "O";
}

void TextBoard::build(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        cells.push_back(tokens);
    }
    _h = static_cast<int>(cells.size());
    // The first row sets the width and the others must match it. An empty list gives a board of 0
    // by 0.
    _w = _h ? static_cast<int>(cells[0].size()) : 0;
    for (int r = 0; r < _h; ++r) {
        if (static_cast<int>(cells[static_cast<size_t>(r)].size()) != _w) throw std::invalid_argument("ragged board");
        // Rows arrive top first but y counts from the bottom: of two rows, the first gets y = 1.
        const int y = _h - 1 - r;
        for (int x = 0; x < _w; ++x) {
            std::string token = cells[static_cast<size_t>(r)][static_cast<size_t>(x)];
            const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            const int tag = pos2Tag(cell);
            // The order of these steps separates the cases: "." leaves before the floor is laid,
            // "-" after it but before a piece is made.
            if (token == ".") continue;
            _floor.insert(tag);
            if (token == "-") continue;
            bool covered = token.back() == '^';
            // makePiece does not know the cover mark, so it is cut off here and kept in _covers;
            // text() puts it back.
            if (covered) token.pop_back();
            GameObject* p = makePiece(token, cell);
            // The board holds its own reference, so the pieces outlive the clearing of an
            // autorelease pool.
            p->retain();
            if (covered) {
                _covers.insert(tag);
                // Overrides the flags that makePiece has just set for the type, since a covered
                // piece may neither fall nor be touched.
                p->setCanFall(false);
                p->setCanTouch(false);
            }
            _pieces[tag] = p;
        }
    }
}

GameObject* TextBoard::getObjectOf(const Vec2& cell) const {
    if (!isValidPos(cell)) return nullptr;
    auto it = _pieces.find(pos2Tag(cell));
    return it == _pieces.end() ? nullptr : it->second;
}

bool TextBoard::hasFloorAt(const Vec2& cell) const {
    return isValidPos(cell) && _floor.count(pos2Tag(cell));
}

bool TextBoard::hasTopAt(const Vec2& cell) const {
    return isValidPos(cell) && _covers.count(pos2Tag(cell));
}

void TextBoard::addWall(int x, int y, int dx, int dy) {
    const Vec2 c(static_cast<float>(x), static_cast<float>(y)), d(static_cast<float>(dx), static_cast<float>(dy));
    _walls[pos2Tag(c)].add(d);
    // Records the same wall from the other side, unless that side is off the board. A wall at (0,
    // 0) towards (1, 0) also blocks the way from (1, 0) back.
    if (isValidPos(c + d)) _walls[pos2Tag(c + d)].add(-d);
    LinkGrid grid{_w, _h, [this](const Vec2& p) { return hasFloorAt(p); }};
    // Derived anew from all walls so far, so walls may be added in any order.
    _linkBlocks = deriveLinkBlocks(_walls, grid);
}

bool TextBoard::isLinkable(const Vec2& a, const Vec2& b) const {
    // The leading :: picks the free function; without it the name would find this member, which
    // takes only two arguments.
    return ::isLinkable(_linkBlocks, _w, _h, a, b);
}

void TextBoard::addPortal(int fromX, int fromY, int toX, int toY) {
    _portals.emplace_back(Vec2(static_cast<float>(fromX), static_cast<float>(fromY)),
                          Vec2(static_cast<float>(toX), static_cast<float>(toY)));
}

// The first portal with this entrance wins. When there is none, destination is left untouched, so
// callers must check the result.
bool TextBoard::getPortalDestination(const Vec2& entrance, Vec2& destination) const {
    for (auto& [from, to] : _portals)
        if (from == entrance) {
            destination = to;
            return true;
        }
    return false;
}

bool TextBoard::getPortalEntrance(const Vec2& destination, Vec2& entrance) const {
    for (auto& [from, to] : _portals)
        if (to == destination) {
            entrance = from;
            return true;
        }
    return false;
}

void TextBoard::setGroundFallType(int x, int y, const std::string& fallType) {
    _ground.emplace_back(pos2Tag(Vec2(static_cast<float>(x), static_cast<float>(y))), fallType);
}

bool TextBoard::getGroundFallType(const Vec2& cell, std::string& fallType) const {
    for (auto& [tag, type] : _ground)
        if (tag == pos2Tag(cell)) {
            fallType = type;
            return true;
        }
    return false;
}

void TextBoard::swap(GameObject* a, GameObject* b) {
    // Both cells are read before anything is written. The table and the pieces' own positions must
    // change together, or a lookup by cell and getPos would disagree.
    const Vec2 pa = a->getPos(), pb = b->getPos();
    _pieces[pos2Tag(pa)] = b;
    _pieces[pos2Tag(pb)] = a;
    a->setPos(pb);
    b->setPos(pa);
}

std::string TextBoard::text() const {
    std::string out;
    // Runs from the highest y down, so the first line is the top row, as in the constructor's
    // input. Each row ends with a newline, the last one included.
    for (int y = _h - 1; y >= 0; --y) {
        for (int x = 0; x < _w; ++x) {
            const Vec2 c(static_cast<float>(x), static_cast<float>(y));
            if (x) out += ' ';
            if (!hasFloorAt(c))
                out += '.';
            else if (GameObject* p = getObjectOf(c))
                out += tokenOf(p) + (hasTopAt(c) ? "^" : "");
            else
                out += '-';
        }
        out += '\n';
    }
    return out;
}
