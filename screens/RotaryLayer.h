// RotaryLayer: the lucky wheel of eight sectors. Its pointer does not turn: a highlight
// steps from sector to sector, steadily while the wheel waits (every 0.8 s), then fast and
// slowing down after a spin starts, and stops on a sector drawn in advance by the weights of
// "config/LotteryConfig_free.csv" (column 2 the sector's count, column 3 its weight, rows 1
// to 8 the sectors 0 to 7). The sector's item opens in the reward popup, which grants it;
// sector 6 offers the "rotary_mfzs" video for 10 coins instead. A spin uses one of the
// profile's daily wheel spins (CUserInfo::getVideoPlayCount).
//
//   auto* wheel = new RotaryLayer();
//   if (wheel->init()) { wheel->autorelease(); screen->addChild(wheel, 3); } else delete wheel;
//
// A spin: phase 0 ends on the first step; then steps every 0.3 s once, every 0.08 s for
// 2.4 s, every 0.2 s for 0.5 s, and every 0.2 s until 0.3 s more have passed and the
// highlight is on the target. The wheel then stays stopped while the reward shows. Closing
// is refused while the video is shown, for at most 5 s; a video result that arrives after
// the wheel is gone only resumes the music.
#pragma once

#include "platform/engine/scene/Layer.h"
#include "platform/engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
namespace editor {
class Armature;
enum class MovementEventType;
} // namespace editor
} // namespace engine

class RotaryLayer : public engine::Layer {
public:
    static constexpr int kSectors = 8;
    static constexpr int kEnergyShopTag = 104;
    static constexpr int kQuickChargeTag = 101;

    RotaryLayer();
    ~RotaryLayer() override;

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "RotaryLayer"; }

    // Touch listeners, acting on touch ended.
    void onClickStart(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickAddEnergy(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickAddCoins(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // Scheduled steps.
    void updateRotary(float dt);
    void updateStartBtnState(float dt);
    void secondChanged(float dt);
    void updateLigh(float dt);
    // Notification observers.
    void coinChange(engine::Ref* sender);
    void energyChange(engine::Ref* sender);

    void startRotary();
    void readyRotary();
    void closeDrawItem();
    void updateUIRotary();
    void setLighDt(float interval);
    void showReward(float dt);
    void openVideo();
    void successVideoAd();
    void forceCanClose(float dt);
    void showCat(float dt);
    void itemMovementEventCallFunc(engine::editor::Armature* armature, engine::editor::MovementEventType type,
                                   const std::string& movement);
    void showBtnAction(engine::Node* node);
    // The cost of the n-th spin of the day: 1 -> 0, 2 -> 10, 3 -> 15, 4 -> 20, 5 -> 25,
    // above 5 -> 30, 0 or less -> 10.
    static int getCostByCount(int n);
    // The sector of a draw x in [0, 1): see thresholds().
    int getRandomIndexByRandomNum(float x);

    // Helpers nothing in the wheel calls.
    float getRandomAngleByRandomNum(float x);
    static int getRewardTypeByAngle(float angle);
    void cheerCat();
    void cheerCatAction(float dt);
    void itemRemoveMovementEventCallFunc(engine::editor::Armature* armature,
                                         engine::editor::MovementEventType type, const std::string& movement);
    void changeLight(engine::Node* node);
    void changeLightLight(engine::Node* node);
    void changeLightDark(engine::Node* node);
    void playLight(engine::Node* node);
    void shakeArrow(engine::Node* node);
    void arrowBack(engine::Node* node);
    void addHand();
    void showFreeBg();

    // The eight thresholds of the draw: for k = 1 to 8 the sum of column 3 over rows 0 to
    // k - 1 of the table, each sum that is not 0, then 1.0. x above 0 and below the first
    // gives sector 0; above threshold k - 1 and at most threshold k gives sector k; any
    // other x (0, exactly the first, above the last) gives sector 0.
    std::vector<float> thresholds() const;
    // The item granted for a sector (-1 for sector 6, the video).
    static int itemOfSector(int sector);
    // Column 2 of the sector's row: what the sector grants.
    int countOfSector(int sector) const;

    // State, for the screens that show it and for tests.
    int getTargetSector() const { return _target; }
    int getLitSector() const { return _lit; }
    int getPhaseIndex() const { return _phaseIndex; }
    bool isSpinning() const { return _spinning; }
    bool canClose() const { return _canClose; }
    bool isNewDay() const { return _newDay; }
    int getSpinsCounter() const { return _spinsCounter; }
    engine::ui::Widget* getPanel() const { return _panel; }
    engine::ui::Widget* getStartButton() const { return _startButton; }

    // "RotaryLastPlayTime" and "rotaryPlayCount" with the profile's key.
    static std::string lastPlayTimeKey();
    static std::string playCountKey();

private:
    void readTable();
    // The start button bright, touchable and bound with the hand shown, or dimmed,
    // untouchable and the hand hidden.
    void setStartActive(bool active);
    void hideEnergyCounters();

    engine::ui::Widget* _panel = nullptr;
    engine::ui::Widget* _bg = nullptr;
    engine::ui::Widget* _disc = nullptr;
    engine::ui::Widget* _arrow = nullptr;
    engine::ui::Widget* _costImage = nullptr;
    engine::ui::Widget* _coinLabel = nullptr;
    engine::ui::Widget* _energyLabel = nullptr;
    engine::ui::Widget* _timerLabel = nullptr;
    engine::ui::Widget* _videosLeftLabel = nullptr;
    engine::ui::Widget* _energyButton = nullptr;
    engine::ui::Widget* _startButton = nullptr;
    engine::ui::Widget* _light1 = nullptr;
    engine::ui::Widget* _light2 = nullptr;
    engine::ui::Widget* _freeBg = nullptr; // nothing sets it
    engine::Label* _costLabel = nullptr;
    engine::editor::Armature* _cat = nullptr;
    engine::editor::Armature* _hand = nullptr;

    int _spinsCounter = 1;
    bool _newDay = true;
    int _target = 0;
    int _lit = 0;
    float _stepInterval = 0.7f;
    float _phaseDuration = 0;
    float _stepCountdown = 0;
    float _phaseCountdown = 0;
    int _phaseIndex = 0;
    float _phaseDurations[4] = {1.5f, 2.4f, 0.5f, 0.3f};
    float _stepIntervals[3] = {0.3f, 0.08f, 0.2f};
    bool _spinning = false;
    bool _canClose = true;

    // The table's rows as text cells (row 0 the header).
    std::vector<std::vector<std::string>> _table;
    // Expires with the wheel: a video result that comes later is dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
