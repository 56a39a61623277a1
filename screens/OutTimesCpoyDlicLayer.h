// OutTimesCpoyDlicLayer: the side mode's more-plays popup, opened on the side-mode map
// when the day's free plays are used up: a start for 30 coins (the quick charge when the
// coins are short), or one for a successful share. The share text is fetched on a worker;
// the share's result, whatever thread it comes on, is handed to the main thread, and a
// success starts the level 0.2 s later (a second success within that time replaces the
// first). A result after the popup has gone is dropped.
//
//   if (auto* more = OutTimesCpoyDlicLayer::create()) copyMap->addChild(more, 333);
#pragma once

#include "screens/CopyDlicPopup.h"
#include "services/share/ShareDefines.h"

class OutTimesCpoyDlicLayer : public CopyDlicPopup {
public:
    static OutTimesCpoyDlicLayer* create();
    bool init() override;
    const char* kind() const override { return "OutTimesCpoyDlicLayer"; }

    void onClickBuy(engine::Ref* sender);
    void onClickShare(engine::Ref* sender);
    // The callback handed to the share service: safe to call from any thread, and after the
    // popup has gone.
    kelvo::share::ShareCallback shareCallback();
    // A share result, on the main thread.
    void onShareResult(int code);

private:
    void shareSucceeded(float dt);
};
