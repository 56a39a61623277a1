// LeversMain: the level map (screen Tag 2): one tall, vertically scrolling picture of the
// whole level path: stacked backgrounds, a button per level at its position, the stars
// earned, boss marks, floating bubbles for the features levels unlock, treasure chests,
// animated decorations and drifting clouds, and a marker with a glow on the player's
// highest unlocked level. A drag scrolls it (with a fling after release); a tap on a level
// opens the locked-level notice or the pre-level popup. Back from a won level through its
// next button, the marker walks to the newly unlocked level, the unlock is presented and the
// next level's pre-level popup opens by itself.
//
//   LeversMain* map = LeversMain::create(-1, false, false);
//   map->_autoShowLeverPlay = true;
//   map->setDesireLever(level + 1);
//   engine::Director::getInstance()->replaceScene(MainLayer::createScene(map, 3));
//
// The top bar laid over the map (counters, countdowns, the feature buttons in two columns,
// the fold-out, the back button) is built by onFinishLoad each time the map enters the
// stage; it lives in LeversMainTopBar.cpp.
#pragma once

#include "foundation/MainLayer.h"
#include "platform/engine/ui/Widget.h"
#include "screens/LifeToken.h"

#include <map>
#include <string>
#include <vector>

class _UnlockInfo;
class MenuItemAD;
namespace engine {
class Label;
class Sprite;
class SpriteBatchNode;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace engine

class LeversMain : public MainLayer {
public:
    // Children of the map container, by tag or name.
    static constexpr int kButtonSheetTag = 10;
    static constexpr int kBubbleLayerTag = 11;
    static constexpr int kMarkerTag = 12;
    static constexpr int kGlowTag = 13;
    // Children of the screen, by tag.
    static constexpr int kTopBarTag = 123;
    static constexpr int kLevelPopupTag = 102;
    static constexpr int kLockedPopupTag = 106;
    static constexpr int kUnlockPopupTag = 303;
    static constexpr int kLoadingTag = 111;

    LeversMain();
    ~LeversMain() override;
    static LeversMain* create(int level, bool flag1, bool flag2);

    int Tag() override { return 2; }
    const char* kind() const override { return "LeversMain"; }
    void handleMessage(int kind, int first, int second, void* object) override;
    void secondChanged(int seconds) override;
    virtual bool init(int level, bool flag1, bool flag2);
    virtual const std::string& getShowEnterToast() const { return _showEnterToast; }
    virtual void setShowEnterToast(const std::string& text) { _showEnterToast = text; }
    virtual void onTouchCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The level the map centres on, clamped to the number of levels (unsigned: -1 too).
    void setDesireLever(unsigned int level);
    // Centres the map on `level` and opens its pre-level popup (nothing for 0 or below).
    void openLeverPlayLayer(int level);

    // Level and chest actions.
    void onEnterGame(engine::Ref* levelObject);
    void onClickChest(engine::Ref* button);
    // Centres the map on `level`; the marker goes to `level`, or to the unlocked level when
    // `onUnlocked` is set, with a new glow there.
    void setcurrentPos(int level, bool onUnlocked);
    // A fling by 30 x `speed`, within the map's ends.
    void moveBg(float speed);
    void runFloatAction(engine::Node* node);
    void retPos(engine::Node* node);
    void addSmallEml();
    void addYun();

    // After entering: the new-level walk, the unlock presentation, the automatic popup.
    void showLeverPlay();
    void _moveToNewLevel();
    void addLeverPlayLayer();
    void leverUnlock(_UnlockInfo* record);

