/*
 * Builds Tiled map files for tests out of small text grids. A TestMap collects pieces, floor,
 * surfaces and extra objects, and only its xml() turns the tokens into tile numbers, looked up in
 * a table read once from the game's own tilesets. BoardMaps writes the result into a temporary
 * folder that it puts at the head of the file search paths, so the relative path it returns can be
 * opened like that of a shipped map. It must therefore outlive the loading of its maps.
 */
#include "tests/support/BoardMaps.h"

#include "board/BoardText.h"
#include "board/TileType.h"
#include "platform/engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// Side of a cell in pixels. The XML texts below also spell out 90 for tiles and marks, so a change
// has to reach them too.
constexpr int kTile = 90;
// The order fixes the number range of each set, as each starts where the one before it ends.
const char* const kTilesets[] = {"conveyor", "surface", "surfacecollect", "object", "top", "mark"};

// Gives each tile type its number in the map, the first number of its set plus the tile's id. If
// the first set holds 10 tiles, the second starts at 11 and its tile with id 3 gets 14.
struct Tilesets {
    std::map<std::string, unsigned> gids;
    std::map<std::string, unsigned> first;
    Tilesets() {
        unsigned next = 1;
        for (const char* name : kTilesets) {
            first[name] = next;
            tinyxml2::XMLDocument doc;
            const std::string path = std::string(GAME_DATA_DIR) + "/TileMap/" + name + ".tsx";
            if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) throw std::runtime_error("cannot read " + path);
            unsigned count = 0;
            for (auto* t = doc.RootElement()->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
                const unsigned id = t->UnsignedAttribute("id");
                for (auto* p = t->FirstChildElement("properties")->FirstChildElement("property"); p;
                     p = p->NextSiblingElement("property"))
                    if (std::string(p->Attribute("name")) == "type") gids[p->Attribute("value")] = next + id;
                ++count;
            }
            // The set's own tilecount moves the start on; the tiles counted above stand in only
            // when that attribute is absent.
            next += doc.RootElement()->UnsignedAttribute("tilecount", count);
        }
    }
};

const Tilesets& tilesets() {
    // Read at the first use and then shared. If a tileset cannot be read, the exception leaves the
    // table unbuilt and the next call tries again.
    static const Tilesets t;
    return t;
}

// Any run of blanks parts two cells, so rows can be padded to line up in the test source.
std::vector<std::vector<std::string>> split(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> grid;
    for (const std::string& r : rows) {
        std::istringstream in(r);
        std::vector<std::string> cells;
        for (std::string t; in >> t;) cells.push_back(t);
        grid.push_back(cells);
    }
    return grid;
}

// Names and values go in as they are, so they must not contain quotes, "<" or "&".
std::string propsXml(const std::map<std::string, std::string>& props) {
    if (props.empty()) return "";
    std::string out = "<properties>";
    for (auto& [k, v] : props) out += "<property name=\"" + k + "\" value=\"" + v + "\"/>";
    return out + "</properties>";
}

// Drops needless zeros: 135.0 becomes "135", while 112.5 stays "112.5".
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

unsigned BoardMaps::gidOf(const std::string& type) {
    auto it = tilesets().gids.find(type);
    if (it == tilesets().gids.end()) throw std::invalid_argument("no tile of type " + type);
    return it->second;
}

unsigned BoardMaps::firstGidOf(const std::string& tileset) {
    return tilesets().first.at(tileset);
}

// The first row sets the width and the others must match it, because xml() reads every row up to
// that width. No rows at all give a 0 by 0 map.
TestMap::TestMap(std::vector<std::string> pieces) : _pieces(split(pieces)) {
    _h = static_cast<int>(_pieces.size());
    _w = _h ? static_cast<int>(_pieces[0].size()) : 0;
    for (auto& row : _pieces)
        if (static_cast<int>(row.size()) != _w) throw std::invalid_argument("ragged map rows");
}

// xml() reads this grid with the indexes of the pieces, so it needs at least as many rows and
// columns as they have. The same holds for surfaces().
TestMap& TestMap::floor(std::vector<std::string> rows) {
    _floor = split(rows);
    return *this;
}

TestMap& TestMap::surfaces(std::vector<std::string> rows) {
    _surfaces = split(rows);
    return *this;
}

