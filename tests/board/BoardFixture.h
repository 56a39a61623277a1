// The fixture of the board's engine-driven tests: a running scene on simulated time, hand-
// made maps on the sample tilesets, the board's sprite sheets, the shared board state reset,
// and a board driver.
#pragma once

#include "tests/support/BoardDriver.h"
#include "tests/support/BoardMaps.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

class GameManage;
class GameObject;

namespace board_test {

class BoardTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the board of a hand-made map; asserts it opens.
    GameManage* open(const testing_support::TestMap& map, long seed = 1);
    GameManage* openFile(const std::string& path, long seed = 1);
    GameObject* at(int x, int y) const;
    // Every live item sits under exactly one tag, equal to its own cell; "" when it holds,
    // else what breaks it.
    std::string registryProblems() const;

    std::unique_ptr<testing_support::BoardMaps> maps;
    testing_support::BoardDriver driver;
    std::vector<std::string> fallCubes;
    int mapCount = 0;
};

// The board text of rows given top first, as BoardText prints it ("R: t t t" per row).
std::string rowsText(const std::vector<std::string>& rowsTopFirst);

// How often `part` stands in `text` (overlapping runs counted).
inline size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace board_test
