// The TMX reader: one function per element kind of the file; see TMXMapInfo.h.
#include "platform/engine/formats/TMXMapInfo.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/TMXTileData.h"

#include <tinyxml2.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace engine {

namespace {

using tinyxml2::XMLElement;

bool is(const XMLElement* e, const char* name) {
    return std::strcmp(e->Name(), name) == 0;
}

// Absent and empty read alike here. Where the difference matters, as with an object's "gid",
// callers ask Attribute() themselves.
std::string attribute(const XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

// A number attribute (or `fallback` when absent) that must be finite: a NaN or an infinity
// in an opacity, offset, size or position fails the load.
bool finiteAttribute(const XMLElement* e, const char* name, float fallback, float& out, std::string& error) {
    // FloatAttribute also answers the fallback for text that is not a number, so what fails below
    // is text that parses to a NaN or an infinity.
    out = e->FloatAttribute(name, fallback);
    if (std::isfinite(out)) return true;
    error = std::string("<") + e->Name() + "> " + name + " is not a finite number: " + attribute(e, name);
    return false;
}

// A whole-number attribute (or `fallback` when absent) in [low, high]; a value that does not
// fit, say one past an int, fails the load.
bool boundedIntAttribute(const XMLElement* e, const char* name, int64_t fallback, int64_t low, int64_t high,
                         int64_t& out, std::string& error) {
    // The fallback is taken as it is, without a range check.
    if (!e->Attribute(name)) {
        out = fallback;
        return true;
    }
    // Reading 64 bits lets a value such as 3000000000 arrive whole and fail against INT_MAX, where
    // a 32-bit read could wrap. Text that is not a number fails here too. On failure `out` may
    // hold the rejected value, so callers must not use it.
    if (e->QueryInt64Attribute(name, &out) == tinyxml2::XML_SUCCESS && out >= low && out <= high) return true;
    error = std::string("<") + e->Name() + "> " + name + " out of range: " + attribute(e, name);
    return false;
}

// A file named inside `file` (a tileset source, an image): relative to `file`'s folder.
std::string siblingPath(const std::string& file, const std::string& source) {
    // Empty stays empty, so a missing source does not turn into the path of the folder.
    if (source.empty() || source[0] == '/') return source;
    namespace fs = std::filesystem;
    // "maps/level.tmx" with "../img/a.png" gives "maps/../img/a.png", normalized to "img/a.png".
    // This works on the text alone: the disk is not consulted and symbolic links are not followed.
    return (fs::path(file).parent_path() / source).lexically_normal().generic_string();
}

bool readXML(const std::string& file, tinyxml2::XMLDocument& doc, std::string& error) {
    std::string content;
    FileUtils::Status status = FileUtils::getInstance()->getContents(file, content);
    // A missing file gets its own message, apart from one that exists but cannot be read.
    if (status == FileUtils::Status::NotExists) {
        error = "file not found: " + file;
        return false;
    }
    if (status != FileUtils::Status::OK) {
        error = "cannot read " + file;
        return false;
    }
    // The document keeps its own copy of the text, so `content` may go out of scope while the
    // caller walks the elements.
    if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
        error = "malformed XML in " + file + ": " + (doc.ErrorStr() ? doc.ErrorStr() : "");
        return false;
    }
    return true;
}

// <properties><property name value/>...</properties>; a value may also be the element's text.
// Values stay text, whatever "type" the editor wrote.
ValueMap readProperties(const XMLElement* owner) {
    ValueMap props;
    // Looks at direct children only, so a layer or object does not pick up properties of elements
    // nested deeper.
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return props;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* value = p->Attribute("value");
        if (!value) value = p->GetText();
        // For a repeated name the last property wins.
        props[attribute(p, "name")] = Value(std::string(value ? value : ""));
    }
    return props;
}

// --- Tilesets --------------------------------------------------------------------------

