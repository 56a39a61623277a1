// OptionLayer: the settings popup: four switches beside their labels, sound effects, music,
// hints and notifications. The sound-effect and music switches turn the game's sound
// player's effects and music on (state 0) and off (state 1), which the player keeps in the
// stored settings; the hints and notification switches have no effect. Every switch starts
// on, whatever is stored.
//
//   auto* options = new OptionLayer();
//   if (options->init()) { options->autorelease(); home->addChild(options, 3); } else delete options;
#pragma once

#include "foundation/SwitchButton.h"
#include "platform/engine/scene/Layer.h"

#include <vector>

class OptionLayer : public engine::Layer {
public:
    OptionLayer() = default;

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "OptionLayer"; }

    void onClickClose(engine::Ref* sender);
    void onSwitchSounds(engine::Ref* sender, SwitchEventType switchState);
    void onSwitchMusic(engine::Ref* sender, SwitchEventType switchState);
    void onSwitchHints(engine::Ref* sender, SwitchEventType switchState);
    void onSwitchNoti(engine::Ref* sender, SwitchEventType switchState);

    // The switches in the order sounds, music, hints, notifications.
    const std::vector<SwitchButton*>& getSwitches() const { return _switches; }

private:
    std::vector<SwitchButton*> _switches;
};
