/*
 * Loads skeleton exports: an atlas text file reduced to its page and region names, and a JSON file
 * turned into bones, slots, skins, events and animations with their durations. The JSON sections
 * are read in that order because later ones are checked by name against earlier ones. A problem is
 * recorded in a fault that stops the remaining loops, and the loader then logs it and returns null
 * in place of partial data. Animations and event definitions are handed out as pointers into the
 * SkeletonData, so its lists must stay unchanged while something plays them.
 */
#include "platform/engine/animation/SkeletonData.h"

#include "platform/engine/base/JsonFields.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/files/FileUtils.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace skeleton {
namespace {

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    // A blank line comes back empty, which the atlas reader takes as the end of a block. Stripping
    // \r makes files with Windows line ends read alike.
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The largest "time" of the key frames below `v` (key frames are the objects in lists).
void scanTimes(const rapidjson::Value& v, bool inList, float& maxTime, JsonFault& fault, const std::string& path) {
    if (v.IsObject()) {
        // An object counts as a key frame when it sits directly in a list. {"arm": {"rotate":
        // [{"time": 0}, {"time": 1.5}]}} gives 1.5, while a bone that happens to be named "time"
        // is not taken for a key's time. A key without a time adds nothing.
        if (inList) {
            auto t = v.FindMember("time");
            if (t != v.MemberEnd()) {
                if (!t->value.IsNumber()) {
                    fault.set(path + ".time: expected a number");
                    return;
                }
                maxTime = std::max(maxTime, static_cast<float>(t->value.GetDouble()));
            }
        }
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
            scanTimes(m->value, false, maxTime, fault, path + "." + m->name.GetString());
    } else if (v.IsArray()) {
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
            scanTimes(v[i], true, maxTime, fault, path + "[" + std::to_string(i) + "]");
    }
}

void readSkinAttachments(const rapidjson::Value& slots, Skin& skin, const SkeletonData& data, const std::string& path,
                         JsonFault& fault) {
    if (!slots.IsObject()) {
        fault.set(path + ": expected an object");
        return;
    }
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        std::string slot = s->name.GetString();
        // Slots have to be loaded before skins for this lookup. The loop carries on after a fault,
        // and the caller discards the result.
        if (!data.findSlot(slot)) fault.set(path + "." + slot + ": no such slot");
        // The [] creates the slot's entry even when its value is not an object, leaving an empty
        // name list. Of each attachment just the name is kept.
        std::vector<std::string>& names = skin.attachments[slot];
        if (s->value.IsObject())
            for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) names.push_back(a->name.GetString());
    }
}

} // namespace

// --- Atlas ------------------------------------------------------------------------------------

Atlas* Atlas::createFromFile(const std::string& path) {
    std::string bytes;
    std::string fault;
    FileUtils::Status status = FileUtils::getInstance()->getContents(path, bytes);
    // Allocated before the status is looked at, so the failures share the one exit below, which
    // deletes it.
    auto* atlas = new Atlas();
    atlas->_path = path;
    if (status == FileUtils::Status::NotExists) {
        fault = "missing file";
    } else if (status != FileUtils::Status::OK) {
        fault = "cannot read the file";
    } else {
        std::istringstream in(bytes);
        bool newBlock = true;
        int lineNumber = 0;
        for (std::string raw; std::getline(in, raw) && fault.empty();) {
            ++lineNumber;
            std::string line = trimmed(raw);
            if (line.empty()) {
                newBlock = true;
                continue;
            }
            // A line with a colon is a setting, the first plain line of a block is a page, and
            // later plain lines are regions: "hero.png", "size: 64,64", "head", "xy: 2,2" gives
            // page hero.png and region head. Settings are not stored; they are just checked to
            // come after a page.
            if (line.find(':') != std::string::npos) {
                if (atlas->_pages.empty()) fault = "line " + std::to_string(lineNumber) + ": a setting before any page";
            } else if (newBlock) {
                atlas->_pages.push_back(line);
            } else {
                atlas->_regions.push_back(line);
            }
            // A setting also ends the start of a block, so a plain name after it is a region until
            // the next blank line.
            newBlock = false;
        }
        // An empty or all-blank file gets here without a fault and is refused for having no page.
        if (fault.empty() && atlas->_pages.empty()) fault = "no page";
    }
    if (!fault.empty()) {
        log("Atlas: cannot read \"%s\": %s", path.c_str(), fault.c_str());
        delete atlas;
        return nullptr;
    }
    return created(atlas, true);
}

