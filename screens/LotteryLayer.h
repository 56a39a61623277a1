// LotteryLayer: the slot machine. A draw picks one prize of "config/LotteryConfig.csv" by
// weighted chance, spins the three reels (LotteryLine), stops them one after the other on
// the prize and opens the reward popup, which grants it, 2.5 s after the tap. A paid draw
// costs coins by the number of paid draws so far ("rotaryPlayCount": 10, 30, 30, 60, 90,
// then 120); a watched "rotary_mfzs" video gives a free draw.
//
//   auto* lottery = new LotteryLayer();
//   if (lottery->init()) { lottery->autorelease(); map->addChild(lottery, 2, 107); } else delete lottery;
//
// While the reels spin, buy and close do nothing. A video result that arrives after the
// popup has closed is dropped.
#pragma once

#include "foundation/UIBaseLayer.h"
#include "screens/LifeToken.h"

#include <utility>
#include <vector>

namespace engine {
namespace skeleton {
class SkeletonAnimation;
}
namespace ui {
class Layout;
}
} // namespace engine
class LotteryLine;

class LotteryLayer : public UIBaseLayer {
public:
    using Prize = std::pair<int, int>; // item id, count

    static LotteryLayer* create();
    LotteryLayer();

    bool init() override;
    void onExit() override;
    const char* kind() const override { return "LotteryLayer"; }

    void initUI();
    void checkVideoAd(float dt);
    void changeBtnState();
    void onClickStart(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onClickFreeLottery(engine::Ref* sender);
    void successVideoAd();
    void showReward(float dt);
    void allActionDown(float dt);

    // The price of the next paid draw after `count` paid draws.
    static int getLotteryCostByCount(int count);
    // The prize for a number in [0, 1] (the table is read on the first call).
    Prize getRandomIndexByRandomNum(float x);

    bool isSpinning() const { return _spinning; }
    int getPlayCount() const { return _playCount; }
    const Prize& getPrize() const { return _prize; }
    LotteryLine* getReel(int i) const { return i >= 0 && i < 3 ? _reels[i] : nullptr; }

private:
    // The table's data rows: item id, count, probability.
    struct Row {
        int itemId;
        int count;
        double probability;
    };
    void loadTable();

    engine::ui::Layout* _root = nullptr;
    LotteryLine* _reels[3] = {nullptr, nullptr, nullptr};
    engine::skeleton::SkeletonAnimation* _idle = nullptr;
    engine::skeleton::SkeletonAnimation* _startUpper = nullptr;
    engine::skeleton::SkeletonAnimation* _startLower = nullptr;
    engine::skeleton::SkeletonAnimation* _startMiddle = nullptr;
    bool _spinning = false;
    Prize _prize{0, 0};
    int _playCount = 0;
    bool _free = false;
    std::vector<Row> _rows;
    bool _tableRead = false;
    LifeToken _life;
};
