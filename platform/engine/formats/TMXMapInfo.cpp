// The TMX reader: one function per element kind of the file; see TMXMapInfo.h.
#include "platform/engine/formats/TMXMapInfo.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/TMXTileData.h"

#include <tinyxml2.h>

#include <cstdio>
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

std::string attribute(const XMLElement* e, const char* name) {
    const char* v = e->Attribute(name);
    return v ? v : "";
}

// A file named inside `file` (a tileset source, an image): relative to `file`'s folder.
std::string siblingPath(const std::string& file, const std::string& source) {
    if (source.empty() || source[0] == '/') return source;
    namespace fs = std::filesystem;
    return (fs::path(file).parent_path() / source).lexically_normal().generic_string();
}

bool readXML(const std::string& file, tinyxml2::XMLDocument& doc, std::string& error) {
    std::string content;
    FileUtils::Status status = FileUtils::getInstance()->getContents(file, content);
    if (status == FileUtils::Status::NotExists) {
        error = "file not found: " + file;
        return false;
    }
    if (status != FileUtils::Status::OK) {
        error = "cannot read " + file;
        return false;
    }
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
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return props;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const char* value = p->Attribute("value");
        if (!value) value = p->GetText();
        props[attribute(p, "name")] = Value(std::string(value ? value : ""));
    }
    return props;
}

// --- Tilesets --------------------------------------------------------------------------

