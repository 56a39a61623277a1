// LeversCopyDlic: the side mode's screen root (Tag 4): five levels on one background, the
// current one marked by a bobbing marker, and three ways to start it: one of the day's free
// plays, 30 coins, or a share (through OutTimesCpoyDlicLayer once the plays are used up). A
// start opens the loading screen over the screen and then plays the level. Coming back
// from a won level (the won flag and the level reached set by the level's return), the
// marker walks on and the next level starts; after the fifth the completion reward shows.
// The side-mode state lives in the profile and is reset once a day by the profile's daily
// side-mode reset, which asks the network time.
//
//   LeversCopyDlic* copy = LeversCopyDlic::create();
//   engine::Director::getInstance()->replaceScene(MainLayer::createScene(copy));
//
// Nothing in the game opens the side mode: the top bar keeps its button hidden.
#pragma once

#include "foundation/MainLayer.h"
#include "platform/engine/base/Types.h"

namespace engine {
class Sprite;
namespace ui {
class Widget;
}
} // namespace engine

class LeversCopyDlic : public MainLayer {
public:
    static LeversCopyDlic* create();
    LeversCopyDlic() = default;

    bool init() override;
    int Tag() override { return 4; }
    void handleMessage(int, int, int, void*) override {}
    void onEnter() override;
    const char* kind() const override { return "LeversCopyDlic"; }

    void onClickBack(engine::Ref* sender);
    void onClickStart(engine::Ref* sender);
    void onClickStartCoin(engine::Ref* sender);
    void onClickShare(engine::Ref* sender);
    // Opens the loading screen for a side-mode start on the current screen.
    void loadLevers();
    void finishLevers(float dt = 0);
    // The loading screen's done callback: plays the current side-mode level.
    void startLevel();

    // The map position of side-mode level 1 to 5.
    static engine::Vec2 levelPosition(int level);

    // Set by the level's return before the screen enters the stage.
    bool _won = false;
    int _levelNumber = 1;

    engine::Node* getMapContainer() const { return _map; }
    engine::ui::Widget* getFloatRoot() const { return _float; }
    engine::Sprite* getMarker() const { return _marker; }

private:
    void moveToNewLevel();

    engine::Node* _map = nullptr;
    engine::ui::Widget* _float = nullptr;
    engine::Sprite* _marker = nullptr;
};
