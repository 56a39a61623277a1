// OutMovesCpoyDlicLayer: the side mode's out-of-moves offer: the five side-mode levels with
// the current one enlarged under a bobbing cat, and a buy button for coin order 6 (the
// quick charge when the coins are short). It stays open after a purchase. Where the
// side-mode level opens it belongs to that level.
#pragma once

#include "screens/CopyDlicPopup.h"

class OutMovesCpoyDlicLayer : public CopyDlicPopup {
public:
    static OutMovesCpoyDlicLayer* create();
    bool init() override;
    const char* kind() const override { return "OutMovesCpoyDlicLayer"; }

    void onClickBuy(engine::Ref* sender);
};
