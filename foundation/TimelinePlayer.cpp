// The timeline cache and its playable copies (see the header).
#include "foundation/TimelinePlayer.h"

#include <mutex>

#include "platform/engine/animation/Frame.h"
#include "platform/engine/animation/Timeline.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/ComExtensionData.h"

using engine::timeline::ActionTimeline;

// Caches a timeline and a prototype node per layout file, and gives out playable clones of the
// timeline. Both are retained on loading and kept in maps, so a later request skips the file.
// createAction loads what is absent, copies extension data to the node if it has none, and returns
// a clone that the caller has to run.
TimelinePlayer* TimelinePlayer::getInstance() {
    static std::once_flag once;
    static TimelinePlayer* instance = nullptr;
    std::call_once(once, [] { instance = new TimelinePlayer(); });
    return instance;
}

void TimelinePlayer::addTimeline(const std::string& csb, bool dropPosition) {
    // dropPosition matters only on the first successful load; a cached timeline stays as it is. A
    // failed load is not cached, so the next call tries again.
    if (!_timelines.count(csb)) {
        if (ActionTimeline* timeline = engine::LayoutLoader::createTimeline(csb)) {
            if (dropPosition) {
                for (auto* line : timeline->getTimelines()) {
                    const auto& frames = line->getFrames();
                    // The first frame tells the kind of track. The loop ends after one removal, so
                    // it never continues over the changed list.
                    if (!frames.empty() && dynamic_cast<engine::timeline::PositionFrame*>(frames.front())) {
                        timeline->removeTimeline(line);
                        break;
                    }
                }
            }
            timeline->retain();
            _timelines[csb] = timeline;
        }
    }
    if (!_prototypes.count(csb)) {
        if (engine::Node* prototype = engine::LayoutLoader::createNode(csb)) {
            prototype->retain();
            _prototypes[csb] = prototype;
        }
    }
}

ActionTimeline* TimelinePlayer::getTimeline(const std::string& csb) const {
    auto it = _timelines.find(csb);
    return it == _timelines.end() ? nullptr : it->second;
}

ActionTimeline* TimelinePlayer::createAction(engine::Node* node, const std::string& csb, const std::string& childName,
                                             bool loop) {
    // Passes false, so a caller wanting the position track dropped must call addTimeline with true
    // beforehand.
    addTimeline(csb, false);
    ActionTimeline* timeline = getTimeline(csb);
    if (!timeline) return nullptr;
    if (node && !engine::editor::ComExtensionData::getFrom(node)) {
        auto proto = _prototypes.find(csb);
        engine::Node* child = proto == _prototypes.end() ? nullptr : proto->second->findChildRecursive(childName);
        if (engine::editor::ComExtensionData* data = child ? engine::editor::ComExtensionData::getFrom(child) : nullptr) {
            engine::editor::ComExtensionData* copy = engine::editor::ComExtensionData::getOrAdd(node);
            copy->setCustomProperty(data->getCustomProperty());
            copy->setActionTag(data->getActionTag());
        }
    }
    // Each clone has its own playing position, which leaves the cached timeline untouched for
    // other nodes.
    ActionTimeline* action = timeline->clone();
    if (action) action->gotoFrameAndPlay(0, loop);
    return action;
}
