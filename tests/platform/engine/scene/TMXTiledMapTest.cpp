// TMX maps written by the test into a temporary folder: every layer data encoding (the
// compressed payloads made here with zlib), flip flags, tileset properties by global id,
// external tilesets, object coordinates, reading through the file-service hooks, and
// malformed maps.
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXTiledMap.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include "platform/android/Log.h"
#include "platform/engine/base/Base64.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>

using namespace engine;
using testing_support::TempFolder;

namespace {

// Writes TMX maps as text, loads them through TMXTiledMap and compares cells, layers, properties,
// objects and tile sprites with values worked out from that text. One fixture map serves most
// tests, and the malformed cases are made by replacing single pieces of it. Helpers encode the
// same cell list in each data format, so the decoded layers can be compared with one list. The
// fixture class resets the global file service around each test, and its load method links the
// written text to the loader. In the raw cell lists flip bits sit in the same number as the tile
// id, and masks separate the two.
constexpr uint32_t H = TMXTileFlipHorizontal, V = TMXTileFlipVertical, D = TMXTileFlipDiagonal;

// The "object" layer of the fixture: 4 columns, 3 rows, row by row from the top-left.
const std::vector<uint32_t> kObjectCells = {
    1, 2 | H, 3,         4, //
    5, 0,     2 | V | D, 1, //
    3, 4,     5,         1 | H | V | D,
};

// Packs each id into 4 bytes, lowest byte first, whatever the byte order of the machine: 6 becomes
// 06 00 00 00. Flip bits are part of the number and travel with it.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(g >> (8 * i) & 0xFF);
    return bytes;
}

// Compresses the whole input in one call. The windowBits value picks the wrapper as well as the
// window: 15 gives a zlib stream, and 16 more gives gzip.
std::string deflated(const std::string& raw, int windowBits) {
    z_stream zs{};
    // These checks are EXPECT and not ASSERT because a fatal assertion can only be used in a
    // function that returns void.
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer must hold the full result, as deflate is called once and never given more room.
    std::string out(deflateBound(&zs, raw.size()) + 32, '\0');
    // The cast only satisfies zlib's pointer type; deflate reads from its input and does not write
    // to it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    zs.avail_in = static_cast<uInt>(raw.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END means that all input was taken and the trailer written. Any other result would
    // leave a cut stream.
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Drops the unused end of the buffer. The count is read from the stream before deflateEnd
    // releases its state.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}
std::string zlibbed(const std::string& raw) {
    return deflated(raw, 15);
}
std::string gzipped(const std::string& raw) {
    return deflated(raw, 15 + 16);
}

// The base64 text wrapped and indented as the editor writes it.
std::string wrapped(const std::string& base64) {
    // The whitespace is there to be skipped: a decoder that took it as data, or as an error, would
    // fail every base64 case.
    return "\n   " + base64 + "\n  ";
}

// Each value names one form the cells of a layer can take in the file; dataElement writes the
// matching element.
enum class Encoding { CSV, Base64, Base64Zlib, Base64Gzip, TileElements };

std::string dataElement(const std::vector<uint32_t>& gids, Encoding encoding, int columns = 4) {
    switch (encoding) {
    case Encoding::CSV: {
        std::string text = "\n";
        // A comma follows each number except the last, and a line break follows each full row.
        // With 4 columns, index 3 gives (3 + 1) % 4 = 0 and so ends its row.
        for (size_t i = 0; i < gids.size(); ++i)
            text += std::to_string(gids[i]) + (i + 1 == gids.size() ? "\n" : (i + 1) % columns ? "," : ",\n");
        return "<data encoding=\"csv\">" + text + "</data>";
    }
    case Encoding::Base64:
        return "<data encoding=\"base64\">" + wrapped(base64Encode(littleEndian(gids))) + "</data>";
    case Encoding::Base64Zlib:
        return "<data encoding=\"base64\" compression=\"zlib\">" +
               wrapped(base64Encode(zlibbed(littleEndian(gids)))) + "</data>";
    case Encoding::Base64Gzip:
        return "<data encoding=\"base64\" compression=\"gzip\">" +
               wrapped(base64Encode(gzipped(littleEndian(gids)))) + "</data>";
    case Encoding::TileElements: {
        std::string text = "<data>";
        // The id is written as one unsigned decimal number with its flip bits still set, as in the
        // CSV form.
        for (uint32_t g : gids) text += "<tile gid=\"" + std::to_string(g) + "\"/>";
        return text + "</data>";
    }
    }
    // Each enumerator returns above, so this line is reached only with a value outside the enum.
    return "";
}

// A 4x3 map of 80 px tiles (240 px high) with two inline tilesets, an empty tileset named
// "mark", four layers and four object groups.
std::string fixtureMap(Encoding objectEncoding) {
    // Image widths and first ids fit together: elem has 400 / 80 = 5 tiles and ids 1 to 5,
    // conveyor has 2 and ids 6 and 7, mark has one, id 8. The malformed tests search this text for
    // exact pieces and change the first match, so a new spelling or order of attributes here can
    // break them.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="80" tileheight="80">
 <properties><property name="level" value="12"/></properties>
 <tileset firstgid="1" name="elem" tilewidth="80" tileheight="80">
  <image source="../images/elem.png" width="400" height="80"/>
  <tile id="0"><properties><property name="type" value="fruit_01_01"/><property name="canFall" type="bool" value="true"/></properties></tile>
  <tile id="1"><properties><property name="type" value="fruit_02_01"/><property name="note">two
lines</property></properties></tile>
  <tile id="2"><properties><property name="type" value="fruit_03_01"/></properties></tile>
  <tile id="4"><properties><property name="type" value="obstacle_11_01"/></properties></tile>
 </tileset>
 <tileset firstgid="6" name="conveyor" tilewidth="80" tileheight="80">
  <image source="conveyor.png" width="160" height="80"/>
  <tile id="0"><properties><property name="type" value="conveyor_01_01"/><property name="offsetOut" value="1,0"/></properties></tile>
 </tileset>
 <tileset firstgid="8" name="mark" tilewidth="80" tileheight="80">
  <image source="mark.png" width="80" height="80"/>
  <tile id="0"><properties><property name="type" value="mark_02_01"/></properties></tile>
 </tileset>
 <layer name="conveyor" width="4" height="3">
  <data encoding="csv">6,6,6,6,6,0,6,6,6,6,6,6</data>
 </layer>
 <layer name="object" width="4" height="3" opacity="0.5">
  <properties><property name="role" value="pieces"/></properties>
  )" + dataElement(kObjectCells, objectEncoding) +
           R"(
 </layer>
 <objectgroup name="ground">
  <properties><property name="kind" value="floor"/></properties>
  <object id="1" name="gen" type="generator" x="80" y="0" width="80" height="80">
   <properties><property name="fallType" value="default"/><property name="fallCube" value="fruit_01_01,fruit_02_01"/></properties>
  </object>
  <object id="2" x="0" y="160" width="80" height="80"/>
 </objectgroup>
 <layer name="mark" width="4" height="3">
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <objectgroup name="mark">
  <object id="3" gid=")" +
           std::to_string(8 | H) +
           R"(" x="160" y="240" width="80" height="80"/>
  <object id="4" name="snake" x="40" y="200">
   <polyline points="0,0 80,0 80,-80"/>
   <properties><property name="HP" value="5"/></properties>
  </object>
  <object id="5" name="point" x="12.5" y="100"/>
 </objectgroup>
 <objectgroup name="ground"><object id="6" name="second" x="0" y="0" width="80" height="80"/></objectgroup>
 <objectgroup name="hide">
  <object id="7" type="steak" x="0" y="80" width="160" height="80"/>
  <object id="8" type="steak" x="240" y="0" width="80" height="160"><properties><property name="type" value="pulque"/></properties></object>
 </objectgroup>
</map>
)";
}

