/*
 * Parses armature JSON files and keeps their contents in two maps keyed by name, one for armatures
 * and one for animations, with one reference held per entry. Adding a file first reads everything
 * into local lists and registers them after the last check has passed, so a fault leaves the maps
 * as they were. A record of the names each file registered lets a later removal drop those
 * entries. Lookups hand out borrowed pointers: a caller that keeps one past a removal or
 * destroyInstance must retain it.
 */
#include "platform/engine/animation/ArmatureDataManager.h"

#include "platform/engine/base/JsonFields.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/FileUtils.h"

namespace engine {
namespace editor {
namespace {

// Built on the first getInstance call and null again after destroyInstance, so a later getInstance
// starts with empty maps.
ArmatureDataManager* g_instance = nullptr;

template <typename T>
void putRetained(std::map<std::string, T*>& map, const std::string& key, T* value) {
    // Retain before releasing the old value: if both are the same object with one reference, the
    // count goes 1, 2, 1 instead of reaching 0 and destroying it.
    value->retain();
    auto it = map.find(key);
    if (it != map.end()) {
        it->second->release();
        it->second = value;
    } else {
        map[key] = value;
    }
}

} // namespace

AnimationData* AnimationData::create() {
    return created(new AnimationData(), true);
}

// A linear search in file order, so the first of two movements with the same name wins. The
// pointer aims into the vector and is good only while `movements` is neither changed nor
// destroyed.
const MovementData* AnimationData::getMovement(const std::string& movementName) const {
    for (const MovementData& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

std::vector<std::string> AnimationData::getMovementNames() const {
    std::vector<std::string> names;
    for (const MovementData& m : movements) names.push_back(m.name);
    return names;
}

ArmatureData* ArmatureData::create() {
    return created(new ArmatureData(), true);
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_instance) g_instance = new ArmatureDataManager();
    return g_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Gives back the one reference putRetained took for each map entry.
ArmatureDataManager::~ArmatureDataManager() {
    for (auto& a : _armatures) a.second->release();
    for (auto& a : _animations) a.second->release();
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    if (isFileAdded(configFilePath)) return true;
    JsonFault fault;
    std::string bytes;
    rapidjson::Document doc;
    // Results wait here until the whole file has been accepted; on a fault they are never
    // registered.
    std::vector<ArmatureData*> armatures;
    std::vector<AnimationData*> animations;
    FileUtils::Status status = FileUtils::getInstance()->getContents(configFilePath, bytes);
    if (status == FileUtils::Status::NotExists) {
        fault.set("missing file");
    } else if (status != FileUtils::Status::OK) {
        fault.set("cannot read the file");
    } else {
        doc.Parse(bytes.data(), bytes.size());
        if (doc.HasParseError()) fault.set(describeParseError(doc));
    }
    // A document that was not parsed is a JSON null, so the earlier fault is tested first to keep
    // its more exact message.
    if (!fault.failed() && !doc.IsObject()) fault.set("the top is not an object");
    if (!fault.failed()) {
        JsonFields top(doc, "", fault);
        if (top.text("type") != "armature" && !fault.failed()) fault.set("\"type\" is not \"armature\"");
        // One rate for the whole file, copied into each of its animations below.
        const float frameRate = top.number("frameRate", 60);
        if (frameRate <= 0) fault.set(".frameRate: expected a rate above 0");
        const rapidjson::Value* list = top.array("armatures");
        // The key must be there, but an empty list passes: such a file counts as added with no
        // armatures.
        if (!list && !fault.failed()) fault.set("no \"armatures\"");
        for (rapidjson::SizeType i = 0; list && i < list->Size() && !fault.failed(); ++i) {
            JsonFields a((*list)[i], "armatures[" + std::to_string(i) + "]", fault);
            ArmatureData* data = ArmatureData::create();
            data->name = a.text("name");
            if (data->name.empty() && !fault.failed()) fault.set(a.pathOf("name") + ": missing");
            data->size = a.size("size", Size::ZERO);
            data->anchor = a.vec2("anchor", Vec2(0.5f, 0.5f));
            if (const rapidjson::Value* bones = a.array("bones")) {
                for (rapidjson::SizeType b = 0; b < bones->Size(); ++b) {
                    JsonFields bone((*bones)[b], a.pathOf("bones") + "[" + std::to_string(b) + "]", fault);
                    // Both halves of the pair are strings, so swapping name and parent would still
                    // compile; the order is name, then parent.
                    data->bones.emplace_back(bone.text("name"), bone.text("parent"));
                }
            }
            armatures.push_back(data);
        }
        const rapidjson::Value* anims = top.array("animations");
        for (rapidjson::SizeType i = 0; anims && i < anims->Size() && !fault.failed(); ++i) {
            JsonFields a((*anims)[i], "animations[" + std::to_string(i) + "]", fault);
            AnimationData* data = AnimationData::create();
            data->name = a.text("name");
            data->frameRate = frameRate;
            if (const rapidjson::Value* movements = a.array("movements")) {
                for (rapidjson::SizeType m = 0; m < movements->Size() && !fault.failed(); ++m) {
                    JsonFields mv((*movements)[m], a.pathOf("movements") + "[" + std::to_string(m) + "]", fault);
                    MovementData movement;
                    movement.name = mv.text("name");
                    // A missing length becomes 60 frames, which is one second at the default rate
                    // of 60. A length that is given must be at least 1.
                    movement.frames = mv.integer("frames", MovementData::kDefaultFrames);
                    if (movement.frames < 1) fault.set(mv.pathOf("frames") + ": expected 1 or more");
                    movement.loop = mv.boolean("loop", false);
                    if (const rapidjson::Value* events = mv.array("events")) {
                        for (rapidjson::SizeType e = 0; e < events->Size(); ++e) {
                            JsonFields ev((*events)[e], mv.pathOf("events") + "[" + std::to_string(e) + "]", fault);
                            // The braces fill FrameEventData in its declared order: frame, bone,
                            // name.
                            movement.events.push_back({ev.integer("frame", 0), ev.text("bone"), ev.text("name")});
                        }
                    }
                    data->movements.push_back(movement);
                }
            }
            animations.push_back(data);
        }
    }
    if (fault.failed()) {
        log("ArmatureDataManager: cannot add \"%s\": %s", configFilePath.c_str(), fault.message().c_str());
        return false;
    }
    // Creating the entry is what makes isFileAdded true, so this must come after the fault check;
    // otherwise a failed file could not be tried again.
    FileEntry& entry = _files[configFilePath];
    for (ArmatureData* a : armatures) {
        // A name that is already registered is replaced, and the map's reference to the older
        // object is released.
        putRetained(_armatures, a->name, a);
        entry.armatures.push_back(a->name);
    }
    for (AnimationData* a : animations) {
        putRetained(_animations, a->name, a);
        entry.animations.push_back(a->name);
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto it = _files.find(configFilePath);
    if (it == _files.end()) return;
    for (const std::string& name : it->second.armatures) {
        auto a = _armatures.find(name);
        // A file that lists one name twice has it twice in its record but once in the map. The
        // second lookup finds nothing and is skipped, so the object is released once.
        if (a != _armatures.end()) {
            a->second->release();
            _armatures.erase(a);
        }
    }
    for (const std::string& name : it->second.animations) {
        auto a = _animations.find(name);
        if (a != _animations.end()) {
            a->second->release();
            _animations.erase(a);
        }
    }
    // Erased last, because the loops above read their names from this entry.
    _files.erase(it);
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

} // namespace editor
} // namespace engine
