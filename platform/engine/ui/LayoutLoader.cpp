/*
 * Turns layout files into node trees and timelines, logging a failure once and returning null.
 * createNode parses the file, builds the tree and, while it has the parsed document, also fills
 * the timeline cache. createTimeline serves copies from that cache and parses the file itself only
 * when the cache has no entry. WidgetReader builds the same tree but accepts only a widget as its
 * root and leaves the cache alone.
 */
#include "platform/engine/ui/LayoutLoader.h"

#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/ActionTimelineCache.h"
#include "platform/engine/animation/TimelineReader.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

LayoutLoader* LayoutLoader::getInstance() {
    static LayoutLoader instance;
    return &instance;
}

Node* LayoutLoader::createNode(const std::string& filename) {
    rapidjson::Document document;
    JsonFault fault;
    Node* root = nullptr;
    if (ui::LayoutReader::parseFile(filename, document, fault)) root = ui::LayoutReader::readDocument(document, fault);
    if (!root) {
        log("LayoutLoader: cannot load layout \"%s\": %s", filename.c_str(), fault.message().c_str());
        return nullptr;
    }
    // The timeline comes from the same parse; a broken one is reported by createTimeline.
    auto* cache = timeline::ActionTimelineCache::getInstance();
    // A successful root proves that the document is an object, so the timeline reader can take it
    // without the check createTimeline makes. The separate fault keeps a timeline error from
    // affecting the node tree.
    if (!cache->getAction(filename)) {
        JsonFault timelineFault;
        cache->keep(filename, timeline::TimelineReader::readDocument(document, timelineFault));
    }
    return root;
}

timeline::ActionTimeline* LayoutLoader::createTimeline(const std::string& filename) {
    auto* cache = timeline::ActionTimelineCache::getInstance();
    // Callers get a clone, so running or changing it does not disturb the kept timeline.
    if (timeline::ActionTimeline* kept = cache->getAction(filename)) return kept->clone();
    rapidjson::Document document;
    JsonFault fault;
    timeline::ActionTimeline* action = nullptr;
    if (ui::LayoutReader::parseFile(filename, document, fault)) {
        if (!document.IsObject())
            fault.set("the top is not an object");
        else
            action = timeline::TimelineReader::readDocument(document, fault);
    }
    if (!action) {
        log("LayoutLoader: cannot load timeline \"%s\": %s", filename.c_str(), fault.message().c_str());
        return nullptr;
    }
    cache->keep(filename, action);
    return action->clone();
}

namespace editor {

WidgetReader* WidgetReader::getInstance() {
    static WidgetReader instance;
    return &instance;
}

ui::Widget* WidgetReader::widgetFromJsonFile(const std::string& filename) {
    rapidjson::Document document;
    JsonFault fault;
    Node* root = nullptr;
    if (ui::LayoutReader::parseFile(filename, document, fault)) root = ui::LayoutReader::readDocument(document, fault);
    auto* widget = dynamic_cast<ui::Widget*>(root);
    // A tree with a plain node or sprite as its root is read without a fault, so the reason for
    // the log line has to be set here.
    if (root && !widget) fault.set("the root is not a widget");
    if (!widget) log("WidgetReader: cannot load layout \"%s\": %s", filename.c_str(), fault.message().c_str());
    return widget;
}

} // namespace editor
} // namespace engine