// Gives each test its own temporary folder and a file service with neither hooks nor search paths.
// The reset runs on both sides of a test because the service is a singleton and its settings would
// reach the next test.
class TMXTiledMapTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        // Releases the autoreleased maps and sprites while the file service is still set up as the
        // test left it.
        AutoreleasePool::getInstance()->clear();
        reset();
    }
    static void reset() {
        FileUtils::getInstance()->setHooks({});
        FileUtils::getInstance()->setSearchPaths({});
    }
    // Writes the text under the folder and loads it by its relative name, which the search path
    // resolves. A second call with the same name overwrites the file, so a loop can reuse one
    // name.
    TMXTiledMap* load(const std::string& name, const std::string& text) {
        dir.write(name, text);
        FileUtils::getInstance()->setSearchPaths({dir.path()});
        return TMXTiledMap::create(name);
    }
    TempFolder dir;
};

// Loads the same map once for each encoding and compares against one list, so the encodings must
// agree with each other as well as with the expected cells.
TEST_F(TMXTiledMapTest, EveryDataEncodingReadsTheSameCellsWithFlipBitsMasked) {
    const std::map<Encoding, const char*> encodings = {{Encoding::CSV, "csv"},
                                                       {Encoding::Base64, "base64"},
                                                       {Encoding::Base64Zlib, "base64+zlib"},
                                                       {Encoding::Base64Gzip, "base64+gzip"},
                                                       {Encoding::TileElements, "tile elements"}};
    for (const auto& [encoding, label] : encodings) {
        SCOPED_TRACE(label);
        TMXTiledMap* map = load("TileMap/level.tmx", fixtureMap(encoding));
        ASSERT_NE(map, nullptr);
        TMXLayer* layer = map->getLayer("object");
        ASSERT_NE(layer, nullptr);
        // The raw list keeps the flip bits. They are taken off only by the look-up of a single
        // cell, checked below.
        EXPECT_EQ(layer->getTiles(), kObjectCells);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                const uint32_t raw = kObjectCells[col + row * 4];
                // Starts at a value that is no valid answer, so a look-up that forgot to write the
                // flags would be caught even for an unflipped tile.
                uint32_t flags = 12345;
                EXPECT_EQ(layer->getTileGIDAt(Vec2(col, row), &flags), raw & TMXTileGIDMask)
                    << col << "," << row;
                EXPECT_EQ(flags, raw & TMXTileFlipAll);
            }
        }
    }
}

