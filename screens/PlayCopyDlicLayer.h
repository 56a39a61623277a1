// PlayCopyDlicLayer: the side mode's introduction; its start button goes to the side-mode
// map. The top bar would open it (z 333) while the mode is not passed; its button stays
// hidden, so nothing does.
#pragma once

#include "screens/CopyDlicPopup.h"

class PlayCopyDlicLayer : public CopyDlicPopup {
public:
    static PlayCopyDlicLayer* create();
    bool init() override;
    const char* kind() const override { return "PlayCopyDlicLayer"; }

    void onClickOK(engine::Ref* sender);
};