TestMap& TestMap::raw(const std::string& group, const std::string& objectXml, bool newGroup) {
    // A group is added when asked for or when none of that name exists yet; the inner function
    // returns true in the second case.
    if (newGroup || _groups.empty() || [&] {
            for (auto& g : _groups)
                if (g.first == group) return false;
            return true;
        }()) {
        _groups.emplace_back(group, std::vector<std::string>{});
    }
    // The last group of that name.
    for (auto it = _groups.rbegin(); it != _groups.rend(); ++it)
        if (it->first == group) {
            it->second.push_back(objectXml);
            break;
        }
    return *this;
}

TestMap& TestMap::rect(const std::string& group, int col, int row, int w, int h,
                       const std::map<std::string, std::string>& props, bool newGroup) {
    // Here row 0 is the bottom row, while y in the file runs down from the top and names the upper
    // edge. On a map 8 rows high, a rectangle at row 0 of height 1 gets (8 - 1) * 90 = 630.
    const int yFile = (_h - (row + h)) * kTile;
    return raw(group,
               "<object id=\"" + std::to_string(_nextId++) + "\" x=\"" + std::to_string(col * kTile) + "\" y=\"" +
                   std::to_string(yFile) + "\" width=\"" + std::to_string(w * kTile) + "\" height=\"" +
                   std::to_string(h * kTile) + "\">" + propsXml(props) + "</object>",
               newGroup);
}

TestMap& TestMap::mark(int col, int row, const std::string& markType, const std::map<std::string, std::string>& props,
                       float dx, float dy) {
    const float x = static_cast<float>(col * kTile) + dx;
    // An object with a tile number is placed by its lower edge, so the height is not taken off as
    // in rect(): row 0 of 8 rows gives 720. A positive dy moves the mark up and is therefore
    // subtracted.
    const float yFile = static_cast<float>((_h - row) * kTile) - dy;
    return raw("mark", "<object id=\"" + std::to_string(_nextId++) + "\" gid=\"" +
                           std::to_string(BoardMaps::gidOf(markType)) + "\" x=\"" + fmt(x) + "\" y=\"" + fmt(yFile) +
                           "\" width=\"90\" height=\"90\">" + propsXml(props) + "</object>");
}

TestMap& TestMap::noRefill() {
    for (int r = 0; r < _h; ++r)
        for (int c = 0; c < _w; ++c) rect("ground", c, r, 1, 1, {{"fallType", "not"}});
    return *this;
}

TestMap& TestMap::portal(int fromCol, int fromRow, int toCol, int toRow) {
    // The entry names its target cell as "column,row" in toPos, and the exit mark is put on that
    // same cell.
    mark(fromCol, fromRow, "mark_01_01", {{"toPos", std::to_string(toCol) + "," + std::to_string(toRow)}});
    return mark(toCol, toRow, "mark_01_02");
}

TestMap& TestMap::wallRightOf(int col, int row) {
    // Half a tile to the right puts the mark on the border between two cells: column 2 gives 180 +
    // 45 = 225.
    return mark(col, row, "mark_03_01", {}, kTile / 2.0f, 0);
}

TestMap& TestMap::wallAbove(int col, int row) {
    return mark(col, row, "mark_03_02", {}, 0, kTile / 2.0f);
}

// Starts at the centre of the cell; each step is counted in cells from the point before it, with
// up as positive. The points are relative to the object and y is turned round for the file, so the
// steps (1,0) and (0,1) give "0,0 90,0 90,-90".
TestMap& TestMap::snakePath(int col, int row, const std::vector<std::pair<int, int>>& steps, int hp, int cd) {
    const float x = col * kTile + kTile / 2.0f, yFile = (_h - row) * kTile - kTile / 2.0f;
    std::string points = "0,0";
    int px = 0, py = 0;
    for (auto [dx, dy] : steps) {
        px += dx * kTile;
        py -= dy * kTile;
        points += " " + std::to_string(px) + "," + std::to_string(py);
    }
    return raw("mark", "<object id=\"" + std::to_string(_nextId++) + "\" x=\"" + fmt(x) + "\" y=\"" + fmt(yFile) + "\">" +
                           propsXml({{"HP", std::to_string(hp)}, {"CD", std::to_string(cd)}}) + "<polyline points=\"" +
                           points + "\"/></object>");
}

