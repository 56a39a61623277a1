// Board tokens and the board as text.
#include "board/BoardText.h"

#include "board/GameChessLayer.h"
#include "board/GameSurface.h"
#include "board/GameTile.h"
#include "board/Snake.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace BoardText {

namespace {
// Writes a board as text and turns a token back into a tile type. pieces() and surfaces() each
// pass rows() a callback that gives one cell's text, and both build that text with tokenOf().
// typeOfToken() goes the other way, and both directions index this table by variant number, so its
// order is part of the format: 2 is row and 7 is diag.
const char* const kStates[] = {"", "", "row", "col", "cross", "hammer", "vortex", "diag"};

std::string kindAndNumber(const TileType& t) {
    return t.firstValue() + "_" + t.secondeValue();
}

std::string hp(int n) {
    return ":" + std::to_string(n);
}
} // namespace

std::string tokenOf(const GameTile* item) {
    if (!item) return "-";
    const TileType& t = item->getTileType();
    std::string token = kindAndNumber(t);
    const int v = t.variantNumber();
    if (t.isFruit()) {
        // Variants 2 to 7 have a name in kStates; the range check also keeps the index inside the
        // table.
        if (v >= 2 && v <= 7) token += std::string(":") + kStates[v];
        if (t.valueOf(3) == "00") token += "!";
        return token;
    }
    if (auto* snake = dynamic_cast<const Snake*>(item)) return token + hp(snake->getHp());
    if (auto* top = dynamic_cast<const GameTop*>(item)) return token + hp(top->getHp());
    if (auto* surface = dynamic_cast<const GameSurface*>(item)) return token + hp(surface->getHp());
    if (t.isKind("surfacecollect")) return token + hp(v);
    const std::string n = t.secondeValue();
    // These three obstacles show their variant even when it is 1; other obstacles drop a 1 at the
    // next test.
    if (t.isObstacle() && (n == "11" || n == "12" || n == "13")) return token + hp(v);
    if (v != 1) token += hp(v);
    return token;
}

namespace {
template <typename F>
std::string rows(const GameChessLayer& board, F cellText) {
    std::string out;
    for (int y = board.getBoardHeight() - 1; y >= 0; --y) {
        out += std::to_string(y) + ":";
        for (int x = 0; x < board.getBoardWidth(); ++x) {
            const Vec2 cell(static_cast<float>(x), static_cast<float>(y));
            out += ' ';
            // The callback runs for floor cells only, so "." can't be confused with the "-" of an
            // empty floor cell.
            out += board.hasFloorAt(cell) ? cellText(cell) : std::string(".");
        }
        out += '\n';
    }
    return out;
}
} // namespace

std::string pieces(const GameChessLayer& board) {
    return rows(board, [&](const Vec2& c) { return tokenOf(board.getObjectOf(c)); });
}

std::string surfaces(const GameChessLayer& board) {
    return rows(board, [&](const Vec2& c) {
        std::string text;
        for (const char* layer : {"top", "surfacecollect", "surface"})
            if (GameTile* item = board.getGameTileOf(layer, c)) text += (text.empty() ? "" : "+") + tokenOf(item);
        return text.empty() ? std::string("-") : text;
    });
}

std::string typeOfToken(const std::string& token) {
    if (token.empty() || token == "-" || token == ".") return "";
    std::string name = token;
    bool detonate = false;
    if (name.back() == '!') {
        detonate = true;
        name.pop_back();
    }
    // The "!" is already gone here, so what follows the colon is a state name or a number.
    // "fruit_02:row" gives base "fruit_02" and variant 2, hence "fruit_02_02"; "obstacle_12:3"
    // matches no name, goes through atoi and gives "obstacle_12_03".
    const size_t colon = name.find(':');
    std::string base = name.substr(0, colon), state = colon == std::string::npos ? "" : name.substr(colon + 1);
    int variant = 1;
    if (!state.empty()) {
        variant = 0;
        for (int i = 2; i <= 7; ++i)
            if (state == kStates[i]) variant = i;
        if (!variant) variant = std::atoi(state.c_str());
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%02d", variant);
    // The detonate mark becomes a fourth part, the one tokenOf() reads with valueOf(3):
    // "fruit_01!" gives "fruit_01_01_00".
    return base + buf + (detonate ? "_00" : "");
}

} // namespace BoardText