bool readTileset(const XMLElement* ref, const std::string& mapFile, TMXMapInfo& info, std::string& error) {
    unsigned firstGid = ref->UnsignedAttribute("firstgid", 0);
    // Gid 0 stands for an empty cell, and the flip bits share the number with the gid, so neither
    // may be part of a tileset's first id.
    if (firstGid == 0 || (firstGid & TMXTileFlipAll) != 0) {
        error = "tileset without a valid firstgid";
        return false;
    }
    // Points at the map's own element or at the root of the external file. `external` is declared
    // at this level because its elements die with the document, and they are read until the end of
    // the function.
    const XMLElement* tileset = ref;
    std::string baseFile = mapFile;
    tinyxml2::XMLDocument external;
    if (const char* source = ref->Attribute("source")) {
        // From here on the tileset file is the base: its image path is relative to that file, not
        // to the map. The first gid still comes from the map's element.
        baseFile = siblingPath(mapFile, source);
        if (!readXML(baseFile, external, error)) return false;
        tileset = external.RootElement();
        if (!tileset || !is(tileset, "tileset")) {
            error = baseFile + " is not a tileset";
            return false;
        }
    }

    auto ts = std::make_shared<TMXTilesetInfo>();
    ts->name = attribute(tileset, "name");
    ts->firstGid = firstGid;
    float tileWidth = 0, tileHeight = 0;
    int64_t spacing = 0, margin = 0;
    // Tile sizes default to the map's, which readMap stores before it visits any child. The chain
    // stops at the first failure, so `error` describes that attribute.
    if (!finiteAttribute(tileset, "tilewidth", info.tileSize.width, tileWidth, error) ||
        !finiteAttribute(tileset, "tileheight", info.tileSize.height, tileHeight, error) ||
        !boundedIntAttribute(tileset, "spacing", 0, INT_MIN, INT_MAX, spacing, error) ||
        !boundedIntAttribute(tileset, "margin", 0, INT_MIN, INT_MAX, margin, error))
        return false;
    ts->tileSize = Size(tileWidth, tileHeight);
    ts->spacing = static_cast<int>(spacing);
    ts->margin = static_cast<int>(margin);
    if (const XMLElement* image = tileset->FirstChildElement("image")) {
        ts->sourceImage = siblingPath(baseFile, attribute(image, "source"));
        // A picture's pixel size is an int wherever it is used.
        int64_t width = 0, height = 0;
        if (!boundedIntAttribute(image, "width", 0, 0, INT_MAX, width, error) ||
            !boundedIntAttribute(image, "height", 0, 0, INT_MAX, height, error)) {
            error = "tileset \"" + ts->name + "\": " + error;
            return false;
        }
        ts->imageSize = Size(static_cast<float>(width), static_cast<float>(height));
    }
    for (const XMLElement* tile = tileset->FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        int id = tile->IntAttribute("id", -1);
        // Tiles without a properties element get no entry at all, so a lookup by gid may find
        // nothing.
        if (id < 0 || !tile->FirstChildElement("properties")) continue;
        // Keys are map-wide gids: with a first gid of 101, tile 4 is stored under 105. The sum is
        // formed unsigned, so it cannot overflow a signed int.
        info.tileProperties[static_cast<int>(firstGid + static_cast<unsigned>(id))] =
            Value(readProperties(tile));
    }
    // Added last, so a tileset that fails above does not enter the list.
    info.tilesets.push_back(std::move(ts));
    return true;
}

// --- Tile layers -----------------------------------------------------------------------

// Layer data without an encoding: one <tile gid="..."/> per cell.
bool readTileElements(const XMLElement* data, size_t cellCount, std::vector<uint32_t>& gids,
                      std::string& error) {
    gids.clear();
    // Counted first, so nothing is reserved for cells the data lacks.
    size_t present = 0;
    // Stops at cellCount + 1, so surplus elements do not lengthen the count.
    for (const XMLElement* t = data->FirstChildElement("tile"); t && present <= cellCount;
         t = t->NextSiblingElement("tile"))
        ++present;
    if (present < cellCount) {
        error = "data has " + std::to_string(present) + " tiles, the layer " + std::to_string(cellCount);
        return false;
    }
    gids.reserve(cellCount);
    for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        // Surplus tiles are ignored, while too few have already failed above.
        if (gids.size() == cellCount) break;
        // A cell without a gid becomes 0, the empty cell.
        gids.push_back(t->UnsignedAttribute("gid", 0));
    }
    if (gids.size() != cellCount) {
        error = "data has " + std::to_string(gids.size()) + " tiles, the layer " + std::to_string(cellCount);
        return false;
    }
    return true;
}

