// The locked-level notice.
#include "screens/LockedLayer.h"

#include "foundation/SoundPlayer.h"
#include "foundation/UITips.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "screens/PopupClose.h"
#include "screens/ScreenKit.h"

using engine::ui::Widget;

// Shows the locked-level notice over its parent and closes it from either button. create returns
// null when init fails, which includes a missing panel layout, and otherwise an autoreleased layer
// for the caller to add. Both button handlers end in the same closing sequence, run on the layer
// and its panel.
LockedLayer* LockedLayer::create() {
    auto* layer = new LockedLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LockedLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _panel = UITips::loadCsbFile("ui/Moxipop_Lock_1.csb");
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    // Each button is bound only if the layout has it; a missing one does not fail init.
    if (auto* ok = ScreenKit::find<engine::ui::Button>(_panel, "Button_ok"))
        ok->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickOk(s, e); });
    if (auto* close = ScreenKit::find<engine::ui::Button>(_panel, "Button_close"))
        close->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType e) { onClickClose(s, e); });
    return true;
}

void LockedLayer::onClickOk(engine::Ref*, Widget::TouchEventType event) {
    if (event != Widget::TouchEventType::ENDED) return;
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
    // Done before the closing sequence starts, while the layer still has its parent. A parent that
    // is not a Layer, or no parent, is skipped and the notice closes all the same.
    if (auto* map = dynamic_cast<engine::Layer*>(getParent())) map->setTouchEnabled(true);
    runPopupCloseSequence(this, _panel);
}

// Every event closes, from the first touch on.
void LockedLayer::onClickClose(engine::Ref*, Widget::TouchEventType) {
    runPopupCloseSequence(this, _panel);
}
