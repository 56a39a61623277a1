// HomeMain: the start screen (screen Tag 1). On the first scene of a run it shows the
// maker's logo for about 1.1 s (0.1 s, the sound set-up, 1 s, a 0.4 s fade, then the
// "home_push" interstitial); later entries build the title at once. The title has an
// animated cover, the rocking game logo, the start button (the level map) and the
// newbie-gift button; the back key asks for confirmation before the game ends.
//
//   if (HomeMain* home = HomeMain::create(false))
//       engine::Director::getInstance()->replaceScene(MainLayer::createScene(home));
//
// The class also answers the Java side's gift-button request (OffersCallNative.cpp). The
// update check of the engine's downloader is not built.
#pragma once

#include "foundation/MainLayer.h"
#include "platform/engine/ui/CheckBox.h"

namespace engine {
class Label;
}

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

    // The Java side's gift-button request: the start screen keeps no gift button, so it has
    // no visible effect.
    void setGiftBtnEnabled(bool enabled);

    bool isAgreementAccepted() const { return _agreementAccepted; }
    engine::Node* getRoot() const { return _root; }

private:
    bool _downloadFinished = false;
    engine::Label* _statusLabel = nullptr;
    bool _agreementAccepted = false;
    bool _agreementBusy = false;
    bool _loggedOutNotice = false;
    engine::Node* _root = nullptr;
};
