// Builds the node tree of a layout file from its parsed JSON (the schema is in
// data/README.md, "Layout files"). Used by LayoutLoader and WidgetReader; a fault anywhere gives
// no tree and one message naming where it is.
#pragma once

#include "platform/engine/base/JsonFields.h"

#include <rapidjson/document.h>

#include <string>

namespace engine {

class Node;

namespace ui {

class LayoutReader {
public:
    // The node of one tree element (children included); null with `fault` set on a fault.
    static Node* readNode(const rapidjson::Value& element, const std::string& path, JsonFault& fault);
    // The document's "root" element after checking the document's "type".
    static Node* readDocument(const rapidjson::Document& document, JsonFault& fault);
    // Reads and parses a file; false with `fault` set when it is missing or not JSON.
    static bool parseFile(const std::string& file, rapidjson::Document& document, JsonFault& fault);
};

} // namespace ui
} // namespace engine
