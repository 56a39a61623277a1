/*
 * Loads layout files into node trees and keeps the timeline of each file in a shared cache under
 * its file name. Creating a node also reads the timeline from the same parsed document, so a later
 * request for it needs no second parse. Callers get clones of the cached timeline. A second reader
 * loads layouts whose root must be a widget and leaves the timeline cache alone.
 */
#include "platform/engine/ui/CSLoader.h"

#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/ActionTimelineCache.h"
#include "platform/engine/animation/TimelineReader.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

CSLoader* CSLoader::getInstance() {
    static CSLoader instance;
    return &instance;
}

Node* CSLoader::createNode(const std::string& filename) {
    rapidjson::Document document;
    JsonFault fault;
    Node* root = nullptr;
    // Parsing and reading share one fault, so the log line can tell which of them failed and why.
    if (ui::LayoutReader::parseFile(filename, document, fault)) root = ui::LayoutReader::readDocument(document, fault);
    if (!root) {
        log("CSLoader: cannot load layout \"%s\": %s", filename.c_str(), fault.message().c_str());
        return nullptr;
    }
    // The timeline comes from the same parse; a broken one is reported by createTimeline.
    auto* cache = cocostudio::timeline::ActionTimelineCache::getInstance();
    // A timeline already kept for this file is left in place, so creating the same layout again
    // doesn't read it again.
    if (!cache->getAction(filename)) {
        JsonFault timelineFault;
        cache->keep(filename, cocostudio::timeline::TimelineReader::readDocument(document, timelineFault));
    }
    return root;
}

cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename) {
    auto* cache = cocostudio::timeline::ActionTimelineCache::getInstance();
    // The kept action serves as a template. Each caller gets a clone, so playing or changing one
    // doesn't disturb the others.
    if (cocostudio::timeline::ActionTimeline* kept = cache->getAction(filename)) return kept->clone();
    rapidjson::Document document;
    JsonFault fault;
    cocostudio::timeline::ActionTimeline* action = nullptr;
    if (ui::LayoutReader::parseFile(filename, document, fault)) {
        // A file can parse well and still hold, say, an array at the top; the fault is set here so
        // that the log has a reason to give.
        if (!document.IsObject())
            fault.set("the top is not an object");
        else
            action = cocostudio::timeline::TimelineReader::readDocument(document, fault);
    }
    if (!action) {
        log("CSLoader: cannot load timeline \"%s\": %s", filename.c_str(), fault.message().c_str());
        return nullptr;
    }
    // Kept before cloning, so the next call for this file takes the short way at the top. A failed
    // read never gets here and is tried again next time.
    cache->keep(filename, action);
    return action->clone();
}

namespace cocostudio {

GUIReader* GUIReader::getInstance() {
    static GUIReader instance;
    return &instance;
}

ui::Widget* GUIReader::widgetFromJsonFile(const std::string& filename) {
    rapidjson::Document document;
    JsonFault fault;
    Node* root = nullptr;
    if (ui::LayoutReader::parseFile(filename, document, fault)) root = ui::LayoutReader::readDocument(document, fault);
    auto* widget = dynamic_cast<ui::Widget*>(root);
    // Set only when a root was read but has the wrong type, so a parse or read fault keeps its own
    // message. The cast of a null root is simply null.
    if (root && !widget) fault.set("the root is not a widget");
    if (!widget) log("GUIReader: cannot load layout \"%s\": %s", filename.c_str(), fault.message().c_str());
    return widget;
}

} // namespace cocostudio
} // namespace engine