    // --- The top bar (LeversMainTopBar.cpp) ----------------------------------------------
    void onFinishLoad(float dt);
    void checkVideoAd(float dt);
    void sortButton();
    void coinChange(engine::Ref* object);
    void catCoinChange(engine::Ref* object);
    void energyChange(engine::Ref* object);
    void successVideoAd();
    void onClickAddEnergy(engine::Ref* sender);
    void onClickAddCoins(engine::Ref* sender);
    void onClickAddCatCoins(engine::Ref* sender);
    void onClickStore(engine::Ref* sender);
    void onClickThanksGiving(engine::Ref* sender);
    void onClickBack(engine::Ref* sender);
    void onClickVipGift(engine::Ref* sender);
    void onClickDailyTask(engine::Ref* sender);
    void onClickRank(engine::Ref* sender);
    void onClickLogin(engine::Ref* sender);
    void onClickLeverCopy(engine::Ref* sender);
    void onClickTaskNovice(engine::Ref* sender);
    void onClickLevelStart(engine::Ref* sender);
    void onClickFuncitonTap(engine::Ref* sender);
    void onClickSetting(engine::Ref* sender);
    void onClickHelp(engine::Ref* sender);
    void onClickBag(engine::Ref* sender);
    void onClickFreeGem(engine::Ref* sender);
    void onClickRotary(engine::Ref* sender);
    void onClickFreegetEnergy(engine::Ref* sender);
    // Operations no widget binds and no code calls, kept for the layouts that may bind them:
    // the VIP pack (gift slot 5), the map centred on level 1 or on the last level, the
    // channel's activity page, the coin label set to a number; the storage alert and the
    // login check do nothing.
    void showVipGiftLayer(float dt);
    void onClickMoveToBottom(engine::Ref* sender);
    void onClickMoveToTop(engine::Ref* sender);
    void onClickActivity(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void freshCoins(int coins);
    void showStorageAlert(float) {}
    void checkQQIsLogin(float) {}
    // The daily sign-in that opens by itself once a local day (the top bar's last step).
    void openDailySignIn();

    // The level the map centres on when it enters, the automatic pre-level popup.
    int _desireLever = 0;
    bool _autoShowLeverPlay = false;

    // For tests and tools.
    engine::Node* getMapContainer() const { return _mapContainer; }
    float getMapHeight() const { return _mapHeight; }
    int getPressedLevel() const { return _pressedLevel; }
    float getLastDragStep() const { return _lastDragStep; }
    int getBackgroundCount() const { return _backgroundCount; }
    engine::Node* getTopBarRoot() const { return _topBarRoot; }
    bool isMovingToNewLevel() const { return _movingToNewLevel; }

private:
    // The map's lowest y at rest: -(map height - window height).
    float minMapY() const;
    float clampMapY(float y) const;
    void buildBackgrounds(int levelCount);
    void buildLevelButtons(int levelCount);
    void buildChests();
    void addChest(const class T_LevelChest_DATA& chest, engine::Node* layer);
    // The level button under `point` (container space), or 0.
    int levelButtonAt(const engine::Vec2& point) const;
    engine::Node* levelButton(int level) const;
    void restorePressed();
    void moveBackIntoRange();
    void onTouchesCancelledAll();
    // Replaces the running scene with a new start screen.
    void backToHome();

    // Top-bar helpers.
    void refreshEnergy(bool fromMessage);
    void bindButton(const char* name, void (LeversMain::*handler)(engine::Ref*), bool touchKind);
    void placeColumn(const std::map<int, engine::ui::Widget*>& column, float startY, bool withNoviceGap);

    engine::Node* _mapContainer = nullptr;
    engine::Vec2 _lastTouch{-1, -1};
    float _mapHeight = 0;
    float _lastDragStep = 0;
    int _pressedLevel = 0;
    int _createLevel = -1;
    bool _createFlag1 = false;
    bool _createFlag2 = false;
    std::string _showEnterToast;
    bool _movingToNewLevel = false;
    bool _videoReadySeen = false;
    int _backgroundCount = 0;
    LifeToken _life;

    // The top bar's widgets (filled by onFinishLoad).
    engine::Node* _topBarRoot = nullptr;
    engine::ui::Widget* _energyButton = nullptr;
    engine::Node* _energyCount = nullptr;
    engine::Node* _energyTimer = nullptr;
    engine::ui::Widget* _coinButton = nullptr;
    engine::Node* _coinLabel = nullptr;
    engine::Node* _catCoinLabel = nullptr;
    engine::ui::Widget* _vipButton = nullptr;
    engine::ui::Widget* _activityButton = nullptr;
    engine::ui::Widget* _taskNoviceButton = nullptr;
    engine::ui::Widget* _leversCopyButton = nullptr;
    engine::ui::Widget* _starRewardButton = nullptr;
    engine::ui::Widget* _rotaryButton = nullptr;
    engine::ui::Widget* _rightSecondButton = nullptr;
    engine::ui::Widget* _freeGemButton = nullptr;
    engine::ui::Widget* _freeEnergyButton = nullptr;
    engine::Node* _fullEnergyPanel = nullptr;
    engine::Node* _fullEnergyTimer = nullptr;
    engine::Node* _taskGiftPanel = nullptr;
    engine::Node* _taskGiftTimer = nullptr;
    engine::ui::Widget* _foldOut = nullptr;
    MenuItemAD* _promotionButton = nullptr;
    std::map<int, engine::ui::Widget*> _leftColumn;
    std::map<int, engine::ui::Widget*> _rightColumn;
};
