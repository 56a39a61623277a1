// GiftShopFreeLayer: the free-coin box: watch the "home_mfzs" video for 10 coins, with the
// number of videos left today. The get button is lit only while a video is ready (checked
// every 2 s); while the video shows the box cannot be closed, for at most 5 s.
//
//   auto* box = new GiftShopFreeLayer();
//   if (box->init(true)) { box->autorelease(); home->addChild(box, 3); } else delete box;
//
// init's flag says the box was opened from the start screen (it picks the statistics
// label). A video result that arrives after the box is gone only resumes the music.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

#include <memory>

namespace engine {
namespace editor {
class Armature;
}
} // namespace engine

class GiftShopFreeLayer : public engine::Layer {
public:
    GiftShopFreeLayer() = default;
    ~GiftShopFreeLayer() override;

    virtual bool init(bool fromTitle);
    const char* kind() const override { return "GiftShopFreeLayer"; }

    void onClickGet(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void checkVideoAd(float dt);
    void forceCanClose(float dt);
    void successVideoAd();

    // The videos left today as the label shows them: the ad service's daily limit left, or
    // 3 while there is no limit.
    static std::string leftCountText();

    engine::ui::Widget* getGetButton() const { return _getButton; }
    engine::ui::Widget* getLeftCountLabel() const { return _leftCountLabel; }
    bool canClose() const { return _canClose; }
    bool isFromTitle() const { return _fromTitle; }

private:
    void showVideoState(bool ready);

    engine::ui::Widget* _getButton = nullptr;
    engine::ui::Widget* _leftCountLabel = nullptr;
    engine::editor::Armature* _hand = nullptr;
    bool _fromTitle = false;
    bool _canClose = true;
    engine::ui::Widget* _panel = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
