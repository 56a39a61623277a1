// Reads a layout file's "timeline" (data/README.md, "Layout files") into an action timeline.
#pragma once

#include "platform/engine/base/JsonFields.h"

#include <rapidjson/document.h>

namespace engine {
namespace timeline {

class ActionTimeline;

class TimelineReader {
public:
    // The document's timeline (an empty one when it has none); null with `fault` set.
    static ActionTimeline* readDocument(const rapidjson::Document& document, JsonFault& fault);
};

} // namespace timeline
} // namespace engine