std::string TestMap::xml() const {
    const char* const layers[] = {"conveyor", "surface", "surfacecollect", "object", "top", "mark"};
    std::map<std::string, std::vector<unsigned>> grid;
    for (const char* l : layers) grid[l].assign(static_cast<size_t>(_w * _h), 0);
    static const std::map<std::string, std::string> floorTypes = {
        {"=", "conveyor_01_01"}, {">", "conveyor_02_01"}, {"<", "conveyor_02_02"}, {"^", "conveyor_02_03"}, {"v", "conveyor_02_04"}};
    for (int r = 0; r < _h; ++r)
        for (int c = 0; c < _w; ++c) {
            // The grids are stored as typed, the first string being the top row, whereas rect()
            // and mark() count rows from the bottom. On a map 3 rows high, their row 0 is the
            // third string.
            const size_t i = static_cast<size_t>(c + r * _w);
            const std::string& tok = _pieces[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // With no floor given, "." is a hole and every other token, "-" included, stands on
            // plain floor. So "-" is a floor cell without a piece.
            const std::string floorTok =
                _floor.empty() ? (tok == "." ? "." : "=") : _floor[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (floorTok != ".") grid["conveyor"][i] = BoardMaps::gidOf(floorTypes.at(floorTok));
            if (tok != "." && tok != "-") grid["object"][i] = BoardMaps::gidOf(BoardText::typeOfToken(tok));
            if (!_surfaces.empty()) {
                const std::string& s = _surfaces[static_cast<size_t>(r)][static_cast<size_t>(c)];
                if (s == "-" || s == ".") continue;
                std::stringstream parts(s);
                // Several surfaces in one cell are joined by "+", and each goes to the layer its
                // type names. Two for the same layer leave only the later one.
                for (std::string part; std::getline(parts, part, '+');) {
                    const std::string type = BoardText::typeOfToken(part);
                    grid[TileType(type).layerName()][i] = BoardMaps::gidOf(type);
                }
            }
        }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" << _w
        << "\" height=\"" << _h << "\" tilewidth=\"90\" tileheight=\"90\">\n";
    for (const char* l : layers)
        out << " <tileset firstgid=\"" << BoardMaps::firstGidOf(l) << "\" source=\"" << l << ".tsx\"/>\n";
    for (const char* l : layers) {
        out << " <layer name=\"" << l << "\" width=\"" << _w << "\" height=\"" << _h << "\"><data encoding=\"csv\">";
        const std::vector<unsigned>& g = grid[l];
        for (size_t i = 0; i < g.size(); ++i) out << (i ? "," : "") << g[i];
        out << "</data></layer>\n";
    }
    for (auto& [name, objects] : _groups) {
        out << " <objectgroup name=\"" << name << "\">\n";
        for (auto& o : objects) out << "  " << o << "\n";
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

BoardMaps::BoardMaps() {
    // An array and not a pointer to the literal, because mkdtemp() writes the final name over the
    // X characters.
    char tmpl[] = "/tmp/board-maps-XXXXXX";
    char* d = mkdtemp(tmpl);
    if (!d) throw std::runtime_error("mkdtemp failed");
    _dir = d;
    fs::create_directories(_dir + "/TileMap");
    // The temporary folder stands before the game data, which is still needed for the files a test
    // does not write itself.
    engine::FileUtils::getInstance()->setSearchPaths({_dir, GAME_DATA_DIR});
}

BoardMaps::~BoardMaps() {
    std::error_code ec;
    // The form with an error code does not throw on a failed removal, which matters in a
    // destructor.
    fs::remove_all(_dir, ec);
}

std::string BoardMaps::write(const std::string& name, const TestMap& map) const {
    return writeText(name, map.xml());
}

std::string BoardMaps::writeText(const std::string& name, const std::string& xml) const {
    const std::string rel = "TileMap/" + name + ".tmx";
    // The stream closes with the statement, so the map is complete before its path is returned. A
    // second map of the same name replaces the first.
    std::ofstream(_dir + "/" + rel) << xml;
    return rel;
}

} // namespace testing_support
