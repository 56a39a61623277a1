// GiftLayer: the video gift box of the ad position "gift_mfzs" (gift slot 4 when that video
// is ready): a parcel opens and shakes, the player taps the open button, the video plays,
// and when it was watched the parcel opens on one item dealt from the shared reward deck
// (OffersHeler::getLotteryRewardType), granted at once with its default count; 0.3 s later
// any tap closes the box.
//
//   auto* box = new GiftLayer();
//   if (box->init()) { box->autorelease(); parent->addChild(box, 33333); } else delete box;
//
// The open button waits for the parcel to shake. The video opens through the ad service
// directly, so the position's daily count is not lowered. The item's label shows what is
// granted (10 coins, one of anything else). A video result that arrives after the box is
// gone only resumes the music.
#pragma once

#include "foundation/ItemHelper.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
namespace editor {
class Armature;
enum class MovementEventType;
} // namespace editor
} // namespace engine

class GiftLayer : public engine::Layer {
public:
    static constexpr int kParcelTag = 222;

    GiftLayer() = default;

    bool init() override;
    const char* kind() const override { return "GiftLayer"; }

    void onClickOpenGift(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void itemMovementEventCallFunc(engine::editor::Armature* armature, engine::editor::MovementEventType type,
                                   const std::string& movement);
    void afterItemMovementEventCallFunc(engine::editor::Armature* armature, engine::editor::MovementEventType type,
                                        const std::string& movement);
    void successVideoAd();
    void showStar(float dt);
    void showClickLayer();

    // The count the label shows for a dealt type: what getReward(type, -1) grants, 10 for
    // coins and 1 for anything else.
    static int getCountByGiftType(E_ITEM_ID type);

    bool isReady() const { return _ready; }
    engine::ui::Widget* getOpenButton() const { return _openButton; }

private:
    engine::ui::Widget* _panel = nullptr;
    engine::ui::Widget* _openButton = nullptr;
    engine::editor::Armature* _parcel = nullptr;
    engine::editor::Armature* _hand = nullptr;
    bool _ready = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
