// DhmLayer: the redeem-code box. The player types a code and taps get; the redeem-code
// server says what it is worth, and the coins of the gem offer with that price are added.
// One code instead opens the app-info panel (AppInfoLayer): the developer code, a setting of
// the build (CMake cache value GAME_APP_INFO_CODE) that a host or test may change at run
// time; an empty code turns the panel off.
//
//   auto* box = new DhmLayer();
//   if (box->init()) { box->autorelease(); home->addChild(box, 3); } else delete box;
//
// The look-up runs on a worker under the busy overlay (the service's callback form), so the
// screen never freezes for the server's 10 s; the box keeps itself alive (a reference)
// until the answer, which is applied even when the box has left the stage meanwhile: the
// server has used the code by then. Then the toast, and the box goes:
//   state 1: the coins of the offer of that price ("error_dhm" when it names none, unless
//            the price is above the highest offer's: then that offer's coins);
//   -100 (no answer): "error_net"; any other state: the server's message.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

#include <string>

class EditText;

namespace engine {
namespace ui {
class TextField;
}
} // namespace engine

class DhmLayer : public engine::Layer {
public:
    DhmLayer() = default;

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "DhmLayer"; }

    void onClickGet(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // The edit box's hooks (no edit box is created, so nothing calls them).
    virtual void editBoxEditingDidBegin(EditText* box);
    virtual void editBoxEditingDidEnd(EditText* box);
    virtual void editBoxTextChanged(EditText* box, const std::string& text);
    virtual void editBoxReturn(EditText* box);

    // The completion of an accepted code worth `price`: the coins granted and the toast text
    // (the server's `message`, or "error_dhm" when the price names no coins).
    static std::string grantPrice(int price, const std::string& message);
    // The coins and gift coins of the first gem offer sold at `price` (cents); 0 for none.
    static int coinsOfPrice(int price);

    // The developer code that opens the app-info panel.
    static std::string appInfoCode();
    static void setAppInfoCode(const std::string& code);

    engine::ui::TextField* getTextField() const { return _textField; }
    bool isBusy() const { return _busy; }

private:
    // Shows the toast, removes the box and the busy overlay.
    void finish(const std::string& toast);
    // Opens the app-info panel on the running scene when `code` is the developer code.
    static bool openAppInfo(const std::string& code);

    engine::ui::TextField* _textField = nullptr;
    engine::ui::Widget* _panel = nullptr;
    EditText* _editBox = nullptr;
    bool _busy = false;
};