TEST_F(TMXTiledMapTest, MapAndLayersKeepSizesNamesAndOrder) {
    TMXTiledMap* map = load("level.tmx", fixtureMap(Encoding::CSV));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(80, 80));
    // The content size is cells times tile size: 4 x 80 = 320 by 3 x 80 = 240.
    EXPECT_EQ(map->getContentSize(), Size(320, 240));
    EXPECT_EQ(map->getProperty("level").asInt(), 12);
    // A property that is absent gives a null value and no failure.
    EXPECT_TRUE(map->getProperty("absent").isNull());

    // Layers are children in file order: z-order and tag are the index among layers.
    ASSERT_EQ(map->getLayers().size(), 3u);
    const char* names[] = {"conveyor", "object", "mark"};
    for (int i = 0; i < 3; ++i) {
        TMXLayer* layer = map->getLayer(names[i]);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(map->getChildByName(names[i]), layer);
        EXPECT_EQ(layer->getLocalZOrder(), i);
        EXPECT_EQ(layer->getTag(), i);
        EXPECT_EQ(layer->getLayerSize(), Size(4, 3));
        EXPECT_EQ(layer->getMapTileSize(), Size(80, 80));
    }
    EXPECT_EQ(map->getLayer("surface"), nullptr);

    TMXLayer* conveyor = map->getLayer("conveyor");
    // Column 1 of row 1 is index 1 + 1 x 4 = 5, the one zero in the conveyor data.
    EXPECT_EQ(conveyor->getTileGIDAt(Vec2(1, 1)), 0u); // the hole in the floor
    EXPECT_EQ(conveyor->getTileGIDAt(Vec2(3, 2)), 6u);
    // The last point tests the order of steps: -0.5 turned into an integer first would become row
    // 0 and pass as inside. The range has to be checked on the value as given.
    for (Vec2 outside : {Vec2(-1, 0), Vec2(4, 0), Vec2(0, 3), Vec2(0, -0.5f)}) {
        // Starts non-zero because a look-up outside the layer must also clear the flags.
        uint32_t flags = 1;
        EXPECT_EQ(conveyor->getTileGIDAt(outside, &flags), 0u);
        EXPECT_EQ(flags, 0u);
    }

    TMXLayer* object = map->getLayer("object");
    EXPECT_EQ(object->getProperty("role").asString(), "pieces");
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(object->getOpacity(), 128);
    ASSERT_NE(object->getTileSet(), nullptr);
    EXPECT_EQ(object->getTileSet()->name, "elem");
    // The map lies at the root of the search path, so there is no folder for the leading ".." to
    // cancel and it stays in the path.
    EXPECT_EQ(object->getTileSet()->sourceImage, "../images/elem.png");
    // Without its flip bit the id is 3, which is tile 3 - 1 = 2 of the set, and 2 x 80 = 160 is
    // its left edge.
    EXPECT_EQ(object->getTileSet()->getRectForGID(3 | H), Rect(160, 0, 80, 80));
    EXPECT_EQ(conveyor->getTileSet()->firstGid, 6u);
    // An empty layer takes the tileset of its own name.
    ASSERT_NE(map->getLayer("mark")->getTileSet(), nullptr);
    EXPECT_EQ(map->getLayer("mark")->getTileSet()->firstGid, 8u);

    // A layer moved under another parent is still the map's layer.
    Node* holder = Node::create();
    // Keeps a reference through the moment in which the layer has no parent; the new parent takes
    // its own before this one is released.
    object->retain();
    object->removeFromParent();
    holder->addChild(object);
    object->release();
    // The look-up by layer name does not depend on the children of the map, unlike getChildByName,
    // which no longer finds the layer.
    EXPECT_EQ(map->getLayer("object"), object);
    EXPECT_EQ(map->getChildByName("object"), nullptr);
}

TEST_F(TMXTiledMapTest, TilesetPropertiesAreFoundByGlobalId) {
    TMXTiledMap* map = load("level.tmx", fixtureMap(Encoding::CSV));
    ASSERT_NE(map, nullptr);
    Value first = map->getPropertiesForGID(1);
    ASSERT_EQ(first.getType(), Value::Type::MAP);
    EXPECT_EQ(first.asValueMap().at("type").asString(), "fruit_01_01");
    // The file declares this property as a bool, yet its text can still be read as the string
    // "true".
    EXPECT_EQ(first.asValueMap().at("canFall").asString(), "true");
    // Two rules at once: the flip bit is ignored when the tileset is looked up, and a property
    // without a value attribute takes its text from the element's body, line break included.
    EXPECT_EQ(map->getPropertiesForGID(2 | H).asValueMap().at("note").asString(), "two\nlines");
    EXPECT_EQ(map->getPropertiesForGID(5).asValueMap().at("type").asString(), "obstacle_11_01");
    // Id 6 is the first of the second tileset, so it maps to tile 0 there and not to a sixth tile
    // of elem.
    EXPECT_EQ(map->getPropertiesForGID(6).asValueMap().at("offsetOut").asString(), "1,0");
    // An id can be valid and still answer null. The result is also null for 0, the empty cell, and
    // for 99, which has no properties.
    EXPECT_TRUE(map->getPropertiesForGID(4).isNull()); // tile id 3 has no properties
    EXPECT_TRUE(map->getPropertiesForGID(0).isNull());
    EXPECT_TRUE(map->getPropertiesForGID(99).isNull());
}