bool readTileset(const XMLElement* ref, const std::string& mapFile, TMXMapInfo& info, std::string& error) {
    unsigned firstGid = ref->UnsignedAttribute("firstgid", 0);
    if (firstGid == 0 || (firstGid & TMXTileFlipAll) != 0) {
        error = "tileset without a valid firstgid";
        return false;
    }
    const XMLElement* tileset = ref;
    std::string baseFile = mapFile;
    tinyxml2::XMLDocument external;
    if (const char* source = ref->Attribute("source")) {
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
    ts->tileSize = Size(tileset->FloatAttribute("tilewidth", info.tileSize.width),
                        tileset->FloatAttribute("tileheight", info.tileSize.height));
    ts->spacing = tileset->IntAttribute("spacing", 0);
    ts->margin = tileset->IntAttribute("margin", 0);
    if (const XMLElement* image = tileset->FirstChildElement("image")) {
        ts->sourceImage = siblingPath(baseFile, attribute(image, "source"));
        ts->imageSize = Size(image->FloatAttribute("width", 0), image->FloatAttribute("height", 0));
    }
    for (const XMLElement* tile = tileset->FirstChildElement("tile"); tile;
         tile = tile->NextSiblingElement("tile")) {
        int id = tile->IntAttribute("id", -1);
        if (id < 0 || !tile->FirstChildElement("properties")) continue;
        info.tileProperties[static_cast<int>(firstGid + static_cast<unsigned>(id))] =
            Value(readProperties(tile));
    }
    info.tilesets.push_back(std::move(ts));
    return true;
}

// --- Tile layers -----------------------------------------------------------------------

// Layer data without an encoding: one <tile gid="..."/> per cell.
bool readTileElements(const XMLElement* data, size_t cellCount, std::vector<uint32_t>& gids,
                      std::string& error) {
    gids.clear();
    for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        if (gids.size() == cellCount) break;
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
    int width = e->IntAttribute("width", static_cast<int>(info.mapSize.width));
    int height = e->IntAttribute("height", static_cast<int>(info.mapSize.height));
    layer.layerSize = Size(static_cast<float>(width), static_cast<float>(height));
    layer.visible = e->IntAttribute("visible", 1) != 0;
    float opacity = e->FloatAttribute("opacity", 1.0f);
    layer.opacity = static_cast<uint8_t>(opacity <= 0 ? 0 : opacity >= 1 ? 255 : opacity * 255 + 0.5f);
    layer.offset = Vec2(e->FloatAttribute("offsetx", 0), e->FloatAttribute("offsety", 0));
    layer.properties = readProperties(e);

    const std::string where = "layer \"" + layer.name + "\": ";
    const XMLElement* data = e->FirstChildElement("data");
    if (width <= 0 || height <= 0 || !data) {
        error = where + "no size or no data";
        return false;
    }
    if (data->FirstChildElement("chunk")) {
        error = where + "infinite maps are not supported";
        return false;
    }
    const size_t cellCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const std::string encoding = attribute(data, "encoding");
    bool ok = encoding.empty()
                  ? readTileElements(data, cellCount, layer.tiles, error)
                  : decodeTMXTileData(encoding, attribute(data, "compression"),
                                      data->GetText() ? data->GetText() : "", cellCount, layer.tiles, error);
    if (!ok) {
        error = where + error;
        return false;
    }
    info.layers.push_back(std::move(layer));
    return true;
}

// --- Object groups ---------------------------------------------------------------------

// "x1,y1 x2,y2 ..." as a list of {"x", "y"} maps.
ValueVector readPoints(const char* text) {
    ValueVector points;
    std::istringstream in(text ? text : "");
    std::string pair;
    while (in >> pair) {
        size_t comma = pair.find(',');
        if (comma == std::string::npos) continue;
        ValueMap p;
        p["x"] = Value(static_cast<float>(std::strtod(pair.substr(0, comma).c_str(), nullptr)));
        p["y"] = Value(static_cast<float>(std::strtod(pair.substr(comma + 1).c_str(), nullptr)));
        points.emplace_back(std::move(p));
    }
    return points;
}

// One object: its attributes (positions converted as TMXMapInfo.h says), then its
// properties, which win over an attribute of the same name.
ValueMap readObject(const XMLElement* o, float mapHeightPixels) {
    ValueMap obj;
    if (o->Attribute("id")) obj["id"] = Value(o->IntAttribute("id"));
    obj["name"] = Value(attribute(o, "name"));
    obj["type"] = Value(attribute(o, "type"));
    const bool isTile = o->Attribute("gid") != nullptr;
    const float width = o->FloatAttribute("width", 0), height = o->FloatAttribute("height", 0);
    const float yFile = o->FloatAttribute("y", 0);
    if (isTile) obj["gid"] = Value(static_cast<int>(o->UnsignedAttribute("gid", 0) & TMXTileGIDMask));
    obj["x"] = Value(o->FloatAttribute("x", 0));
    obj["y"] = Value(mapHeightPixels - yFile - (isTile ? 0 : height));
    obj["width"] = Value(width);
    obj["height"] = Value(height);
    if (o->Attribute("rotation")) obj["rotation"] = Value(o->FloatAttribute("rotation"));
    if (const XMLElement* line = o->FirstChildElement("polyline"))
        obj["polylinePoints"] = Value(readPoints(line->Attribute("points")));
    if (const XMLElement* polygon = o->FirstChildElement("polygon"))
        obj["points"] = Value(readPoints(polygon->Attribute("points")));
    for (auto& [key, value] : readProperties(o)) obj[key] = value;
    return obj;
}

void readObjectGroup(const XMLElement* e, TMXMapInfo& info) {
    TMXObjectGroupInfo group;
    group.name = attribute(e, "name");
    group.properties = readProperties(e);
    const float mapHeightPixels = info.mapSize.height * info.tileSize.height;
    for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
        group.objects.emplace_back(readObject(o, mapHeightPixels));
    info.objectGroups.push_back(std::move(group));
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
    if (orientation != "orthogonal") {
        error = "orientation \"" + orientation + "\" is not supported";
        return false;
    }
    if (map->IntAttribute("infinite", 0) != 0) {
        error = "infinite maps are not supported";
        return false;
    }
    int width = map->IntAttribute("width", 0), height = map->IntAttribute("height", 0);
    int tileWidth = map->IntAttribute("tilewidth", 0), tileHeight = map->IntAttribute("tileheight", 0);
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) {
        error = "map without a size or tile size";
        return false;
    }
    info.mapSize = Size(static_cast<float>(width), static_cast<float>(height));
    info.tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
    info.properties = readProperties(map);

    for (const XMLElement* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (is(e, "tileset")) {
            if (!readTileset(e, file, info, error)) return false;
        } else if (is(e, "layer")) {
            if (!readLayer(e, info, error)) return false;
        } else if (is(e, "objectgroup")) {
            readObjectGroup(e, info);
        }
    }
    return true;
}

} // namespace

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    gid &= TMXTileGIDMask;
    if (gid < firstGid) return Rect::ZERO;
    const uint32_t id = gid - firstGid;
    const float stepX = tileSize.width + static_cast<float>(spacing);
    const float stepY = tileSize.height + static_cast<float>(spacing);
    int columns = stepX > 0 ? static_cast<int>((imageSize.width - 2.0f * margin + spacing) / stepX) : 1;
    if (columns <= 0) columns = 1;
    const float x =
        static_cast<float>(id % static_cast<uint32_t>(columns)) * stepX + static_cast<float>(margin);
    const float y =
        static_cast<float>(id / static_cast<uint32_t>(columns)) * stepY + static_cast<float>(margin);
    return Rect(x, y, tileSize.width, tileSize.height);
}

bool TMXMapInfo::load(const std::string& tmxFile) {
    *this = TMXMapInfo();
    std::string error;
    if (readMap(tmxFile, *this, error)) return true;
    std::fprintf(stderr, "engine: TMX %s: %s\n", tmxFile.c_str(), error.c_str());
    *this = TMXMapInfo();
    return false;
}

} // namespace engine
