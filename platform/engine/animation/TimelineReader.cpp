/*
 * Turns a layout document into an ActionTimeline in one pass: the frame rate, each timeline with
 * its key frames, the named animations, and last the duration. One JsonFault is handed to all the
 * field readers; the loops stop once it is set, and readDocument then gives null instead of the
 * partly filled action. The property belongs to the timeline, not to the frame, so all frames of
 * one timeline are of the same kind.
 */
#include "platform/engine/animation/TimelineReader.h"

#include "platform/engine/animation/ActionTimeline.h"

#include <algorithm>

namespace engine {
namespace timeline {
namespace {

// An unknown property sets the fault and gives null. A negative index also sets the fault but
// still gives a frame, which the caller adds before its loop stops.
Frame* readFrame(const std::string& property, const JsonFields& f, JsonFault& fault) {
    Frame* frame = nullptr;
    if (property == "position") {
        auto* p = PositionFrame::create();
        p->setPosition(Vec2(f.number("x", 0), f.number("y", 0)));
        frame = p;
    } else if (property == "scale") {
        auto* s = ScaleFrame::create();
        s->setScaleX(f.number("x", 1));
        s->setScaleY(f.number("y", 1));
        frame = s;
    } else if (property == "rotation") {
        auto* r = RotationFrame::create();
        r->setRotation(f.number("rotation", 0));
        frame = r;
    } else if (property == "visible") {
        auto* v = VisibleFrame::create();
        v->setVisible(f.boolean("visible", true));
        frame = v;
    } else if (property == "alpha") {
        auto* a = AlphaFrame::create();
        // The clamp must come before the cast, since converting a float that does not fit into
        // uint8_t is undefined. In range the fraction is dropped: 127.9 becomes 127.
        a->setAlpha(static_cast<uint8_t>(clampf(f.number("alpha", 255), 0, 255)));
        frame = a;
    } else if (property == "texture") {
        auto* t = TextureFrame::create();
        t->setTextureName(f.text("texture"));
        frame = t;
    } else if (property == "event") {
        auto* e = EventFrame::create();
        e->setEvent(f.text("event"));
        frame = e;
    } else {
        fault.set(f.path() + ": unknown property \"" + property + "\"");
        return nullptr;
    }
    int index = f.integer("frame", 0);
    if (index < 0) fault.set(f.pathOf("frame") + ": expected a frame index of 0 or more");
    // Without the max, an index of -1 would wrap to a huge unsigned number.
    frame->setFrameIndex(static_cast<unsigned int>(std::max(index, 0)));
    frame->setTween(f.boolean("tween", false));
    return frame;
}

} // namespace

ActionTimeline* TimelineReader::readDocument(const rapidjson::Document& document, JsonFault& fault) {
    JsonFields top(document, "", fault);
    ActionTimeline* action = ActionTimeline::create();
    action->setFrameRate(top.number("frameRate", ActionTimeline::kDefaultFrameRate));
    const rapidjson::Value* timeline = top.object("timeline");
    if (!timeline) return fault.failed() ? nullptr : action;
    JsonFields t(*timeline, "timeline", fault);
    // This 0 does not mark a missing duration; has("duration") decides that below. An explicit 0
    // therefore stays 0, while no duration and key frames at 0, 12 and 30 give 30.
    int duration = t.integer("duration", 0);
    int lastFrame = 0;
    if (const rapidjson::Value* list = t.array("timelines")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && !fault.failed(); ++i) {
            const std::string path = "timeline.timelines[" + std::to_string(i) + "]";
            JsonFields tl((*list)[i], path, fault);
            if (!(*list)[i].IsObject()) {
                fault.set(path + ": expected an object");
                break;
            }
            Timeline* line = Timeline::create();
            line->setActionTag(tl.integer("actionTag", 0));
            std::string property = tl.text("property");
            const rapidjson::Value* frames = tl.array("frames");
            for (rapidjson::SizeType j = 0; frames && j < frames->Size() && !fault.failed(); ++j) {
                // The path leads a fault message to the exact place, such as
                // timeline.timelines[0].frames[2].
                JsonFields fr((*frames)[j], path + ".frames[" + std::to_string(j) + "]", fault);
                if (Frame* frame = readFrame(property, fr, fault)) {
                    // Takes the largest index over all timelines, as the frames may be listed in
                    // any order.
                    lastFrame = std::max(lastFrame, static_cast<int>(frame->getFrameIndex()));
                    line->addFrame(frame);
                }
            }
            action->addTimeline(line);
        }
    }
    if (const rapidjson::Value* animations = t.array("animations")) {
        for (rapidjson::SizeType i = 0; i < animations->Size() && !fault.failed(); ++i) {
            JsonFields a((*animations)[i], "timeline.animations[" + std::to_string(i) + "]", fault);
            action->addAnimationInfo(AnimationInfo(a.text("name"), a.integer("start", 0), a.integer("end", 0)));
        }
    }
    // Without a duration the timeline lasts to its last key frame.
    action->setDuration(t.has("duration") ? duration : lastFrame);
    action->gotoFrameAndPause(0);
    return fault.failed() ? nullptr : action;
}

} // namespace timeline
} // namespace engine