TEST_F(TMXTiledMapTest, ObjectsAreValueMapsInBottomUpPixelsAtTheLowerLeftCorner) {
    TMXTiledMap* map = load("level.tmx", fixtureMap(Encoding::CSV));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getObjectGroups().size(), 4u);

    // The first group of a name; its rectangle at file y 0 (top row) sits at y 160.
    TMXObjectGroup* ground = map->getObjectGroup("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getProperty("kind").asString(), "floor");
    ASSERT_EQ(ground->getObjects().size(), 2u);
    const ValueMap& gen = ground->getObjects()[0].asValueMap();
    EXPECT_EQ(gen.at("name").asString(), "gen");
    EXPECT_EQ(gen.at("type").asString(), "generator");
    EXPECT_EQ(gen.at("id").asInt(), 1);
    EXPECT_FLOAT_EQ(gen.at("x").asFloat(), 80);
    // The y axis is turned round and the lower edge taken: 240 - 0 - 80 = 160.
    EXPECT_FLOAT_EQ(gen.at("y").asFloat(), 160);
    EXPECT_FLOAT_EQ(gen.at("width").asFloat(), 80);
    EXPECT_FLOAT_EQ(gen.at("height").asFloat(), 80);
    EXPECT_EQ(gen.at("fallType").asString(), "default");
    EXPECT_EQ(gen.at("fallCube").asString(), "fruit_01_01,fruit_02_01");
    // Plain rectangles have no "gid" key at all, so its presence tells a tile object from a shape.
    EXPECT_EQ(gen.count("gid"), 0u);
    const ValueMap& bottom = ground->getObjects()[1].asValueMap();
    // 240 - 160 - 80 = 0, the bottom row.
    EXPECT_FLOAT_EQ(bottom.at("y").asFloat(), 0);
    // An object without a name attribute still has the key, with an empty string.
    EXPECT_EQ(bottom.at("name").asString(), "");
    EXPECT_EQ(ground->getObject("gen"), gen);
    // An unknown name gives an empty map, so a caller tests for emptiness and not for null.
    EXPECT_TRUE(ground->getObject("nobody").empty());

    // A tile object is anchored at its bottom-left already: file y 240 is the map's bottom.
    TMXObjectGroup* mark = map->getObjectGroup("mark");
    ASSERT_NE(mark, nullptr);
    const ValueMap& tile = mark->getObjects()[0].asValueMap();
    EXPECT_EQ(tile.at("gid").asInt(), 8); // flip bit masked
    EXPECT_FLOAT_EQ(tile.at("x").asFloat(), 160);
    // Only the axis is turned, 240 - 240 = 0. Taking off the height as for a rectangle would put
    // the tile at -80.
    EXPECT_FLOAT_EQ(tile.at("y").asFloat(), 0);
    EXPECT_EQ(map->getPropertiesForGID(tile.at("gid").asInt()).asValueMap().at("type").asString(),
              "mark_02_01");

    // A polyline keeps its points as offsets from its origin, y pointing down.
    ValueMap snake = mark->getObject("snake");
    EXPECT_FLOAT_EQ(snake.at("x").asFloat(), 40);
    // The polyline has no height, so only the axis is turned: 240 - 200 = 40.
    EXPECT_FLOAT_EQ(snake.at("y").asFloat(), 40);
    EXPECT_EQ(snake.at("HP").asInt(), 5);
    const ValueVector& points = snake.at("polylinePoints").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[1].asValueMap().at("x").asFloat(), 80);
    // The points keep the sign they have in the file. Code that adds them to the object's
    // turned-round position has to negate y first.
    EXPECT_FLOAT_EQ(points[2].asValueMap().at("y").asFloat(), -80);
    ValueMap point = mark->getObject("point");
    EXPECT_FLOAT_EQ(point.at("x").asFloat(), 12.5f);
    // 240 - 100 = 140, and the sizes left out in the file read as 0.
    EXPECT_FLOAT_EQ(point.at("y").asFloat(), 140);
    EXPECT_FLOAT_EQ(point.at("height").asFloat(), 0);

    // A property wins over the attribute of the same name.
    TMXObjectGroup* hide = map->getObjectGroup("hide");
    ASSERT_NE(hide, nullptr);
    const ValueMap& wide = hide->getObjects()[0].asValueMap();
    EXPECT_EQ(wide.at("type").asString(), "steak");
    // 240 - 80 - 80 = 80. The next object reaches the same y by another way: 240 - 0 - 160 = 80.
    EXPECT_FLOAT_EQ(wide.at("y").asFloat(), 80);
    EXPECT_FLOAT_EQ(wide.at("width").asFloat(), 160);
    const ValueMap& tall = hide->getObjects()[1].asValueMap();
    EXPECT_EQ(tall.at("type").asString(), "pulque");
    EXPECT_FLOAT_EQ(tall.at("y").asFloat(), 80);

    // The group list can be reordered; look-up then finds the other "ground" first.
    std::vector<TMXObjectGroup*>& groups = map->getObjectGroups();
    // The list is returned by reference, so the swap changes the map itself. Indexes 0 and 2 are
    // the two groups named "ground", and the look-up returns the first match.
    std::swap(groups[0], groups[2]);
    EXPECT_EQ(map->getObjectGroup("ground")->getObjects()[0].asValueMap().at("name").asString(), "second");
    EXPECT_EQ(map->getObjectGroup("absent"), nullptr);
}

