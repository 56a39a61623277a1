// HomeMain: the start screen (screen Tag 1). On the first scene of a run it shows the
// maker's logo for about 1.1 s (0.1 s, the sound set-up, 1 s, a 0.4 s fade, then the
// "home_push" interstitial); later entries build the title at once. The title has an
// animated cover, the rocking game logo, the start button (the level map) and the
// newbie-gift button; the back key asks for confirmation before the game ends.
//
//   if (HomeMain* home = HomeMain::create(false))
//       engine::Director::getInstance()->replaceScene(MainLayer::createScene(home));
//
// The class also answers the Java side's gift-button request (OffersCallNative.cpp), and
// carries handlers its layout does not bind, ready to be wired to a widget: continue, the
// shops and gift packs, about, the option fan-out, the sound switch, the Facebook login,
// the free-gems video. The update check of the engine's downloader is not built.
#pragma once

#include "foundation/MainLayer.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/ui/CheckBox.h"
#include "screens/LifeToken.h"

#include <vector>

namespace engine {
class Label;
}
namespace kelvo {
namespace ad {
class ADSourceItem;
}
} // namespace kelvo

class HomeMain : public MainLayer {
public:
    static constexpr int kLogoTag = 1001;
    static constexpr int kExitPopupTag = 100;

    HomeMain() = default;
    static HomeMain* create(bool loggedOutNotice);

    int Tag() override { return 1; }
    const char* kind() const override { return "HomeMain"; }
    void handleMessage(int kind, int first, int second, void* object) override;
    void mainLoop(float elapsed) override;
    virtual bool init(bool loggedOutNotice);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    // The splash's steps and the title.
    void initWithLoad(float dt);
    void onFinishLoad(float dt);
    void initGUI();

    // Handlers the layout binds.
    void btnCallbackKaishi(engine::Ref* sender);
    void onNewbieCallback(engine::Ref* sender);
    void btnCallbackUseAgreement(engine::Ref* sender);
    void userAgreementChangeCallback(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void addEndLayer();

    // Handlers and operations no widget binds and no code calls.
    // Continue: the level map, centred on the highest unlocked level, opening its popup.
    void btnCallbackJixu(engine::Ref* sender);
    void btnCallbackStore(engine::Ref* sender);
    // The redeem-code box for language 1, else the VIP pack.
    void btnCallbackDhm(engine::Ref* sender);
    void btnCallbackFreegem(engine::Ref* sender);
    // The limited pack, when the sender is "Button_limit".
    void btnCallbackGift(engine::Ref* sender);
    // Folds the option buttons in or out (0.2 s), with the slide-out and slide-in sounds in turn.
    void btnCallbackOption(engine::Ref* sender);
    void btnCallbackAbout(engine::Ref* sender);
    void btnCallbackHelp(engine::Ref*) {}
    void btnQQLoginCallback(engine::Ref*) {}
    void btnWeChatLoginCallback(engine::Ref*) {}
    void btnGuestLoginCallback(engine::Ref*) {}
    void checkQQAutoLogin(float) {}
    void checkQQGameLogin(float) {}
    void btnCallbackGengduo(engine::Ref* sender);
    // Ticked: sound, effects and the profile's music on, the title music again; unticked: off.
    void voiceCallback(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    // Facebook login; its answer is handled on the main thread, while the screen is there.
    void btnFBLoginCallback(engine::Ref* sender);
    void loginFBSuccess();
    // The free-gems video's result: 0 gives 10 coins.
    void openAD_MFZS_Finish(kelvo::ad::ADSourceItem* item, int result);
    void successVideoAd();
    // Shows the free-gems button ("Button_FreeGem", when the layout has one) while the
    // "home_mfzs" video is ready.
    void checkVideoAd(float dt);
    void exitGame();
    // One start screen for the process, built on the first call and kept (like any new
    // screen root, it becomes the current screen when built).
    static HomeMain* getInstance();

    // An option button for the fan-out, at `target` when folded out; kept until the screen goes.
    void addOptionButton(engine::Node* button, const engine::Vec2& target);

    // The Java side's gift-button request: the start screen keeps no gift button, so it has
    // no visible effect.
    void setGiftBtnEnabled(bool enabled);

    bool isAgreementAccepted() const { return _agreementAccepted; }
    engine::Node* getRoot() const { return _root; }

    ~HomeMain() override;

private:
    std::vector<engine::Node*> _optionButtons;
    std::vector<engine::Vec2> _optionTargets;
    bool _optionsSlidOut = false; // the next fan-out plays the slide-in sound
    bool _downloadFinished = false;
    engine::Label* _statusLabel = nullptr;
    bool _agreementAccepted = false;
    bool _agreementBusy = false;
    bool _loggedOutNotice = false;
    engine::Node* _root = nullptr;
    LifeToken _life;
};
