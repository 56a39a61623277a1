/*
 * Turns sprite-sheet property lists into named, reference-counted frames. The file overloads
 * resolve and read the plist, obtain a texture and pass both to addSheet, which builds the frames
 * and registers them through putFrame. Two tables are kept in step: one maps names to frames and
 * holds one reference per name, the other remembers which names a sheet contributed so that they
 * can be removed together. A sheet is known by the plist name exactly as the caller passed it, not
 * by its resolved path.
 */
#include "platform/engine/formats/SpriteFrameCache.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <cstdlib>

namespace engine {
namespace {

// The numbers of a sheet's geometry text, "{{x,y},{w,h}}", "{x,y}" or "{w,h}", in order.
std::vector<float> numbersIn(const std::string& text) {
    // Braces and commas are skipped as separators, so "{{2,3},{40,50}}" gives 2, 3, 40, 50.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot parses as nothing and leaves end at p; without this step the loop
            // would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectFrom(const Value& v) {
    std::vector<float> n = numbersIn(v.asString());
    // Too few numbers give a zero rectangle, never a partly filled one.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

Vec2 pointFrom(const Value& v) {
    std::vector<float> n = numbersIn(v.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFrom(const Value& v) {
    std::vector<float> n = numbersIn(v.asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size::ZERO;
}

// Answers the shared null value for an absent key, which lets callers chain lookups without
// testing each step. The result is a reference, so the map must outlive its use.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept, so a file name can be appended directly; a path without a folder gives
    // empty text.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet's picture: its metadata name beside the plist, else the plist's own name as ".png".
std::string texturePathFor(const std::string& plistFullPath, const ValueMap& sheet) {
    std::string name = field(field(sheet, "metadata").asValueMap(), "textureFileName").asString();
    if (!name.empty()) return folderOf(plistFullPath) + name;
    std::string path = plistFullPath;
    size_t dot = path.find_last_of('.');
    // The dot must belong to the file name and not be its first character. In "ui/menu.plist" the
    // slash is at 2 and the dot at 7, giving "ui/menu.png"; the dot in "v1.2/menu" lies before the
    // slash and stays. Without a slash, npos + 1 wraps to 0, so the test still works.
    if (dot != std::string::npos && dot > path.find_last_of('/') + 1) path.erase(dot);
    return path + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    // Nothing is recorded on this or the next early return, so a later call with the same name
    // tries again.
    if (full.empty()) return;
    ValueMap sheet = files->getValueMapFromFile(full);
    if (sheet.empty()) return;
    addSheet(plist, sheet, TextureCache::getInstance()->addImage(texturePathFor(full, sheet)));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    // The texture is requested first, even when the sheet turns out to be loaded already.
    addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFileName));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty()) return;
    addSheet(plist, files->getValueMapFromFile(full), texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _sheets.count(plist) != 0;
}

void SpriteFrameCache::addSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture) {
    if (!texture) return;
    const ValueMap& frames = field(sheet, "frames").asValueMap();
    if (frames.empty()) return;
    int format = field(field(sheet, "metadata").asValueMap(), "format").asInt();
    if (format < 1 || format > 3) return;

    // The entry that marks the sheet as loaded is created only after the checks above pass. The
    // reference stays valid through the loop because nothing else is inserted into _sheets there.
    std::vector<std::string>& names = _sheets[plist];
    for (const auto& entry : frames) {
        const ValueMap& f = entry.second.asValueMap();
        SpriteFrame* frame = nullptr;
        if (format == 3) {
            Rect rect = rectFrom(field(f, "textureRect"));
            const Value& spriteSize = field(f, "spriteSize");
            // When present, spriteSize replaces the rectangle's size, while the origin still comes
            // from textureRect.
            if (!spriteSize.isNull()) rect.size = sizeFrom(spriteSize);
            frame = SpriteFrame::createWithTexture(texture, rect, field(f, "textureRotated").asBool(),
                                                   pointFrom(field(f, "spriteOffset")),
                                                   sizeFrom(field(f, "spriteSourceSize")));
        } else {
            // Format 1 frames are never rotated, whatever their "rotated" key holds.
            frame = SpriteFrame::createWithTexture(
                texture, rectFrom(field(f, "frame")), format == 2 && field(f, "rotated").asBool(),
                pointFrom(field(f, "offset")), sizeFrom(field(f, "sourceSize")));
        }
        if (!frame) continue;
        putFrame(entry.first, frame, names);
        // Aliases register the same frame object again under further names; no copy is made.
        if (format == 3)
            for (const Value& alias : field(f, "aliases").asValueVector())
                putFrame(alias.asString(), frame, names);
    }
}

void SpriteFrameCache::putFrame(const std::string& name, SpriteFrame* frame,
                                std::vector<std::string>& names) {
    // The first frame under a name keeps it. A skipped name is not added to the sheet's list
    // either, so removing this sheet later does not take away a frame that another source had put
    // there.
    if (name.empty() || _frames.count(name)) return;
    // Set once: a frame registered under aliases keeps the name it got first.
    if (frame->getName().empty()) frame->setName(name);
    // One reference per name, matched by the release in removeSpriteFrameByName.
    frame->retain();
    _frames[name] = frame;
    names.push_back(name);
}

// Replaces what the name held, where putFrame would keep it. The name joins no sheet's list.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    removeSpriteFrameByName(name);
    if (frame->getName().empty()) frame->setName(name);
    frame->retain();
    _frames[name] = frame;
}

// The pointer is borrowed: a caller that keeps the frame beyond the cache's hold must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    // Sheet lists may still contain names removed one by one, so an unknown name is normal here
    // and does nothing.
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _sheets.find(plist);
    if (sheet == _sheets.end()) return;
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    _sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    // Forgetting the sheets as well lets them be loaded again.
    _sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame under several names (aliases) holds one cache reference per name.
    std::unordered_map<const SpriteFrame*, unsigned int> cacheRefs;
    // Counted in full before anything is released. A frame under two names with a reference count
    // of 2 is held by the cache alone; a count of 3 means someone else uses it and it stays.
    for (const auto& entry : _frames) ++cacheRefs[entry.second];
    // Names are gathered first because erasing from the map would invalidate the iterator of the
    // loop that walks it.
    std::vector<std::string> unused;
    for (const auto& entry : _frames)
        if (entry.second->getReferenceCount() == cacheRefs[entry.second]) unused.push_back(entry.first);
    for (const std::string& name : unused) removeSpriteFrameByName(name);
}

} // namespace engine
