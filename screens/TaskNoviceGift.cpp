// The novice-task gift notice (see the header).
#include "screens/TaskNoviceGift.h"

#include "foundation/UITips.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"
#include "services/game/OffersHeler.h"

using namespace engine;

bool TaskNoviceGift::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);
    const std::string layout =
        "GUI/Moxipop_Task_Novice_Gift_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".json";
    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    // Without its panel the notice would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);
    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addClickEventListener([this](Ref* sender) { onClickClose(sender); });
    if (auto* go = ui::Helper::seekWidgetByName(_panel, "Button_go"))
        go->addClickEventListener([this](Ref* sender) { onClickGo(sender); });
    return true;
}

void TaskNoviceGift::leave() {
    // The notice lives to the end of the frame: the handler belongs to one of its buttons.
    retain();
    if (getParent()) removeFromParent();
    autorelease();
}

void TaskNoviceGift::onClickClose(Ref*) {
    leave();
}

void TaskNoviceGift::onClickGo(Ref*) {
    leave();
}

void TaskNoviceGift::onClickGet(Ref*) {}
