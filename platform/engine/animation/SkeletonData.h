// Skeleton animations of the skeletal animation editor (engine::skeleton): the texture atlas
// (text) and the skeleton data read from the editor's JSON export (bones, slots, skins in
// either export style, events and animations). An animation's duration is the largest "time" of any key frame
// in it; its event keys are kept in time order. A missing or malformed file reads as null
// with one log line naming the file and the fault.
//
//   skeleton::Atlas* atlas = skeleton::Atlas::createFromFile("a/hero.atlas");
//   skeleton::SkeletonData* data = skeleton::SkeletonJson::readSkeletonDataFile("a/hero.json", atlas, 1);
#pragma once

#include "platform/engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace skeleton {

class Atlas : public Ref {
public:
    static Atlas* createFromFile(const std::string& path);
    const std::string& getPath() const { return _path; }
    const std::vector<std::string>& getPages() const { return _pages; }
    const std::vector<std::string>& getRegions() const { return _regions; }
    bool hasRegion(const std::string& name) const;

private:
    Atlas() = default;
    std::string _path;
    std::vector<std::string> _pages, _regions;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// An event as it fires: its data's values, or the key's own where the key gives them.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Event> events; // by time
    const std::string& getName() const { return name; }
    float getDuration() const { return duration; }
};

struct BoneData {
    std::string name, parent;
};

struct SlotData {
    std::string name, bone, attachment;
};

struct Skin {
    std::string name;
    std::map<std::string, std::vector<std::string>> attachments; // slot name -> attachment names
};

class SkeletonData : public Ref {
public:
    static SkeletonData* create();

    std::string hash, version;
    float width = 0, height = 0;
    float scale = 1;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::map<std::string, EventData> events;
    std::vector<Animation> animations;

    const Animation* findAnimation(const std::string& name) const;
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    // Every animation's name, in file order.
    std::vector<std::string> getAnimationNames() const;

private:
    SkeletonData() = default;
};

class SkeletonJson {
public:
    static SkeletonData* readSkeletonDataFile(const std::string& path, Atlas* atlas, float scale = 1);
    // The same from the file's bytes; `path` only names it in the log.
    static SkeletonData* readSkeletonData(const std::string& json, const std::string& path, Atlas* atlas,
                                          float scale = 1);
};

} // namespace skeleton
} // namespace engine