bool Atlas::hasRegion(const std::string& name) const {
    return std::find(_regions.begin(), _regions.end(), name) != _regions.end();
}

// --- SkeletonData ----------------------------------------------------------------------------------

SkeletonData* SkeletonData::create() {
    return created(new SkeletonData(), true);
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    // The first match wins if a name repeats. The pointer goes into the vector, so adding
    // animations afterwards can leave it dangling; the bone, slot and skin lookups work the same
    // way.
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}
const BoneData* SkeletonData::findBone(const std::string& name) const {
    for (const BoneData& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}
const SlotData* SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}
const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}
const EventData* SkeletonData::findEvent(const std::string& name) const {
    auto it = events.find(name);
    return it == events.end() ? nullptr : &it->second;
}
std::vector<std::string> SkeletonData::getAnimationNames() const {
    std::vector<std::string> names;
    for (const Animation& a : animations) names.push_back(a.name);
    return names;
}

// --- SkeletonJson ----------------------------------------------------------------------------------

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path, Atlas* atlas, float scale) {
    std::string bytes;
    FileUtils::Status status = FileUtils::getInstance()->getContents(path, bytes);
    if (status != FileUtils::Status::OK) {
        log("SkeletonJson: cannot read \"%s\": %s", path.c_str(),
            status == FileUtils::Status::NotExists ? "missing file" : "cannot read the file");
        return nullptr;
    }
    return readSkeletonData(bytes, path, atlas, scale);
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json, const std::string& path, Atlas* atlas,
                                             float scale) {
    JsonFault fault;
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    SkeletonData* data = SkeletonData::create();
    data->scale = scale;
    if (!atlas) fault.set("no atlas");
    // Each check is skipped once there is a fault, so the earliest problem is the one reported.
    // The member lookups below are reached with an object at the top, as rapidjson requires.
    if (!fault.failed() && doc.HasParseError()) fault.set(describeParseError(doc));
    if (!fault.failed() && !doc.IsObject()) fault.set("the top is not an object");
    if (!fault.failed()) {
        JsonFields top(doc, "", fault);
        if (const rapidjson::Value* skeleton = top.object("skeleton")) {
            JsonFields s(*skeleton, "skeleton", fault);
            data->hash = s.text("hash");
            data->version = s.text("spine");
            data->width = s.number("width", 0);
            data->height = s.number("height", 0);
        }
        const rapidjson::Value* bones = top.array("bones");
        // This test makes a file without bones fail, whereas the other sections are skipped when
        // their lookup gives null. A fault already found is left as it is.
        if (!bones && !fault.failed()) fault.set("no \"bones\"");
        for (rapidjson::SizeType i = 0; bones && i < bones->Size() && !fault.failed(); ++i) {
            JsonFields b((*bones)[i], "bones[" + std::to_string(i) + "]", fault);
            BoneData bone{b.text("name"), b.text("parent")};
            if (bone.name.empty()) fault.set(b.pathOf("name") + ": missing");
            // The lookup runs before the bone is added, so a parent has to stand earlier in the
            // list: hip, then leg with parent hip, passes; the reverse order fails at bones[0].
            if (!bone.parent.empty() && !data->findBone(bone.parent))
                fault.set(b.pathOf("parent") + ": no bone \"" + bone.parent + "\" before it");
            data->bones.push_back(bone);
        }
        if (const rapidjson::Value* slots = top.array("slots")) {
            for (rapidjson::SizeType i = 0; i < slots->Size() && !fault.failed(); ++i) {
                JsonFields s((*slots)[i], "slots[" + std::to_string(i) + "]", fault);
                SlotData slot{s.text("name"), s.text("bone"), s.text("attachment")};
                if (!data->findBone(slot.bone)) fault.set(s.pathOf("bone") + ": no bone \"" + slot.bone + "\"");
                data->slots.push_back(slot);
            }
        }
        // Looked up directly because two shapes are accepted. Both keep the file's order, which
        // matters because SkeletonAnimation starts with the first skin.
        auto skins = doc.FindMember("skins");
        if (skins != doc.MemberEnd() && !fault.failed()) {
            if (skins->value.IsArray()) { // newer exports: [{"name", "attachments"}]
                for (rapidjson::SizeType i = 0; i < skins->value.Size() && !fault.failed(); ++i) {
                    JsonFields s(skins->value[i], "skins[" + std::to_string(i) + "]", fault);
                    Skin skin;
                    skin.name = s.text("name");
                    if (const rapidjson::Value* att = s.object("attachments"))
                        readSkinAttachments(*att, skin, *data, s.pathOf("attachments"), fault);
                    data->skins.push_back(skin);
                }
            } else if (skins->value.IsObject()) { // older exports: keyed by skin name
                for (auto m = skins->value.MemberBegin(); m != skins->value.MemberEnd() && !fault.failed(); ++m) {
                    Skin skin;
                    skin.name = m->name.GetString();
                    // Here the member's value is itself the slot map, with no "attachments" level
                    // between.
                    readSkinAttachments(m->value, skin, *data, std::string("skins.") + skin.name, fault);
                    data->skins.push_back(skin);
                }
            } else {
                fault.set(".skins: expected a list or an object");
            }
        }
        if (const rapidjson::Value* events = top.object("events")) {
            for (auto m = events->MemberBegin(); m != events->MemberEnd() && !fault.failed(); ++m) {
                JsonFields e(m->value, std::string("events.") + m->name.GetString(), fault);
                EventData ev;
                ev.name = m->name.GetString();
                // These values become the defaults for animation keys that name this event without
                // giving their own.
                ev.intValue = e.integer("int", 0);
                ev.floatValue = e.number("float", 0);
                ev.stringValue = e.text("string");
                data->events[ev.name] = ev;
            }
        }
        if (const rapidjson::Value* animations = top.object("animations")) {
            for (auto m = animations->MemberBegin(); m != animations->MemberEnd() && !fault.failed(); ++m) {
                const std::string path = std::string("animations.") + m->name.GetString();
                if (!m->value.IsObject()) {
                    fault.set(path + ": expected an object");
                    break;
                }
                Animation animation;
                animation.name = m->name.GetString();
                // Scans the whole animation, its "events" list included, so an event key at 2.0
                // after a last bone key at 1.5 makes the duration 2.0.
                scanTimes(m->value, false, animation.duration, fault, path);
                JsonFields a(m->value, path, fault);
                if (const rapidjson::Value* keys = a.array("events")) {
                    for (rapidjson::SizeType i = 0; i < keys->Size() && !fault.failed(); ++i) {
                        JsonFields k((*keys)[i], a.pathOf("events") + "[" + std::to_string(i) + "]", fault);
                        std::string name = k.text("name");
                        const EventData* ed = data->findEvent(name);
                        if (!ed) {
                            fault.set(k.pathOf("name") + ": no event \"" + name + "\"");
                            break;
                        }
                        Event ev;
                        // Points into data->events, which is complete by now; removing a
                        // definition later would leave the key dangling.
                        ev.data = ed;
                        ev.time = k.number("time", 0);
                        // A key may override the event's values: with int 3 in the definition, a
                        // key without "int" gets 3 and a key with 5 keeps 5.
                        ev.intValue = k.integer("int", ed->intValue);
                        ev.floatValue = k.number("float", ed->floatValue);
                        ev.stringValue = k.text("string", ed->stringValue);
                        animation.events.push_back(ev);
                    }
                }
                // SkeletonAnimation::fireEvents stops at the first key past its range, so the keys
                // must ascend. The stable sort keeps file order for equal times: 0.5 (a), 0.2, 0.5
                // (b) becomes 0.2, 0.5 (a), 0.5 (b).
                std::stable_sort(animation.events.begin(), animation.events.end(),
                                 [](const Event& x, const Event& y) { return x.time < y.time; });
                data->animations.push_back(animation);
            }
        }
    }
    // Faults from all the sections meet here, so half-filled data is not handed out.
    if (fault.failed()) {
        log("SkeletonJson: cannot read \"%s\": %s", path.c_str(), fault.message().c_str());
        return nullptr;
    }
    return data;
}

} // namespace skeleton
} // namespace engine
