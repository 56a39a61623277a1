/*
 * Sets up a running scene for each board test, opens boards in it and turns their state into text
 * to compare. A map is written through maps, opened by the driver with fallCubes and a seed, and
 * read back through the driver's board. SetUp has to run before any of this, since it creates maps
 * and loads the sprite sheets.
 */
#include "tests/board/BoardFixture.h"

#include "board/GameManage.h"
#include "foundation/GameConstants.h"
#include "foundation/MapsLoader.h"
#include "platform/engine/formats/SpriteFrameCache.h"

#include <map>
#include <sstream>

namespace board_test {

void BoardTest::SetUp() {
    EngineTest::SetUp();
    maps = std::make_unique<testing_support::BoardMaps>();
    for (const char* sheet : MapsLoader::spriteSheets()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // A test may replace this list before it opens a board.
    fallCubes = plainFruitTypes;
    driver.setAutoShuffle(false); // hand-made boards are often dead after their move
}

// The board closes while its maps and the engine still exist; the base fixture goes down last.
void BoardTest::TearDown() {
    driver.close();
    engine::FrameDriver::step();
    maps.reset();
    GameManage::resetSharedState();
    EngineTest::TearDown();
}

GameManage* BoardTest::open(const testing_support::TestMap& map, long seed) {
    // The counter gives each map of a test its own name: m0, then m1.
    return openFile(maps->write("m" + std::to_string(mapCount++), map), seed);
}

GameManage* BoardTest::openFile(const std::string& path, long seed) {
    // An ASSERT cannot stand here, as it needs a function that returns void.
    EXPECT_TRUE(driver.open(path, fallCubes, seed)) << path;
    return driver.board();
}

GameObject* BoardTest::at(int x, int y) const {
    return driver.board()->getObjectOf(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

std::string BoardTest::registryProblems() const {
    GameManage* b = driver.board();
    std::ostringstream out;
    // One tally serves all layers, so an item held by two layers is reported as well.
    std::map<const void*, int> seen;
    auto check = [&](const char* layer, int tag, const GameTile* item) {
        if (b->pos2Tag(item->getPos()) != tag)
            out << layer << " item " << item->getType() << " at tag " << tag << " thinks it is at (" << item->getPosX()
                << "," << item->getPosY() << ")\n";
        if (++seen[item] > 1) out << layer << " item " << item->getType() << " is registered twice\n";
    };
    for (auto& [tag, p] : b->getAllObjects()) check("object", tag, p);
    for (const char* layer : {"conveyor", "surface", "surfacecollect", "top"})
        if (const TileList* list = b->getGameTileList(layer))
            for (auto& [tag, t] : *list) check(layer, tag, t);
    return out.str();
}

std::string rowsText(const std::vector<std::string>& rows) {
    std::string out;
    // Rows come top first but are numbered from the bottom: three rows get 2, 1, 0.
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string& r : rows) {
        std::istringstream in(r);
        out += std::to_string(y--) + ":";
        for (std::string t; in >> t;) out += " " + t;
        out += "\n";
    }
    return out;
}

} // namespace board_test
