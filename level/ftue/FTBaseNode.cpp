// The nodes of tutorial widgets.
#include "level/ftue/FTBaseNode.h"

#include "core/Log.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Scale9Sprite.h"

// Turns one tutorial widget into a node: create picks the class by name, build allocates it and
// passes its init to engine::initOrNull, and init fills the node from the widget. The special
// classes forward to the same init and differ from the base in what kind() returns. A picture that
// will not load makes init fail, so the caller gets null and not a half-built node.
template <class T>
FTBaseNode* FTBaseNode::build(const FTWidgetData& widget) {
    return engine::initOrNull(new T(), [&](T* node) { return node->init(widget); });
}

FTBaseNode* FTBaseNode::create(const FTWidgetData& widget) {
    const std::string& kind = widget.getFtname();
    if (kind == "Dialog") return build<DialogNode>(widget);
    if (kind == "Image") return build<ImageNode>(widget);
    if (kind == "TouchArea") return build<TouchAreaNode>(widget);
    if (kind == "AlphNode") return build<AlphNode>(widget);
    return build<FTBaseNode>(widget);
}

bool FTBaseNode::init(const FTWidgetData& widget) {
    if (!ImageView::init()) return false;
    _widget = widget;
    _nodeName = widget.getFtname();
    const std::string& file = widget.getFileName();
    if (!file.empty()) {
        // A "Dialog" goes to the nine-patch branch whatever its scale9 setting, because its frame
        // has to stretch to w x h. The widget's rotation is applied to a plain picture and not to
        // a nine-patch.
        if (_nodeName != "Dialog" && widget.getScale9Enable() != 1) {
            if (!loadTexture(file)) {
                kelvo::log("FTBaseNode: no picture %s for a %s", file.c_str(), _nodeName.c_str());
                return false;
            }
            setRotation(widget.getIRotate());
        } else {
            auto* patch = engine::Scale9Sprite::create(file);
            if (!patch) {
                kelvo::log("FTBaseNode: no picture %s for a %s", file.c_str(), _nodeName.c_str());
                return false;
            }
            patch->setPreferredSize(engine::Size(widget.getW(), widget.getH()));
            addChild(patch);
        }
    }
    if (!widget.getText().empty()) {
        auto* label = engine::Label::createWithTTF(widget.getText(), kFont, 26, engine::Size(350, 150),
                                                   engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        // Unlike a missing picture, a label that cannot be made does not fail init: the node stays
        // without text and getLabel returns null.
        if (label) {
            label->setTextColor(engine::Color4B(154, 98, 32, 255));
            label->setPosition(engine::Vec2(-30, 0));
            addChild(label, 1, kLabelTag);
        }
    }
    if (!widget.getOnClick().empty()) {
        setTouchEnabled(true);
        addClickEventListener([this](engine::Ref* sender) { onClicked(sender); });
    }
    setPosition(engine::Vec2(widget.getX(), widget.getY()));
    setCascadeOpacityEnabled(true);
    return true;
}

void FTBaseNode::onClicked(engine::Ref*) {}

engine::Label* FTBaseNode::getLabel() const {
    return dynamic_cast<engine::Label*>(getChildByTag(kLabelTag));
}
