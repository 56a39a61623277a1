// The sprite-frame cache: frames by name, fed by sprite-sheet property lists (format 1/2
// keys `frame`, `offset`, `rotated`, `sourceSize`; format 3 keys `textureRect`,
// `spriteOffset`, `spriteSourceSize`, `textureRotated`, `aliases`). A sheet's texture is
// its `metadata.textureFileName` beside the plist, or the plist's name with ".png"; a
// sheet whose texture cannot be loaded adds no frames. Reached as getInstance().
#pragma once

#include "platform/engine/base/Value.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Frames already in the cache under a name keep their place; a sheet added twice is read once.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a sheet added (those still under its names).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops the frames only the cache still holds.
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    void addSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture);
    void putFrame(const std::string& name, SpriteFrame* frame, std::vector<std::string>& names);

    std::unordered_map<std::string, SpriteFrame*> _frames;
    // Per loaded sheet, the names it added.
    std::unordered_map<std::string, std::vector<std::string>> _sheets;
};

} // namespace engine
