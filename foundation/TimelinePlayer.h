// TimelinePlayer: the editor's action timelines, read once per ".csb" file and kept with a
// node built from the same file (the prototype), so that many nodes play copies of one
// timeline. The board's pieces play "res/putong.csb" and "res/shuidi.csb" this way:
//
//   TimelinePlayer::getInstance()->addTimeline("res/putong.csb", true);   // drop the move
//   piece->runAction(TimelinePlayer::getInstance()->createAction(piece, "res/putong.csb",
//                                                                "fruit", false));
#pragma once

#include <map>
#include <string>

#include "platform/engine/animation/ActionTimeline.h"

namespace engine {
class Node;
}

class TimelinePlayer {
public:
    static TimelinePlayer* getInstance();
    // Loads the timeline of a new path; with `dropPosition` its first timeline whose first
    // frame is a position frame is removed, so playing it never moves the node. A path
    // already loaded changes nothing.
    void addTimeline(const std::string& csb, bool dropPosition);
    // A copy of the path's timeline started from frame 0. A node without the editor's
    // extension data gets that of the prototype's child `childName`, so the frames find it.
    // Null when the file has no timeline.
    engine::timeline::ActionTimeline* createAction(engine::Node* node, const std::string& csb,
                                                               const std::string& childName, bool loop);
    engine::timeline::ActionTimeline* getTimeline(const std::string& csb) const;

private:
    TimelinePlayer() = default;
    std::map<std::string, engine::timeline::ActionTimeline*> _timelines;
    std::map<std::string, engine::Node*> _prototypes;
};