TEST_F(TMXTiledMapTest, ExternalTilesetIsReadRelativeToTheMap) {
    // The picture size agrees with margin and spacing: 2 x 2 + 3 x 80 + 2 x 4 = 252 wide and 2 x 2
    // + 2 x 80 + 4 = 168 high.
    dir.write("tilesets/elem.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="elem" tilewidth="80" tileheight="80" spacing="4" margin="2" tilecount="6" columns="3">
 <image source="img/elem.png" width="252" height="168"/>
 <tile id="1"><properties><property name="type" value="fruit_02_01"/></properties></tile>
 <tile id="4"><properties><property name="type" value="fruit_05_01"/></properties></tile>
</tileset>)");
    // The first id stands in the map and everything else in the tileset file, so the same tileset
    // could start at another id in another map.
    const std::string mapText =
        R"(<map version="1.0" orientation="orthogonal" width="2" height="1" tilewidth="80" tileheight="80">
 <tileset firstgid="10" source="../tilesets/elem.tsx"/>
 <layer name="object" width="2" height="1"><data encoding="csv">11,)" +
        std::to_string(14 | V) + R"(</data></layer>
</map>)";
    TMXTiledMap* map = load("maps/level.tmx", mapText);
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->getLayer("object");
    ASSERT_NE(layer, nullptr);
    const TMXTilesetInfo* ts = layer->getTileSet();
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->firstGid, 10u);
    EXPECT_EQ(ts->name, "elem");
    // The picture is resolved against the folder of the tileset file, tilesets, and not against
    // maps, where the map lies.
    EXPECT_EQ(ts->sourceImage, "tilesets/img/elem.png");
    EXPECT_EQ(ts->spacing, 4);
    EXPECT_EQ(ts->margin, 2);
    // Id 11 is tile 1, in column 1 of row 0: x = 2 + 1 x (80 + 4) = 86 and y is the margin, 2.
    EXPECT_EQ(ts->getRectForGID(11), Rect(86, 2, 80, 80));
    // Id 14 is tile 4. With 3 columns that is column 1 of row 1, so both edges come to 2 + 84 =
    // 86.
    EXPECT_EQ(ts->getRectForGID(14), Rect(86, 86, 80, 80));
    EXPECT_EQ(layer->getTileGIDAt(Vec2(1, 0)), 14u);
    EXPECT_EQ(map->getPropertiesForGID(11).asValueMap().at("type").asString(), "fruit_02_01");
    EXPECT_EQ(map->getPropertiesForGID(14).asValueMap().at("type").asString(), "fruit_05_01");
    // Id 10 is tile 0, which exists in the set but has no properties in the file.
    EXPECT_TRUE(map->getPropertiesForGID(10).isNull());
}

// Map and tileset exist only in memory, served by the file service's read hook.
TEST_F(TMXTiledMapTest, MapsAreReadThroughTheFileService) {
    // The second key is the path the loader has to ask for: the tileset's source joined to the
    // folder of the map.
    const std::map<std::string, std::string> packed = {
        {"TileMap/level.tmx",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="90" tileheight="90">
             <tileset firstgid="1" source="sets/a.tsx"/>
             <layer name="object"><data encoding="csv">1</data></layer></map>)"},
        {"TileMap/sets/a.tsx",
         R"(<tileset name="a"><tile id="0"><properties><property name="type" value="fruit_01_01"/></properties></tile></tileset>)"}};
    FileUtils::Hooks hooks;
    hooks.readFile = [&](const std::string& name, std::string& out) {
        auto it = packed.find(name);
        // A name that is not in the table is reported as absent, so a wrongly joined tileset path
        // makes the load fail.
        if (it == packed.end()) return FileUtils::Status::NotExists;
        out = it->second;
        return FileUtils::Status::OK;
    };
    FileUtils::getInstance()->setHooks(hooks);
    // Calls create directly, since load would write a file and set a search path. Here nothing
    // lies on disk.
    TMXTiledMap* map = TMXTiledMap::create("TileMap/level.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTileSize(), Size(90, 90));
    EXPECT_EQ(map->getLayer("object")->getLayerSize(), Size(1, 1)); // the map's size when unstated
    // The tileset states no tile size either and takes the 90 x 90 of the map.
    EXPECT_EQ(map->getLayer("object")->getTileSet()->tileSize, Size(90, 90));
    EXPECT_EQ(map->getPropertiesForGID(1).asValueMap().at("type").asString(), "fruit_01_01");
}

TEST_F(TMXTiledMapTest, MalformedMapsGiveNoMap) {
    const std::string good = fixtureMap(Encoding::CSV);
    // Changes the first match only. The check that a match exists keeps a case from testing the
    // unchanged map when the fixture text is edited.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string conveyorCSV = "<data encoding=\"csv\">6,6,6,6,6,0,6,6,6,6,6,6</data>";
    // Left open on purpose: each case adds its data and the closing tags. The layer needs 2 cells,
    // which is 8 bytes once decoded.
    const std::string oneRow =
        "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
        "<layer name=\"l\">";
    // Each entry breaks one rule. The large number, 4294967296, is one more than 32 bits hold. The
    // short base64 and gzip cases carry one cell where two are needed, and the long zlib case
    // carries 1000. The corrupt case keeps the first 6 bytes of a real stream, so it starts well
    // and fails further on.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "this is not a map"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"other root", "<tileset name=\"x\"/>"},
        {"isometric", replaced("orientation=\"orthogonal\"", "orientation=\"isometric\"")},
        {"no size", replaced("width=\"4\" height=\"3\" tilewidth", "tilewidth")},
        {"too few cells", replaced(conveyorCSV, "<data encoding=\"csv\">6,6,6</data>")},
        {"too many cells", replaced(conveyorCSV, "<data encoding=\"csv\">6,6,6,6,6,0,6,6,6,6,6,6,6</data>")},
        {"bad number", replaced(conveyorCSV, "<data encoding=\"csv\">6,6,6,6,6,x,6,6,6,6,6,6</data>")},
        {"empty cell", replaced(conveyorCSV, "<data encoding=\"csv\">6,6,6,6,6,,6,6,6,6,6,6</data>")},
        {"number too large",
         replaced(conveyorCSV, "<data encoding=\"csv\">6,6,6,6,6,4294967296,6,6,6,6,6,6</data>")},
        {"no data", replaced(conveyorCSV, "")},
        {"unknown encoding", replaced("encoding=\"csv\"", "encoding=\"hex\"")},
        {"bad base64", oneRow + "<data encoding=\"base64\">AQAA*AAA</data></layer></map>"},
        {"base64 short",
         oneRow + "<data encoding=\"base64\">" + base64Encode(littleEndian({1})) + "</data></layer></map>"},
        {"zlib corrupt", oneRow + "<data encoding=\"base64\" compression=\"zlib\">" +
                             base64Encode(zlibbed(littleEndian({1, 2})).substr(0, 6) + "junkjunk") +
                             "</data></layer></map>"},
        {"zlib too long", oneRow + "<data encoding=\"base64\" compression=\"zlib\">" +
                              base64Encode(zlibbed(littleEndian(std::vector<uint32_t>(1000, 1)))) +
                              "</data></layer></map>"},
        {"gzip too short", oneRow + "<data encoding=\"base64\" compression=\"gzip\">" +
                               base64Encode(gzipped(littleEndian({1}))) + "</data></layer></map>"},
        {"unknown compression", oneRow + "<data encoding=\"base64\" compression=\"zstd\">" +
                                    base64Encode(littleEndian({1, 2})) + "</data></layer></map>"},
        {"infinite",
         oneRow + "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\">1,2</chunk></data></layer></map>"},
        {"missing tileset file",
         replaced("<tileset firstgid=\"6\" name=\"conveyor\"",
                  "<tileset firstgid=\"20\" source=\"nowhere.tsx\"/><tileset firstgid=\"6\" "
                  "name=\"conveyor\"")},
        {"tileset without firstgid", replaced("<tileset firstgid=\"6\"", "<tileset")},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(load("bad.tmx", text), nullptr);
    }
    // A file that does not exist gives the same null as a malformed one.
    EXPECT_EQ(TMXTiledMap::create("missing.tmx"), nullptr);
    // The unedited fixture must load, otherwise the null results above would prove nothing about
    // the edits.
    EXPECT_NE(load("good.tmx", good), nullptr);
}

