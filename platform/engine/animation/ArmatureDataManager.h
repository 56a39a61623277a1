// The editor's cut-out armatures: their data from ".ExportJson" files (our JSON schema,
// data/README.md, "Armature files"), kept by armature name (engine::editor).
//
//   ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/danke/danke.ExportJson");
//   auto* a = Armature::create("danke");      // null when no file gave "danke"
//   ArmatureDataManager::getInstance()->removeArmatureFileInfo("armature/danke/danke.ExportJson");
//
// A file is read once; adding it again changes nothing. Removing a file forgets the
// armatures and animations it gave. A missing or malformed file adds nothing and logs one
// line naming the file and the fault.
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Types.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace editor {

struct FrameEventData {
    int frame = 0;
    std::string bone;
    std::string name;
};

// One movement (animation) of an armature: its length in frames and whether it loops.
struct MovementData {
    static constexpr int kDefaultFrames = 60; // a movement whose file gives no length
    std::string name;
    int frames = kDefaultFrames;
    bool loop = false;
    std::vector<FrameEventData> events;
};

class AnimationData : public Ref {
public:
    static AnimationData* create();
    std::string name;
    float frameRate = 60;
    std::vector<MovementData> movements; // in file order: play-by-index follows it

    const MovementData* getMovement(const std::string& movementName) const;
    int getMovementCount() const { return static_cast<int>(movements.size()); }
    std::vector<std::string> getMovementNames() const;

private:
    AnimationData() = default;
};

class ArmatureData : public Ref {
public:
    static ArmatureData* create();
    std::string name;
    Size size;
    Vec2 anchor = Vec2(0.5f, 0.5f);
    std::vector<std::pair<std::string, std::string>> bones; // name, parent

private:
    ArmatureData() = default;
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // True when the file's data is registered (now or before).
    bool addArmatureFileInfo(const std::string& configFilePath);
    void removeArmatureFileInfo(const std::string& configFilePath);
    bool isFileAdded(const std::string& configFilePath) const { return _files.count(configFilePath) > 0; }

    ArmatureData* getArmatureData(const std::string& name) const;
    AnimationData* getAnimationData(const std::string& name) const;

private:
    ArmatureDataManager() = default;
    ~ArmatureDataManager();
    struct FileEntry {
        std::vector<std::string> armatures, animations;
    };
    std::map<std::string, FileEntry> _files;
    std::map<std::string, ArmatureData*> _armatures;   // each retained
    std::map<std::string, AnimationData*> _animations; // each retained
};

} // namespace editor
} // namespace engine
