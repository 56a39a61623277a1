// FreegetEnergyLayer: the free-energy box. It redeems the player's stored free-energy codes
// (the profile's "freegetSegment": one code, or two joined by ";") against the channel
// server and, when one is accepted, fills the energy to its maximum. It shows the offer's
// two daily time windows as a line of text.
//
//   auto* box = new FreegetEnergyLayer();
//   if (box->init()) { box->autorelease(); screen->addChild(box, 3); } else delete box;
//   box->setFreegetSegment(OffersHeler::getTimesegment());    // "12,14;18,21"
//
// The get button starts the look-up on a worker thread (checkFreegetFromNet) under the busy
// overlay; the answer comes back to the main thread, where every change happens: the
// energy, the code text (saved at once, so a redeemed code cannot be redeemed again after a
// crash), the redeemed flag, main-loop message 4, the toast, and the box and overlay going.
// The box keeps itself alive (a reference) from the tap to that completion, so an answer
// that arrives after the box left the stage (the back key removes the overlay) is still
// applied: the server has used the code by then.
#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"
#include "services/game/CallHelper.h"

#include <string>

namespace engine {
namespace ui {
class RichText;
}
} // namespace engine

class FreegetEnergyLayer : public engine::Layer {
public:
    FreegetEnergyLayer();

    bool init() override;
    const char* kind() const override { return "FreegetEnergyLayer"; }

    // Fills the time-window line from "12,14;18,21" (hours; "," inside a window, ";"
    // between the two); an empty text leaves it empty.
    void setFreegetSegment(std::string windows);

    void onClickGet(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void showCatEffect();
    void showBtnEffect();

    // The completion on the main thread with the server's answer (see the header).
    void onFreegetResult(const common::FreeGetData& answer);

    // The code text as the look-up found it when the get button was tapped.
    const std::string& getPendingCodes() const { return _pendingCodes; }
    bool isBusy() const { return _busy; }
    engine::ui::RichText* getRichText() const { return _richText; }
    engine::ui::Widget* getPanel() const { return _panel; }

    // The profile's code text after an accepted `redeemed` code was taken out of `codes`:
    // every occurrence removed, then a leading ";" and a trailing ";" (unless only ";" are
    // left) stripped.
    static std::string removeRedeemedCode(std::string codes, const std::string& redeemed);

private:
    engine::ui::RichText* _richText = nullptr;
    engine::ui::Widget* _panel = nullptr;
    engine::Vec2 _getButtonPosition;
    engine::Color3B _textColor;
    bool _busy = false;
    std::string _pendingCodes;
};

// The worker's body: looks the codes of `box` up (a second code only when the first is
// neither accepted nor unanswered) and hands the answer to the main thread. Answers 0.
int checkFreegetFromNet(void* box);