// Sizes and numbers a map may not hold fail the load at once, with one log line that says
// why: a layer larger than the cap or than its data, a number that is not finite, a picture
// size past an int. None of them reserves room for the cells it claims.
TEST_F(TMXTiledMapTest, OutOfBoundsSizesAndNumbersFailWithALogLine) {
    const std::string good = fixtureMap(Encoding::CSV);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The map stays 2 x 1 while the layer states its own size, so the checks are made on the
    // layer's numbers.
    auto layerMap = [](const std::string& size, const std::string& data) {
        return "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
               "<layer name=\"l\" " +
               size + ">" + data + "</layer></map>";
    };
    // 100000 x 100000 is 10,000,000,000 cells, which is over the cap and also more than 32 bits
    // can count.
    const std::string huge = "width=\"100000\" height=\"100000\"";
    // Just below the cap of 4194304, so the cap lets it through and the comparison with the length
    // of the data has to refuse it.
    const std::string underCap = "width=\"2000\" height=\"2000\""; // 4,000,000 cells
    // The start of the layer's tag, used as the place where attributes are changed or added.
    const std::string objectLayer = "<layer name=\"object\" width=\"4\" height=\"3\"";
    struct Case {
        const char* label;
        std::string text;
        // A fragment of the expected message. It ties the failure to its reason, as a null map
        // alone could come from another check.
        const char* logged;
    };
    // The numbers are chosen to slip past a careless conversion. 4294967297 is 2^32 + 1 and would
    // wrap to a width of 1, matching the single cell given. 3000000000 fits 32 unsigned bits but
    // not an int. 1e39 is finite as a double but beyond the range of a float.
    const Case cases[] = {
        {"huge csv layer", layerMap(huge, "<data encoding=\"csv\">1</data>"), "more than the 4194304"},
        {"huge zlib layer",
         layerMap(huge, "<data encoding=\"base64\" compression=\"zlib\">" +
                            base64Encode(zlibbed(littleEndian({1, 2}))) + "</data>"),
         "more than the 4194304"},
        {"width past an int", layerMap("width=\"4294967297\" height=\"1\"", "<data encoding=\"csv\">1</data>"),
         "width out of range"},
        {"csv shorter than the layer", layerMap(underCap, "<data encoding=\"csv\">1,2,3</data>"),
         "cannot hold the layer's 4000000 cells"},
        {"zlib shorter than the layer",
         layerMap(underCap, "<data encoding=\"base64\" compression=\"zlib\">" +
                                base64Encode(zlibbed(littleEndian({1, 2}))) + "</data>"),
         "cannot hold the layer's 4000000 cells"},
        {"base64 shorter than the layer",
         layerMap(underCap, "<data encoding=\"base64\">" + base64Encode(littleEndian({1, 2})) + "</data>"),
         "cannot hold the layer's 4000000 cells"},
        {"fewer tile elements", layerMap(underCap, "<data><tile gid=\"1\"/></data>"), "data has 1 tiles"},
        {"NaN opacity", replaced(objectLayer + " opacity=\"0.5\"", objectLayer + " opacity=\"nan\""),
         "opacity is not a finite number"},
        {"infinite opacity", replaced(objectLayer + " opacity=\"0.5\"", objectLayer + " opacity=\"inf\""),
         "opacity is not a finite number"},
        {"NaN offset", replaced(objectLayer, objectLayer + " offsetx=\"nan\""), "offsetx is not a finite number"},
        {"infinite offset", replaced(objectLayer, objectLayer + " offsety=\"-inf\""),
         "offsety is not a finite number"},
        {"NaN tile size", replaced("name=\"elem\" tilewidth=\"80\"", "name=\"elem\" tilewidth=\"nan\""),
         "tilewidth is not a finite number"},
        {"image width past an int",
         replaced("width=\"400\" height=\"80\"", "width=\"3000000000\" height=\"80\""), "width out of range"},
        {"image height not a number", replaced("width=\"400\" height=\"80\"", "width=\"400\" height=\"nan\""),
         "height out of range"},
        {"infinite object size", replaced("y=\"80\" width=\"160\"", "y=\"80\" width=\"inf\""),
         "width is not a finite number"},
        {"NaN object position", replaced("x=\"12.5\" y=\"100\"", "x=\"nan\" y=\"100\""),
         "x is not a finite number"},
        {"NaN polyline point", replaced("points=\"0,0 80,0 80,-80\"", "points=\"0,0 nan,0 80,-80\""),
         "<polyline> point is not a pair of finite numbers: nan,0"},
        {"polyline point past a float", replaced("points=\"0,0 80,0 80,-80\"", "points=\"0,0 80,1e39 80,-80\""),
         "<polyline> point is not a pair of finite numbers: 80,1e39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied for each case, so the count below covers one load only.
        ndk::LogSink::clear();
        EXPECT_EQ(load("bounds.tmx", c.text), nullptr);
        const std::vector<ndk::LogEntry> log = ndk::LogSink::entries();
        // A fatal check, because the lines after it read the first entry. More than one entry is a
        // failure too: the load must stop at its first error.
        ASSERT_EQ(log.size(), 1u) << ndk::LogSink::text();
        EXPECT_EQ(log[0].tag, "engine");
        EXPECT_NE(log[0].text.find("TMX bounds.tmx: "), std::string::npos) << log[0].text;
        EXPECT_NE(log[0].text.find(c.logged), std::string::npos) << log[0].text;
    }
}

// The first 24 bytes of a PNG file: what a picture's size is read from.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length of 16 is given because the text contains zero bytes, at the first of which the
    // string would otherwise end.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores its numbers highest byte first, the reverse of the cell data: 400 becomes 00 00
    // 01 90.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>(v >> shift & 0xFF));
    return b;
}

