// The editor's layout loaders. A layout file (".csb" or ".json") is JSON of the engine's
// own schema (data/README.md, "Layout files"): a tree of nodes and widgets, and optionally
// a timeline. A file that is missing or malformed loads as null, with one log line naming
// the file and the fault.
//
//   Node* root = LayoutLoader::createNode("res/putong.csb");
//   auto* action = LayoutLoader::createTimeline("res/putong.csb");
//   root->runAction(action);
//   action->gotoFrameAndPlay(0, false);
//   auto* layout = dynamic_cast<ui::Layout*>(root);                  // the usual root kind
//   ui::Widget* w = editor::WidgetReader::getInstance()->widgetFromJsonFile("ui/shop.json");
#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {
class Widget;
}
namespace timeline {
class ActionTimeline;
}

class LayoutLoader {
public:
    static LayoutLoader* getInstance();
    // The node tree of a layout file; null (and a log line) when it cannot be loaded.
    static Node* createNode(const std::string& filename);
    // A new copy of the timeline of a layout file (one without any is empty, not null); null
    // (and a log line) when the file cannot be loaded. Not started: run it, then
    // gotoFrameAndPlay. The file's timeline is read once (see ActionTimelineCache).
    static timeline::ActionTimeline* createTimeline(const std::string& filename);
};

namespace editor {

class WidgetReader {
public:
    static WidgetReader* getInstance();
    // The root widget of a layout file; null (and a log line) when it cannot be loaded or
    // its root is not a widget.
    ui::Widget* widgetFromJsonFile(const std::string& filename);
};

} // namespace editor
} // namespace engine