bool readLayer(const XMLElement* e, TMXMapInfo& info, std::string& error) {
    TMXLayerInfo layer;
    layer.name = attribute(e, "name");
    const std::string where = "layer \"" + layer.name + "\": ";
    int64_t width = 0, height = 0;
    float opacity = 1, offsetX = 0, offsetY = 0;
    // A layer without its own size takes the map's. The lower bound of 1 rules out an empty layer,
    // and the names of failed attributes get the layer's name put in front.
    if (!boundedIntAttribute(e, "width", static_cast<int64_t>(info.mapSize.width), 1, INT_MAX, width, error) ||
        !boundedIntAttribute(e, "height", static_cast<int64_t>(info.mapSize.height), 1, INT_MAX, height,
                             error) ||
        !finiteAttribute(e, "opacity", 1.0f, opacity, error) || !finiteAttribute(e, "offsetx", 0, offsetX, error) ||
        !finiteAttribute(e, "offsety", 0, offsetY, error)) {
        error = where + error;
        return false;
    }
    layer.layerSize = Size(static_cast<float>(width), static_cast<float>(height));
    layer.visible = e->IntAttribute("visible", 1) != 0;
    // Clamped before scaling, so the result fits a byte; adding 0.5 rounds to nearest. An opacity
    // of 0.5 gives 127.5 + 0.5 = 128.
    layer.opacity = static_cast<uint8_t>(opacity <= 0 ? 0 : opacity >= 1 ? 255 : opacity * 255 + 0.5f);
    layer.offset = Vec2(offsetX, offsetY);
    layer.properties = readProperties(e);

    const XMLElement* data = e->FirstChildElement("data");
    if (!data) {
        error = where + "no data";
        return false;
    }
    // Checked on the data itself as well as on the map's "infinite" attribute, since chunks would
    // otherwise be taken for missing tiles.
    if (data->FirstChildElement("chunk")) {
        error = where + "infinite maps are not supported";
        return false;
    }
    // Both sides are at most INT_MAX, so the product fits; the cap keeps one layer (and its
    // tile sprites) within what a phone can hold, before the data is even looked at.
    const size_t cellCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (cellCount > kMaxLayerCells) {
        error = where + std::to_string(width) + " x " + std::to_string(height) + " cells, more than the " +
                std::to_string(kMaxLayerCells) + " a layer may have";
        return false;
    }
    // No encoding means one element per cell; otherwise the text and its compression name go to
    // the decoder. Both routes receive the expected cell count and fill the same gid list.
    const std::string encoding = attribute(data, "encoding");
    bool ok = encoding.empty()
                  ? readTileElements(data, cellCount, layer.tiles, error)
                  : decodeTMXTileData(encoding, attribute(data, "compression"),
                                      data->GetText() ? data->GetText() : "", cellCount, layer.tiles, error);
    if (!ok) {
        error = where + error;
        return false;
    }
    // Reached only with complete data, so the map never receives a half-read layer.
    info.layers.push_back(std::move(layer));
    return true;
}

// --- Object groups ---------------------------------------------------------------------

