// BoardMaps: hand-made board maps for tests, written as rows of board tokens (the words
// `board` prints, see board/BoardText.h), on the sample game's shared tilesets
// (data/TileMap/*.tsx). Maps go to TileMap/<name>.tmx under a folder the file service
// searches before the sample data.
//
//   BoardMaps maps;                                   // a temporary folder, searched first
//   TestMap m({"fruit_01 fruit_01 fruit_02",
//              "fruit_02 fruit_03 fruit_01"});        // rows top first; row 0 is the bottom
//   m.wallRightOf(0, 1);
//   std::string path = maps.write("swap", m);         // "TileMap/swap.tmx"
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class TestMap {
public:
    explicit TestMap(std::vector<std::string> pieces);
    // Floor tokens per cell: "=" plain, ">" "<" "^" "v" conveyors, "." none (default: plain
    // under every cell whose piece token is not ".").
    TestMap& floor(std::vector<std::string> rows);
    // Cover and surface tokens per cell, joined by "+"; "-" for none.
    TestMap& surfaces(std::vector<std::string> rows);
    // A rectangle object of cells (col, row) .. (col + w - 1, row + h - 1) in a group.
    TestMap& rect(const std::string& group, int col, int row, int w, int h,
                  const std::map<std::string, std::string>& props, bool newGroup = false);
    // A tile object of the mark tileset in a cell.
    TestMap& mark(int col, int row, const std::string& markType, const std::map<std::string, std::string>& props = {},
                  float dx = 0, float dy = 0);
    TestMap& portal(int fromCol, int fromRow, int toCol, int toRow);
    TestMap& exit(int col, int row) { return mark(col, row, "mark_02_01"); }
    TestMap& wallRightOf(int col, int row);
    TestMap& wallAbove(int col, int row);
    // The snake's path from its cell in whole-cell steps (y up), with its hit points and cool-down.
    TestMap& snakePath(int col, int row, const std::vector<std::pair<int, int>>& steps, int hp, int cd);
    TestMap& raw(const std::string& group, const std::string& objectXml, bool newGroup = false);
    // No generator anywhere: every cell's ground object says "not" (a later ground object
    // of a cell wins).
    TestMap& noRefill();

    std::string xml() const;
    int width() const { return _w; }
    int height() const { return _h; }

private:
    std::vector<std::vector<std::string>> _pieces, _floor, _surfaces;
    int _w = 0, _h = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> _groups;
    int _nextId = 1;
};

class BoardMaps {
public:
    BoardMaps();
    ~BoardMaps();
    BoardMaps(const BoardMaps&) = delete;
    BoardMaps& operator=(const BoardMaps&) = delete;

    // Writes the map; answers its path for the board ("TileMap/<name>.tmx").
    std::string write(const std::string& name, const TestMap& map) const;
    std::string writeText(const std::string& name, const std::string& xml) const;
    const std::string& dir() const { return _dir; }

    // The global id of a tile type in the shared tilesets.
    static unsigned gidOf(const std::string& type);
    static unsigned firstGidOf(const std::string& tileset);

private:
    std::string _dir;
};

} // namespace testing_support
