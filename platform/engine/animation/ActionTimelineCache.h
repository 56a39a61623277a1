// The timelines of layout files, read once per file (engine::timeline::
// ActionTimelineCache). LayoutLoader keeps a layout's timeline here when it builds the layout's
// nodes, so the file is read and parsed once for both; `LayoutLoader::createTimeline` answers a
// copy of the kept timeline.
#pragma once

#include <map>
#include <string>

namespace engine {
namespace timeline {

class ActionTimeline;

class ActionTimelineCache {
public:
    static ActionTimelineCache* getInstance();
    static void destroyInstance();

    // The kept timeline of a file (not a copy); null when none is kept.
    ActionTimeline* getAction(const std::string& file) const;
    void keep(const std::string& file, ActionTimeline* action);
    void removeAction(const std::string& file);
    void purge();
    size_t size() const { return _actions.size(); }

private:
    ActionTimelineCache() = default;
    ~ActionTimelineCache();
    std::map<std::string, ActionTimeline*> _actions; // each retained
};

} // namespace timeline
} // namespace engine