// "x1,y1 x2,y2 ..." as a list of {"x", "y"} maps.
// The points of a polyline or polygon ("x,y x,y ..."); false when a point is not a pair of
// finite numbers (a NaN or an infinity, as anywhere else in the object, fails the load).
bool readPoints(const XMLElement* e, ValueVector& points, std::string& error) {
    // A missing attribute reads as empty text and gives an empty list, not a failure.
    const char* text = e->Attribute("points");
    std::istringstream in(text ? text : "");
    std::string pair;
    // Splits at any white space, so line breaks between points are fine.
    while (in >> pair) {
        size_t comma = pair.find(',');
        if (comma == std::string::npos) continue;
        const double x = std::strtod(pair.substr(0, comma).c_str(), nullptr);
        const double y = std::strtod(pair.substr(comma + 1).c_str(), nullptr);
        // Tested after narrowing: 1e300 is finite as a double but becomes an infinity as a float.
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (!std::isfinite(fx) || !std::isfinite(fy)) {
            error = std::string("<") + e->Name() + "> point is not a pair of finite numbers: " + pair;
            return false;
        }
        ValueMap p;
        p["x"] = Value(fx);
        p["y"] = Value(fy);
        points.emplace_back(std::move(p));
    }
    return true;
}

// One object: its attributes (positions converted as TMXMapInfo.h says), then its
// properties, which win over an attribute of the same name. False when a position, size,
// rotation or point is not a finite number.
bool readObject(const XMLElement* o, float mapHeightPixels, ValueMap& obj, std::string& error) {
    float x = 0, yFile = 0, width = 0, height = 0, rotation = 0;
    // The numbers are checked before anything is put into `obj`.
    if (!finiteAttribute(o, "x", 0, x, error) || !finiteAttribute(o, "y", 0, yFile, error) ||
        !finiteAttribute(o, "width", 0, width, error) || !finiteAttribute(o, "height", 0, height, error) ||
        !finiteAttribute(o, "rotation", 0, rotation, error))
        return false;
    if (o->Attribute("id")) obj["id"] = Value(o->IntAttribute("id"));
    obj["name"] = Value(attribute(o, "name"));
    obj["type"] = Value(attribute(o, "type"));
    // The presence of the attribute marks a tile object, whatever its value; this also decides how
    // y is converted below.
    const bool isTile = o->Attribute("gid") != nullptr;
    // The mask takes the flip bits off, leaving the plain gid.
    if (isTile) obj["gid"] = Value(static_cast<int>(o->UnsignedAttribute("gid", 0) & TMXTileGIDMask));
    obj["x"] = Value(x);
    // The file measures y downward from the top; the result measures upward from the bottom to the
    // object's lower edge. In a map 320 high, a shape at y 64 with height 32 gives 320 - 64 - 32 =
    // 224. A tile object's y already names its lower edge, so the same numbers give 256.
    obj["y"] = Value(mapHeightPixels - yFile - (isTile ? 0 : height));
    obj["width"] = Value(width);
    obj["height"] = Value(height);
    if (o->Attribute("rotation")) obj["rotation"] = Value(rotation);
    // Each shape has its own key. The points are stored as the file has them: the y conversion
    // above is not applied to them.
    for (const auto& [element, key] : {std::make_pair("polyline", "polylinePoints"), std::make_pair("polygon", "points")}) {
        const XMLElement* shape = o->FirstChildElement(element);
        if (!shape) continue;
        ValueVector points;
        if (!readPoints(shape, points, error)) return false;
        obj[key] = Value(std::move(points));
    }
    // Must stay last, since this is what lets a property override an attribute. It also means a
    // property named "x" replaces the converted position.
    for (auto& [key, value] : readProperties(o)) obj[key] = value;
    return true;
}

bool readObjectGroup(const XMLElement* e, TMXMapInfo& info, std::string& error) {
    TMXObjectGroupInfo group;
    group.name = attribute(e, "name");
    group.properties = readProperties(e);
    // Taken from the map, not from a layer, so all the group's objects are flipped against the
    // same height.
    const float mapHeightPixels = info.mapSize.height * info.tileSize.height;
    for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        ValueMap obj;
        if (!readObject(o, mapHeightPixels, obj, error)) {
            // The group's name goes in front of the message, since the inner functions know only
            // the element.
            error = "object group \"" + group.name + "\": " + error;
            return false;
        }
        group.objects.emplace_back(std::move(obj));
    }
    info.objectGroups.push_back(std::move(group));
    return true;
}

