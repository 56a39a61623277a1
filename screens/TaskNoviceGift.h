// TaskNoviceGift: the novice-task gift notice, with a close and a go button; both take the
// notice away at once (the go button leads nowhere in this design).
//
//   auto* notice = new TaskNoviceGift();
//   if (notice->init()) { notice->autorelease(); screen->addChild(notice, 3); } else delete notice;
#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {
namespace ui {
class Widget;
}
} // namespace engine

class TaskNoviceGift : public engine::Layer {
public:
    TaskNoviceGift() = default;
    bool init() override;
    const char* kind() const override { return "TaskNoviceGift"; }

    void onClickClose(engine::Ref* sender);
    void onClickGo(engine::Ref* sender);
    // No effect; bound to nothing.
    void onClickGet(engine::Ref* sender);

private:
    void leave();
    engine::ui::Widget* _panel = nullptr;
};
