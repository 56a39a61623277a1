// GamePromper: the hint finder. It lists candidate moves ("prompts", each the pieces that
// would match plus the one that slides in) in a fixed order of value: rainbow and special
// swaps first, then five in a row, L, T, square, four in a row, and plain threes last,
// ranked by score. Its slide tests also decide the dead-board test. Pure over a BoardView.
//
//   GamePromper promper(board, [](const TileType& t) { return isGoal(t); });
//   std::vector<PieceList> best = promper.getBestPrompts(5);
#pragma once

#include "board/BoardView.h"
#include "board/TileType.h"

#include <functional>

class GamePromper {
public:
    using Prompt = PieceList;
    using BonusTest = std::function<bool(const TileType&)>;
    // One shape rule: the runs U, D, L, R from the cell; gives a prompt (maybe empty) and
    // maybe the slide direction.
    using ShapeRule = void (GamePromper::*)(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction,
                                            GameObject** mover) const;
    // A prompt with the swap it stands for: `mover` slides into `target`'s cell.
    struct PromptMove {
        Prompt prompt;
        GameObject* mover = nullptr;
        engine::Vec2 target;
    };

    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    explicit GamePromper(const BoardView& board, BonusTest bonus = nullptr);
    void setBonusTest(BonusTest bonus) { _bonus = std::move(bonus); }

    bool canSlideWith(const GameObject* a, const GameObject* b) const;
    bool canSlideBy(const GameObject* a, const engine::Vec2& v) const;

    // Up to n prompts in order of value.
    std::vector<Prompt> getBestPrompts(size_t n) const;
    // The same, each with its swap.
    std::vector<PromptMove> getBestPromptMoves(size_t n) const;

    std::vector<Prompt> getPriority1() const;  // rainbow + rainbow
    std::vector<Prompt> getPriority2() const;  // rainbow + cross clearer
    std::vector<Prompt> getPriority3() const;  // rainbow + hammer (not in the order)
    std::vector<Prompt> getPriority4() const;  // rainbow + line clearer
    std::vector<Prompt> getPriority16() const; // rainbow + plain fruit
    std::vector<Prompt> getPriority5() const;  // five in a row
    std::vector<Prompt> getPriority6() const;  // L shape
    std::vector<Prompt> getPriority6_1() const; // T shape
    std::vector<Prompt> getPriority7() const;  // square
    std::vector<Prompt> getPriority8() const;  // four in a row, horizontal
    std::vector<Prompt> getPriority9() const;  // four in a row, vertical
    std::vector<Prompt> getPriority10() const; // cross + cross
    std::vector<Prompt> getPriority11() const; // cross + hammer (not in the order)
    std::vector<Prompt> getPriority12() const; // cross + line
    std::vector<Prompt> getPriority13() const; // hammer + hammer (not in the order)
    std::vector<Prompt> getPriority14() const; // hammer + line (not in the order)
    std::vector<Prompt> getPriority15() const; // line + line
    // The best plain three of every cell and type, sorted by score from high to low.
    std::vector<Prompt> getAll3Prompts() const;

    int count3PromptsScore(const Prompt& prompt) const;
    bool comparePrompts(const Prompt& a, const Prompt& b) const;
    Prompt getBest3Prompt(const std::vector<Prompt>& prompts) const;

    // The run from p along d of crashRule pieces equal to t (piece type as receiver).
    PieceList getSimilarObjectsOf(const engine::Vec2& p, const TileType& t, const engine::Vec2& d) const;
    // The other three corners of the square at p toward diagonal d when all equal t.
    PieceList getSimilarObjectsOfTian(const engine::Vec2& p, const TileType& t, const engine::Vec2& d) const;

private:
    std::vector<Prompt> _getRainbowSwapPrompt(const std::function<bool(const TileType&)>& partner) const;
    std::vector<Prompt> _getEffectSwapPrompt(const std::function<bool(const TileType&, const TileType&)>& pair) const;
    // The runs of every touchable piece's cell for each distinct neighbour type, in piece-map
    // order: what every shape rule reads.
    struct RunEntry {
        GameObject* piece;
        engine::Vec2 cell;
        const TileType* type;
        PieceList runs[4];
        bool firstOfPiece;
    };
    std::vector<RunEntry> runTable() const;

    std::vector<Prompt> _getPromptsOf(ShapeRule rule) const;
    std::vector<PromptMove> movesOf(ShapeRule rule) const;
    std::vector<PromptMove> movesOf(ShapeRule rule, const std::vector<RunEntry>& table) const;
    std::vector<PromptMove> swapMoves(const std::vector<Prompt>& swaps) const;
    std::vector<PromptMove> all3Moves(const std::vector<RunEntry>& table) const;

    void rule5(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule6(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule6_1(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule7(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule8(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule9(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;
    void rule3(const PieceList runs[4], Prompt& prompt, engine::Vec2* direction, GameObject** mover) const;

    // The run's first piece slides toward the cell the runs start from.
    bool slidesIn(const PieceList runs[4], int index) const;

    const BoardView& _board;
    BonusTest _bonus;
    // Direction indices up, down, left, right, and the vectors in the order up, right,
    // down, left.
    const int _dirIndex[4] = {Up, Down, Left, Right};
    const engine::Vec2 _dirVector[4] = {engine::Vec2(0, 1), engine::Vec2(1, 0), engine::Vec2(0, -1), engine::Vec2(-1, 0)};
    // The cell the runs of the rule being applied start from.
    mutable engine::Vec2 _cell;
};