// Tile sprites: one per non-empty cell, made on the first ask, a child tagged by the cell
// index; edited in place, removed with clean-up, and a sprite that leaves empties its cell.
TEST_F(TMXTiledMapTest, TileSpritesAreMadeOnDemandAndEditedInPlace) {
    // The map lies in TileMap and names its picture as ../images/elem.png, which resolves to this
    // path. The header is enough, since only the size is read.
    dir.write("images/elem.png", pngHeader(400, 80));
    TMXTiledMap* map = load("TileMap/level.tmx", fixtureMap(Encoding::CSV));
    ASSERT_NE(map, nullptr);
    TMXLayer* layer = map->getLayer("object");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "no sprite before one is asked for";

    EXPECT_EQ(layer->getTileAt(Vec2(1, 1)), nullptr); // id 0
    EXPECT_EQ(layer->getTileAt(Vec2(4, 0)), nullptr); // outside
    EXPECT_EQ(layer->getTileAt(Vec2(0, -1)), nullptr);

    // Cell (0, 0) holds id 1: the top-left tile of the picture, at the layer's top-left.
    Sprite* first = layer->getTileAt(Vec2(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(layer->tileAt(Vec2(0, 0)), first) << "one sprite per cell";
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getTag(), 0);
    // Row 0 is the top row, so its lower edge is at (3 - 1 - 0) x 80 = 160. The last row sits at
    // 0.
    EXPECT_EQ(layer->getPositionAt(Vec2(0, 0)), Vec2(0, 160));
    EXPECT_EQ(layer->positionAt(Vec2(3, 2)), Vec2(240, 0));
    EXPECT_EQ(first->getPosition(), Vec2(0, 160));
    EXPECT_EQ(first->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(first->getTextureRect(), Rect(0, 0, 80, 80));
    EXPECT_EQ(first->getContentSize(), Size(80, 80));
    // The layer's 0.5 is carried over to the sprite when it is made.
    EXPECT_EQ(first->getOpacity(), 128) << "the layer's opacity";
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 400);
    Sprite* last = layer->getTileAt(Vec2(3, 2));
    ASSERT_NE(last, nullptr);
    // The tag is the cell index: 3 + 2 x 4 = 11.
    EXPECT_EQ(last->getTag(), 11);
    // The look-ups that returned null added nothing; the two children are the sprites asked for so
    // far.
    EXPECT_EQ(layer->getChildrenCount(), 2u);

    // Flip bits: a horizontal flip mirrors; a diagonal one turns about the centre.
    Sprite* mirrored = layer->getTileAt(Vec2(1, 0)); // 2 | H
    ASSERT_NE(mirrored, nullptr);
    EXPECT_TRUE(mirrored->isFlippedX());
    EXPECT_FALSE(mirrored->isFlippedY());
    Sprite* turned = layer->getTileAt(Vec2(2, 1)); // 2 | V | D
    ASSERT_NE(turned, nullptr);
    // The vertical and diagonal bits together become a turn of 270 degrees.
    EXPECT_EQ(turned->getRotation(), 270);
    EXPECT_EQ(turned->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A turned tile is anchored at its centre, so its position is the cell's corner (160, 80) plus
    // half a tile, (200, 120). Code that reads positions must not expect the corner for every
    // tile.
    EXPECT_EQ(turned->getPosition(), Vec2(200, 120));

    // A new id re-pictures the same sprite where it stands, with its actions running.
    first->setPosition(5, 7);
    first->runAction(MoveBy::create(10, Vec2(1, 0)));
    layer->setTileGID(3, Vec2(0, 0));
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 3u);
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), first);
    // Id 3 is tile 2 of the set, at 2 x 80 = 160.
    EXPECT_EQ(first->getTextureRect(), Rect(160, 0, 80, 80));
    EXPECT_EQ(first->getPosition(), Vec2(5, 7));
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
    // Flip bits can come inside the id, as here, or as the third argument, as in the later call.
    layer->setTileGID(2 | H, Vec2(0, 0));
    uint32_t flags = 0;
    EXPECT_EQ(layer->tileGIDAt(Vec2(0, 0), &flags), 2u);
    EXPECT_EQ(flags, H);
    EXPECT_TRUE(first->isFlippedX());
    layer->setTileGID(4, Vec2(0, 0), V);
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0), &flags), 4u);
    EXPECT_EQ(flags, V);
    // The new flags replace the old ones and are not added to them: the horizontal flip from the
    // call before is gone.
    EXPECT_FALSE(first->isFlippedX());
    EXPECT_TRUE(first->isFlippedY());

    // Removing the tile takes the sprite away, cleaned up.
    first->retain();
    layer->removeTileAt(Vec2(0, 0));
    EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
    // The action had 10 seconds to run, so only the clean-up on removal can have ended it.
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getTileAt(Vec2(0, 0)), nullptr);
    first->release();

    // A tile sprite leaving the layer by itself empties its cell too.
    last->removeFromParent();
    EXPECT_EQ(layer->getTileGIDAt(Vec2(3, 2)), 0u);
    EXPECT_EQ(layer->getTileAt(Vec2(3, 2)), nullptr);

    // An empty cell takes an id; its sprite is made when asked for, with the new picture.
    layer->setTileGID(5, Vec2(1, 1));
    Sprite* made = layer->getTileAt(Vec2(1, 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTag(), 5);
    // Id 5 is tile 4 of the set, at 4 x 80 = 320. The cell index is 1 + 1 x 4 = 5 as well, so tag
    // and id agree by chance.
    EXPECT_EQ(made->getTextureRect(), Rect(320, 0, 80, 80));
    EXPECT_EQ(made->getPosition(), Vec2(80, 80));
    // Setting id 0 does the same as removing the tile.
    layer->setTileGID(0, Vec2(1, 1));
    EXPECT_EQ(made->getParent(), nullptr);

    // Ids below the tileset's first one and cells outside change nothing.
    TMXLayer* conveyor = map->getLayer("conveyor");
    // This layer's tileset starts at 6, so id 1 belongs to another set and is ignored, although
    // the map knows it.
    conveyor->setTileGID(1, Vec2(0, 0));
    EXPECT_EQ(conveyor->getTileGIDAt(Vec2(0, 0)), 6u);
    conveyor->setTileGID(7, Vec2(9, 9));
    conveyor->removeTileAt(Vec2(-1, 0));
    // Compares the whole layer, which also shows that the calls outside the range did not write
    // into some other cell.
    EXPECT_EQ(conveyor->getTiles(), (std::vector<uint32_t>{6, 6, 6, 6, 6, 0, 6, 6, 6, 6, 6, 6}));

    // Properties can be replaced.
    EXPECT_EQ(layer->getProperty("role").asString(), "pieces");
    layer->setProperties({{"role", Value("board")}});
    EXPECT_EQ(layer->getProperty("role").asString(), "board");
    // The new map takes the place of the old one as a whole; nothing is merged.
    EXPECT_EQ(layer->getProperties().size(), 1u);
}

// Without its tileset picture a tile sprite still has the tile's rectangle and size.
TEST_F(TMXTiledMapTest, TileSpritesNeedNoPicture) {
    // No picture file is written here, so the rectangle and size can only come from the numbers in
    // the tileset.
    TMXTiledMap* map = load("level.tmx", fixtureMap(Encoding::Base64Zlib));
    ASSERT_NE(map, nullptr);
    Sprite* tile = map->getLayer("object")->getTileAt(Vec2(3, 0)); // id 4
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getTexture(), nullptr);
    // Id 4 is tile 3 of the set, and 3 x 80 = 240.
    EXPECT_EQ(tile->getTextureRect(), Rect(240, 0, 80, 80));
    EXPECT_EQ(tile->getContentSize(), Size(80, 80));
}

} // namespace