// --- The map ---------------------------------------------------------------------------

bool readMap(const std::string& file, TMXMapInfo& info, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (!readXML(file, doc, error)) return false;
    const XMLElement* map = doc.RootElement();
    if (!map || !is(map, "map")) {
        error = "no <map> element";
        return false;
    }
    const std::string orientation = attribute(map, "orientation");
    // A missing orientation reads as empty text and is refused as well.
    if (orientation != "orthogonal") {
        error = "orientation \"" + orientation + "\" is not supported";
        return false;
    }
    if (map->IntAttribute("infinite", 0) != 0) {
        error = "infinite maps are not supported";
        return false;
    }
    int64_t width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    // An absent size falls back to 0, which the range allows, so it reaches the check below and
    // gets the clearer "without a size" message.
    if (!boundedIntAttribute(map, "width", 0, 0, INT_MAX, width, error) ||
        !boundedIntAttribute(map, "height", 0, 0, INT_MAX, height, error) ||
        !boundedIntAttribute(map, "tilewidth", 0, 0, INT_MAX, tileWidth, error) ||
        !boundedIntAttribute(map, "tileheight", 0, 0, INT_MAX, tileHeight, error))
        return false;
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) {
        error = "map without a size or tile size";
        return false;
    }
    // Both sizes must be set before the loop: tilesets use the tile size as their default, layers
    // the map size, and object groups multiply the two to flip y.
    info.mapSize = Size(static_cast<float>(width), static_cast<float>(height));
    info.tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    info.properties = readProperties(map);

    // Children are taken in document order, which is the order of the resulting lists. Other
    // element kinds are passed over without an error, along with whatever is nested in them. The
    // first failure ends the whole load.
    for (const XMLElement* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (is(e, "tileset")) {
            if (!readTileset(e, file, info, error)) return false;
        } else if (is(e, "layer")) {
            if (!readLayer(e, info, error)) return false;
        } else if (is(e, "objectgroup")) {
            if (!readObjectGroup(e, info, error)) return false;
        }
    }
    return true;
}

} // namespace

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    gid &= TMXTileGIDMask;
    // The gid belongs to an earlier tileset, or is 0 for an empty cell. Returning here also keeps
    // the subtraction below from wrapping.
    if (gid < firstGid) return Rect::ZERO;
    const uint32_t id = gid - firstGid;
    const float stepX = tileSize.width + static_cast<float>(spacing);
    const float stepY = tileSize.height + static_cast<float>(spacing);
    // Each column takes a tile plus one spacing, but the last has no spacing after it, so one is
    // added back to the width. With 32-pixel tiles, spacing 2, margin 1 and an image 136 wide,
    // (136 - 2 + 2) / 34 = 4 columns.
    int columns = stepX > 0 ? static_cast<int>((imageSize.width - 2.0f * margin + spacing) / stepX) : 1;
    // An unknown or too narrow image gives 0 or less; one column keeps the division and remainder
    // below from dividing by zero.
    if (columns <= 0) columns = 1;
    // With those 4 columns, id 5 falls in column 1 of row 1, so x and y are both 34 + 1 = 35.
    const float x =
        static_cast<float>(id % static_cast<uint32_t>(columns)) * stepX + static_cast<float>(margin);
    const float y =
        static_cast<float>(id / static_cast<uint32_t>(columns)) * stepY + static_cast<float>(margin);
    return Rect(x, y, tileSize.width, tileSize.height);
}

// The map is reset before reading and again after a failure, so the caller finds either a fully
// read map or a default one, never leftovers from an earlier load.
bool TMXMapInfo::load(const std::string& tmxFile) {
    *this = TMXMapInfo();
    std::string error;
    if (readMap(tmxFile, *this, error)) return true;
    // The helpers pass their message up through `error`, and it is logged here once, with the
    // map's file name.
    log("TMX %s: %s", tmxFile.c_str(), error.c_str());
    *this = TMXMapInfo();
    return false;
}

} // namespace engine
