// The settings popup (see the header).
#include "screens/OptionLayer.h"

#include "foundation/Services.h"
#include "foundation/SoundPlayer.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"

using namespace engine;

// Loads the settings panel, wires its close button and puts a switch beside each label it finds.
// The switches call back into the onSwitch methods, of which sounds and music turn the
// SoundPlayer's effects and music on or off.
bool OptionLayer::init() {
    if (!Layer::init()) return false;
    ui::Widget* panel = editor::WidgetReader::getInstance()->widgetFromJsonFile("GUI/Moxipop_Options.json");
    // Without its panel the popup would have no way out: it is not built.
    if (!panel) return false;
    addChild(panel);
    if (auto* close = ui::Helper::seekWidgetByName(panel, "Button_close"))
        close->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) onClickClose(sender);
        });

    ui::Widget* back = ui::Helper::seekWidgetByName(panel, "Image_bg");
    Texture2D* on = TextureCache::getInstance()->addImage("GUI/images/btn_toggle_on.png");
    Texture2D* off = TextureCache::getInstance()->addImage("GUI/images/btn_toggle_off.png");
    // Without the background or the toggle pictures the popup still opens, with its close button
    // but no switches.
    if (!back || !on || !off) return true;
    // Each label name is paired with its handler. The casts bring OptionLayer's methods to the
    // general handler type, so the target given along with them must be an OptionLayer, as `this`
    // is below.
    const std::pair<const char*, SwitchButtonHandler> switches[] = {
        {"Label_sounds", static_cast<SwitchButtonHandler>(&OptionLayer::onSwitchSounds)},
        {"Label_music", static_cast<SwitchButtonHandler>(&OptionLayer::onSwitchMusic)},
        {"Label_hints", static_cast<SwitchButtonHandler>(&OptionLayer::onSwitchHints)},
        {"Label_noti", static_cast<SwitchButtonHandler>(&OptionLayer::onSwitchNoti)},
    };
    for (const auto& entry : switches) {
        ui::Widget* label = ui::Helper::seekWidgetByName(back, entry.first);
        // One missing label costs only its own switch.
        if (!label) continue;
        SwitchButton* button = SwitchButton::create(on, off, SWITCH_ON);
        if (!button) continue;
        back->addChild(button, 1);
        // The switch stands 280 to the right of its label: a label at (60, 400) puts it at (340,
        // 400).
        button->setPosition(label->getPosition() + Vec2(280, 0));
        button->setTarget(this, entry.second);
        // Holds only the switches that were built, so a position here need not match the table:
        // without Label_music, the hints switch would be at index 1.
        _switches.push_back(button);
    }
    return true;
}

void OptionLayer::onExit() {
    Layer::onExit();
}

void OptionLayer::onClickClose(Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    // The popup lives to the end of the frame: the handler belongs to one of its buttons.
    retain();
    // Leaving the parent may drop the last reference, so the extra one must be taken before this
    // and handed back only afterwards.
    if (getParent()) removeFromParent();
    autorelease();
}

void OptionLayer::onSwitchSounds(Ref*, SwitchEventType switchState) {
    // Any state other than SWITCH_ON turns the effects off.
    if (switchState == SWITCH_ON)
        SoundPlayer::getInstance()->openEffect();
    else
        SoundPlayer::getInstance()->closeEffect();
}

void OptionLayer::onSwitchMusic(Ref*, SwitchEventType switchState) {
    if (switchState == SWITCH_ON)
        SoundPlayer::getInstance()->openSound();
    else
        SoundPlayer::getInstance()->closeSound();
}

void OptionLayer::onSwitchHints(Ref*, SwitchEventType) {}

void OptionLayer::onSwitchNoti(Ref*, SwitchEventType) {}
