// FTBaseNode and its kinds: the node of one tutorial widget. The kind follows the widget's
// `ftname`: "Dialog" -> DialogNode, "Image" -> ImageNode, "TouchArea" -> TouchAreaNode,
// "AlphNode" -> AlphNode, anything else a plain FTBaseNode; all are built alike.
//
//   FTBaseNode* node = FTBaseNode::create(widget);   // null when its picture is missing
//
// A node with a picture shows it (a "Dialog" or a nine-patch widget as a nine-patch child of
// w x h); a text becomes a label (tag 1) in the tutorial font; a non-empty `onClick` makes
// the node take clicks. The node sits at (x, y) with cascading opacity.
#pragma once

#include "level/ftue/FTWidgetData.h"
#include "platform/engine/ui/ImageView.h"

#include <string>

namespace engine {
class Label;
}

class FTBaseNode : public engine::ui::ImageView {
public:
    static constexpr int kLabelTag = 1;
    static constexpr const char* kFont = "ui/DFGB_Y9_3.TTF";

    static FTBaseNode* create(const FTWidgetData& widget);

    const std::string& getNodeName() const { return _nodeName; }
    const std::string& getClickName() const { return _clickName; }
    void setClickName(const std::string& name) { _clickName = name; }
    virtual bool init(const FTWidgetData& widget);
    // Nothing: a widget's text and picture are set by init.
    virtual void setString(const std::string&) {}
    virtual void loadFile(const std::string&) {}
    // The click of a node with `onClick`; nothing more happens.
    virtual void onClicked(engine::Ref* sender);

    const FTWidgetData& getWidgetData() const { return _widget; }
    // The text's label (tag 1), or null.
    engine::Label* getLabel() const;

    const char* kind() const override { return "FTBaseNode"; }

protected:
    FTBaseNode() = default;
    using engine::ui::ImageView::init;

private:
    template <class T>
    static FTBaseNode* build(const FTWidgetData& widget);

protected:
    std::string _nodeName;
    std::string _clickName;
    FTWidgetData _widget;
};

class DialogNode : public FTBaseNode {
public:
    bool init(const FTWidgetData& widget) override { return FTBaseNode::init(widget); }
    const char* kind() const override { return "DialogNode"; }
};

class ImageNode : public FTBaseNode {
public:
    bool init(const FTWidgetData& widget) override { return FTBaseNode::init(widget); }
    const char* kind() const override { return "ImageNode"; }
};

class AlphNode : public FTBaseNode {
public:
    bool init(const FTWidgetData& widget) override { return FTBaseNode::init(widget); }
    const char* kind() const override { return "AlphNode"; }
};

class TouchAreaNode : public FTBaseNode {
public:
    bool init(const FTWidgetData& widget) override { return FTBaseNode::init(widget); }
    const char* kind() const override { return "TouchAreaNode"; }
};
