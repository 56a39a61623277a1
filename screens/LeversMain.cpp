// The level map: its picture, its buttons and chests, scrolling, taps, and what happens
// when the map enters the stage. The top bar is in LeversMainTopBar.cpp.
#include "screens/LeversMain.h"

#include "core/Log.h"
#include "core/android/Toast.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/ConfigManage.h"
#include "foundation/LevelHelper.h"
#include "foundation/MapsLoader.h"
#include "foundation/Services.h"
#include "foundation/SoundPlayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/NotificationCenter.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteBatchNode.h"
#include "platform/engine/ui/Button.h"
#include "screens/LeverPlayLayer.h"
#include "screens/LockedLayer.h"
#include "screens/MapTutorial.h"
#include "screens/ScreenKit.h"
#include "screens/UIRewardLayer.h"
#include "screens/UserObjects.h"
#include "services/game/EventDataU.h"
#include "services/game/OffersHeler.h"
#include "services/tj/DataTJManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using engine::Vec2;

// These stretch the background pictures. getContentSize ignores scale, so buildBackgrounds has to
// multiply by kScaleY again wherever a piece's drawn height counts.
constexpr float kScaleX = 1.4285f;
constexpr float kScaleY = 1.43f;
// The tag lets runFloatAction stop a running float without touching the node's other actions. The
// walk in _moveToNewLevel relies on this, as its own sequence restarts the float halfway through.
constexpr int kFloatActionTag = 0xF10A;
const char kChestLayerName[] = "chestNode";
// init schedules the check under this key and onExit cancels it by the same key.
const char kCheckVideoKey[] = "checkVideoAd";

engine::Size window() {
    return engine::Director::getInstance()->getWinSize();
}

Vec2 levelPosition(int level) {
    return LevelHelper::getInstance()->getPositionByLevel(level);
}

// Decorations: skeletons (resource under "armatureSpin/", track) and armatures (file name,
// animation), each at its place on the map.
struct SkeletonDecoration {
    const char* resource;
    int track;
    float x, y;
};
// Rows that share a place are layers of one decoration: map_yuansu_13 and its _bw part both stand
// at (110, 5520), on tracks 103 and 102. Places are in map container coordinates, so they scroll
// with the map.
const SkeletonDecoration kSkeletons[] = {
    {"map_yuansu_18_Export/map_yuansu_18", 103, 260, 9078},
    {"map_yuansu_17_Export/map_yuansu_17", 103, 80, 9768},
    {"map_yuansu_15_Export/map_yuansu_15", 103, 80, 12706},
    {"map_yuansu_16_Export/map_yuansu_16", 103, 110, 11204},
    {"map_yuansu_14_Export/map_yuansu_14", 103, 200, 10734},
    {"map_yuansu_13_Export/map_yuansu_13", 103, 110, 5520},
    {"map_yuansu_13_Export/map_yuansu_13_bw", 102, 110, 5520},
    {"map_yuansu_12_Export/map_yuansu_12", 101, 440, 7700},
    {"map_yuansu_11_Export/map_yuansu_11", 100, 538, 8750},
    {"map_yuansu_11_Export/bowen", 99, 538, 8750},
    {"map_yuansu_10_Export/map_yuansu_10", 121, 130, 3510},
    {"map_yuansu_10_Export/map_yuansu_10_bowen", 122, 130, 3510},
};
struct ArmatureDecoration {
    const char* armature;
    const char* animation;
    float x, y;
};
// One armature can appear in several rows with different animations, and each row becomes its own
// node. An armature named here needs its file loaded in init before addSmallEml runs.
const ArmatureDecoration kArmatures[] = {
    {"map_yuansu_1", "a_tuzi", 280, 300},      {"map_yuansu_1", "lantuzi", 580, 640},
    {"map_yuansu_2", "huangniao", 400, 1656},  {"map_yuansu_2", "zhuzhu", 80, 2076},
    {"map_yuansu_3", "qingwama", 140, 2432},   {"map_yuansu_3", "e_mao", 370, 3262},
    {"map_yuansu_3", "c_mao", 120, 3042},      {"map_yuansu_4", "a_mao", 300, 3568},
    {"map_yuansu_4", "senlin_qie", 560, 4398}, {"map_yuansu_4", "wugui", 590, 3938},
    {"map_yuansu_5", "qingwaba", 340, 5464},   {"map_yuansu_6", "liyu", 300, 5720},
    {"map_yuansu_6", "water1", 220, 5660},
};

} // namespace

LeversMain::LeversMain() {
    // The map aims at the newest unlocked level unless setDesireLever changes that before onEnter
    // reads it.
    _desireLever = static_cast<int>(CUserInfo::sharedUserInfo()->unlocks);
}

LeversMain* LeversMain::create(int level, bool flag1, bool flag2) {
    auto* map = new LeversMain();
    // A failed init deletes the map directly, as it is not yet in the autorelease pool. On success
    // the caller gets an autoreleased map and must add or retain it to keep it.
    if (!map->init(level, flag1, flag2)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

LeversMain::~LeversMain() {
    // The observers added in init are removed here, otherwise the center would go on calling a
    // destroyed map. The level motion is reset as well, so it does not carry over to a later map.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, "MSG_CHANGE_COIN");
    center->removeObserver(this, "MSG_CHANGE_ENERGY");
    center->removeObserver(this, "MSG_CHANGE_CATCOIN");
    CUserInfo::sharedUserInfo()->setLevelMotion(LEVEL_MOTION_NONE);
}

bool LeversMain::init(int level, bool flag1, bool flag2) {
    if (!Layer::init()) return false;
    _createLevel = level;
    _createFlag1 = flag1;
    _createFlag2 = flag2;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &LeversMain::coinChange, "MSG_CHANGE_COIN");
    center->addObserver(this, &LeversMain::energyChange, "MSG_CHANGE_ENERGY");
    center->addObserver(this, &LeversMain::catCoinChange, "MSG_CHANGE_CATCOIN");
    // The armature files must be loaded before addSmallEml creates nodes from them.
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "map_yuansu_" + std::to_string(i);
        ScreenKit::addArmatureFile("armature/" + name + "/" + name + ".ExportJson");
    }
    const int levelCount = MapsLoader::sharedLoader()->mapCount();

    // The whole map scrolls by moving this container. Its y is 0 at the bottom of the map and
    // becomes more negative further up.
    _mapContainer = engine::Sprite::create();
    _mapContainer->setPosition(0, 0);
    addChild(_mapContainer, -1);

    // The backgrounds come first because they set _mapHeight, which the scroll limits and
    // setcurrentPos need. The decorations added later share z -1 with them and are drawn on top by
    // order of adding.
    buildBackgrounds(levelCount);
    buildLevelButtons(levelCount);
    buildChests();
    addSmallEml();
    addYun();

    schedule([this](float dt) { checkVideoAd(dt); }, 2.0f, kCheckVideoKey);
    setTouchMode(TouchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
    return true;
}

// Bottom, then a numbered picture per window height up to the last level, a bottom piece
// after every twelfth, then the top; their heights make the map's height.
void LeversMain::buildBackgrounds(int levelCount) {
    const engine::Size win = window();
    // This is the running height, the lower edge of the next picture to be placed.
    float h = 0;
    auto place = [this](engine::Sprite* sprite, float x, float y) {
        sprite->setScale(kScaleX, kScaleY);
        sprite->setPosition(x, y);
        _mapContainer->addChild(sprite, -1);
        ++_backgroundCount;
    };
    engine::Sprite* bottom = engine::Sprite::create("GUI/lever/choose_bg_bottom.png");
    // The height stays 0 when the picture is missing, so the pieces between the groups of twelve
    // then take up no room.
    const float b = bottom ? bottom->getContentSize().height : 0;
    // The centre is placed so that the scaled piece's top edge ends at y 4, just inside the map.
    // With b = 100 the centre is at 4 - 71.5 = -67.5.
    if (bottom) place(bottom, win.width / 2, 4 - b * kScaleY / 2);

    // With a window height of 1136 and the last level at y 6000, 6000 / 1136 + 1 is 6.28, so n is
    // 6 and the loop draws seven pictures. The max keeps the lookup at level 1 when there are no
    // maps.
    const int n = static_cast<int>(levelPosition(std::max(levelCount, 1)).y / win.height + 1);
    for (int i = 0; i <= n; ++i) {
        // The picture numbers run from 1 to 12 and then start again.
        if (engine::Sprite* picture = engine::Sprite::create("GUI/lever/choose_bg" + std::to_string(i % 12 + 1) + ".png"))
            place(picture, win.width / 2, h + win.height / 2);
        // The last picture adds nothing, so h stays at its lower edge and the top piece is laid
        // over it. In the example above h ends at 6 * 1136 = 6816.
        if (i < n) h += win.height;
        if ((i + 1) % 12 == 0) {
            if (engine::Sprite* piece = engine::Sprite::create("GUI/lever/choose_bg_bottom.png"))
                place(piece, win.width / 2, h + b * kScaleY / 2);
            // The next group of pictures has to start above the piece just placed, so its drawn
            // height is added too. If it were left out, the next picture would cover the piece.
            h += b * kScaleY;
        }
    }
    const std::string top = "GUI/lever/choose_bg_top_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".png";
    if (engine::Sprite* picture = engine::Sprite::create(top)) {
        // The top picture keeps its own size and is aligned to the left edge, so it does not go
        // through place and has to be counted by hand.
        picture->setPosition(picture->getContentSize().width / 2, h + 100);
        _mapContainer->addChild(picture, -1);
        ++_backgroundCount;
    }
    // The map ends 170 above the lower edge of the last picture, so 6816 gives a height of 6986.
    h += 170;
    _mapHeight = h;
}

void LeversMain::buildLevelButtons(int levelCount) {
    // The frames have to be in the cache before any button or star below is created by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/lever/chooselayer_ele.plist",
                                                                     "GUI/lever/chooselayer_ele.png");
    // A batch node draws children from its own texture, so buttons and stars go on the sheet while
    // the number labels go on the map container. If it cannot be made, a plain node takes its
    // place and the tag lookups work the same.
    engine::Node* sheet = engine::SpriteBatchNode::create("GUI/lever/chooselayer_ele.png", 29);
    if (!sheet) sheet = engine::Node::create();
    sheet->setPosition(0, 0);
    _mapContainer->addChild(sheet, 1, kButtonSheetTag);
    engine::Node* bubbles = engine::Node::create();
    bubbles->setPosition(0, 0);
    _mapContainer->addChild(bubbles, 3, kBubbleLayerTag);

    const unsigned unlocked = CUserInfo::sharedUserInfo()->unlocks;
    const std::vector<int> bosses = MapsLoader::sharedLoader()->allBossMapIndexes();
    size_t nextBoss = 0;
    ConfigManage* config = ConfigManage::getInstance();
    for (int level = 1; level <= levelCount; ++level) {
        // Boss entries are map indexes counted from 0, so an entry of 9 marks level 10. The list
        // is walked in step with the levels and must be in ascending order, or an entry out of
        // place would hold back those after it.
        const bool boss = nextBoss < bosses.size() && bosses[nextBoss] == level - 1;
        if (boss) ++nextBoss;
        const LeverItemInfo* record = CLeversInfo::getItemByLever(static_cast<unsigned>(level));
        // A level without a progress record is drawn closed.
        const bool open = record && unlocked >= static_cast<unsigned>(record->lever);
        const char* frame = open ? (boss ? "choose_button_boss.png" : "choose_button.png")
                                 : (boss ? "choose_button_un_boss.png" : "choose_button_un.png");
        engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(frame);
        if (!button) button = engine::Sprite::create();
        // The user object marks a button that takes a press with feedback.
        if (open) button->setUserObject(TextObject::create(boss ? "1" : "0"));
        const Vec2 at = levelPosition(level);
        button->setPosition(at);
        // The tag is the level number, by which levelButton and levelButtonAt find the button.
        // Tags must run from 1 without a gap, because levelButtonAt stops at the first one
        // missing.
        sheet->addChild(button, 0, level);

        if (record && record->star >= 1 && record->star <= 3) {
            if (engine::Sprite* stars =
                    engine::Sprite::createWithSpriteFrameName("level_star_" + std::to_string(record->star) + ".png")) {
                stars->setPosition(at + Vec2(0, 45));
                sheet->addChild(stars, 2);
            }
        }
        if (engine::Label* number = engine::Label::createWithBMFont("GUI/fonts/fontLevelNum.fnt", std::to_string(level))) {
            number->setPosition(at + Vec2(0, -24));
            number->setScale(0.6f);
            _mapContainer->addChild(number, 2);
        }

        // A bubble announces what a level still ahead unlocks.
        if (!record || unlocked >= static_cast<unsigned>(record->lever)) continue;
        _UnlockInfo* unlock = config->getLeverUnlock()->getInfoByLever(record->lever);
        if (!unlock) continue;
        float iconScale = 1;
        std::string iconPath;
        if (unlock->getKind() == "unlock")
            iconPath = config->getUnlockResIcon(E_LeverUnlock(unlock->getTypeId()));
        else if (unlock->getKind() == "reward")
            iconPath = config->getRewardResIcon(unlock->getTypeId(), iconScale);
        engine::Sprite* icon = iconPath.empty() ? nullptr : engine::Sprite::create(iconPath);
        // The bubble is made only when its icon exists, so no empty bubble appears.
        engine::Sprite* bubble = icon ? engine::Sprite::create("ui/gk/GK_mfzs_ti.png") : nullptr;
        if (!bubble) continue;
        bubble->setPosition(at + Vec2(20, 70));
        bubble->setScale(1.2f);
        icon->setPosition(30, 42);
        icon->setScale(iconScale);
        bubble->addChild(icon, 1, "icon");
        // The level as tag lets a tap look up the unlock text and lets leverUnlock remove the
        // bubble once the level is reached.
        bubbles->addChild(bubble, 0, level);
        // lrand48 returns a value from 0 up to 2^31 - 1, so the delay lies between 0 and half a
        // second; 1073741824 gives 0.25. The different delays keep the bubbles from bobbing in
        // step.
        const float delay = static_cast<float>(lrand48()) / 2147483648.0f * 0.5f;
        bubble->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                   engine::CallFunc::create([this, bubble] { runFloatAction(bubble); }),
                                                   nullptr));
    }
}

void LeversMain::buildChests() {
    engine::Node* layer = engine::Node::create();
    layer->setPosition(0, 0);
    _mapContainer->addChild(layer, 1, kChestLayerName);
    ConfigLevelChests* chests = ConfigManage::getInstance()->getLevelChests();
    const int unlocked = static_cast<int>(CUserInfo::sharedUserInfo()->unlocks);
    for (const auto& entry : chests->getChests()) {
        const T_LevelChest_DATA& chest = entry.second;
        // Untimed chests show while they are not taken and lie below the newest unlocked level.
        // With level 10 unlocked, the chest of level 9 shows and that of level 10 does not.
        if (chest.getTimed() == 0 && !chest.getTaken() && chest.getLevel() < unlocked) addChest(chest, layer);
    }
    // The chest picked by the refresh is added separately if it is active. The tag looked for is
    // the one addChest gives the box animation, so a box already on the layer is not doubled.
    T_LevelChest_DATA* current = chests->getChestsRefreshByLevel(unlocked);
    if (current && chests->isChestActive(current->getLevel()) && !layer->getChildByTag(current->getLevel()))
        addChest(*current, layer);
}

void LeversMain::addChest(const T_LevelChest_DATA& chest, engine::Node* layer) {
    const int id = chest.getLevel();
    auto* button = engine::ui::Button::create("ui/an/AN_null.png");
    // The chest's level serves as its id. It travels in the user object to onClickChest, and as
    // the tag on the box animation below.
    button->setUserObject(IntObject::create(id));
    button->setPosition(chest.getPosition());
    button->setVisible(true);
    const engine::Size size = button->getContentSize();
    // The scale brings the tap area to 100 by 86 whatever the picture's size, so a 50 by 43
    // picture is scaled by 2. The size check avoids dividing by zero when the picture is empty.
    if (size.width > 0 && size.height > 0) button->setScale(100 / size.width, 86 / size.height);
    button->addClickEventListener([this](engine::Ref* sender) { onClickChest(sender); });
    layer->addChild(button, 1);
    if (auto* box = ScreenKit::skeleton("armatureSpin/Box_Export/lixiang", 0, "daiji", true)) {
        box->setPosition(chest.getPosition() + Vec2(5, -15));
        layer->addChild(box, 2, id);
    }
}

void LeversMain::addSmallEml() {
    for (const SkeletonDecoration& d : kSkeletons) {
        // A decoration that cannot be loaded is left out, and the rest are still placed.
        if (auto* node = ScreenKit::skeleton(std::string("armatureSpin/") + d.resource, d.track, "loop", true)) {
            node->setPosition(d.x, d.y);
            _mapContainer->addChild(node, -1);
        }
    }
    for (const ArmatureDecoration& d : kArmatures) {
        if (auto* node = ScreenKit::armature(d.armature, d.animation)) {
            node->setPosition(d.x, d.y);
            if (std::string(d.animation) == "water1") node->setScale(0.7f);
            _mapContainer->addChild(node, -1);
        }
    }
}

// Five clouds drift right, jump back to x -150 and drift again, forever.
void LeversMain::addYun() {
    const float ys[] = {3000, 4500, 6500, 8500, 10000};
    const float periods[] = {4, 6, 5, 7, 4};
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* cloud = engine::Sprite::create("GUI/lever/lever_yun.png");
        if (!cloud) continue;
        cloud->setPosition(-150, ys[i]);
        _mapContainer->addChild(cloud, 5678);
        // The first drift goes from -150 to 550, then the cloud jumps back and drifts to 550
        // again. As the next round begins there, it goes on to 1250 before the jump, so from then
        // on each crossing covers 1400 in two periods.
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(periods[i], Vec2(700, 0)), engine::CallFunc::create([this, cloud] { retPos(cloud); }),
            engine::MoveBy::create(periods[i], Vec2(700, 0)), nullptr)));
    }
}

void LeversMain::runFloatAction(engine::Node* node) {
    if (!node) return;
    node->stopActionByTag(kFloatActionTag); // one float at a time
    // The two moves cancel out, so the node floats around the place where it stood at the start.
    // Callers that move a node should set its position before calling this.
    auto* up = engine::MoveBy::create(0.5f, Vec2(0, 10));
    engine::Action* floating = engine::RepeatForever::create(engine::Sequence::create(up, up->reverse(), nullptr));
    floating->setTag(kFloatActionTag);
    node->runAction(floating);
}

void LeversMain::retPos(engine::Node* node) {
    node->setPosition(-150, node->getPositionY());
}

void LeversMain::setDesireLever(unsigned int level) {
    const unsigned count = static_cast<unsigned>(MapsLoader::sharedLoader()->mapCount());
    // The level is capped at the number of maps, so asking for 205 with 200 maps gives 200.
    _desireLever = static_cast<int>(std::min(level, count));
}

float LeversMain::minMapY() const {
    // At this y the top of the map meets the top of the window. A height of 6986 in a window of
    // 1136 gives -5850.
    return -(_mapHeight - window().height);
}

float LeversMain::clampMapY(float y) const {
    return std::max(minMapY(), std::min(0.0f, y));
}

void LeversMain::setcurrentPos(int level, bool onUnlocked) {
    // A level low on the map leaves it at its bottom. In the middle, the point 30 below the level
    // is brought to window height 400: a level at y 1430 gives y0 = 1400 and a map y of -1000, so
    // its button shows at 430.
    const float y0 = levelPosition(level).y - 30;
    float y;
    if (y0 < 400)
        y = 0;
    else if (y0 > _mapHeight - 600)
        y = -(_mapHeight - 1136);
    else
        y = 400 - y0;
    _mapContainer->setPositionY(y);

    // The marker is made on the first call and found by its tag afterwards, so there is one marker
    // however often the position changes.
    auto* marker = dynamic_cast<engine::Sprite*>(_mapContainer->getChildByTag(kMarkerTag));
    if (!marker) {
        marker = engine::Sprite::create("GUI/lever/chooselayer_photo.png");
        if (!marker) marker = engine::Sprite::create();
        _mapContainer->addChild(marker, 3, kMarkerTag);
    }
    // The scroll position and the marked level can differ: with onUnlocked the map shows the given
    // level while marker and glow stand on the newest unlocked one.
    const int marked = onUnlocked ? static_cast<int>(CUserInfo::sharedUserInfo()->unlocks) : level;
    marker->setPosition(levelPosition(marked) + Vec2(0, 60));

    // The old glow is removed before a new one is made, so two never show at once.
    _mapContainer->removeChildByTag(kGlowTag);
    if (auto* glow = ScreenKit::skeleton("armatureSpin/guanka/guangka", 0, "loop", true)) {
        glow->setAnchorPoint(Vec2(0.5f, 0.5f));
        glow->setPosition(levelPosition(marked));
        _mapContainer->addChild(glow, 0, kGlowTag);
    }
    runFloatAction(marker);
}

engine::Node* LeversMain::levelButton(int level) const {
    // Level 0 means no button is pressed and gives null, so callers can pass _pressedLevel without
    // checking it first.
    engine::Node* sheet = _mapContainer->getChildByTag(kButtonSheetTag);
    return sheet && level > 0 ? sheet->getChildByTag(level) : nullptr;
}

int LeversMain::levelButtonAt(const Vec2& point) const {
    engine::Node* sheet = _mapContainer->getChildByTag(kButtonSheetTag);
    if (!sheet) return 0;
    // The child count includes the star pictures, so it is just an upper bound. With 200 buttons
    // and 150 stars the loop may run to 350 but breaks at 201, the first tag without a button.
    const int count = static_cast<int>(sheet->getChildrenCount());
    for (int i = 1; i <= count; ++i) {
        engine::Node* button = sheet->getChildByTag(i);
        if (!button) break;
        // The sheet sits at (0, 0) in the map container without a scale, so a point in container
        // coordinates can be compared with the button boxes directly.
        if (button->getBoundingBox().containsPoint(point)) return i;
    }
    return 0;
}

void LeversMain::restorePressed() {
    // This finds the button through _pressedLevel, so call it before that field is cleared.
    if (engine::Node* button = levelButton(_pressedLevel))
        if (button->getUserObject()) button->setOpacity(255);
}

void LeversMain::moveBackIntoRange() {
    // The map slides back to the nearer end in 0.2 seconds. At y -6000 with a lower limit of -5850
    // it moves by +150.
    const float y = _mapContainer->getPositionY();
    if (y > 0)
        _mapContainer->runAction(engine::MoveBy::create(0.2f, Vec2(0, -y)));
    else if (y < minMapY())
        _mapContainer->runAction(engine::MoveBy::create(0.2f, Vec2(0, minMapY() - y)));
}

void LeversMain::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // The value (-1, -1) means there is no earlier touch point yet, and onTouchesMoved then starts
    // measuring from its first event.
    _lastTouch = Vec2(-1, -1);
    // A touch stops a map that is still gliding. It may be stopped beyond an end, so it is brought
    // into range before the touch point is converted; the other order would test the buttons
    // against the wrong place.
    _mapContainer->stopAllActions();
    _mapContainer->setPositionY(clampMapY(_mapContainer->getPositionY()));
    _lastDragStep = 0;
    _pressedLevel = 0;

    const Vec2 point = _mapContainer->convertToNodeSpace(touches[0]->getLocation());
    _pressedLevel = levelButtonAt(point);
    if (engine::Node* button = levelButton(_pressedLevel))
        if (button->getUserObject()) button->setOpacity(155);

    // A tap on a bubble tells what its level unlocks.
    if (engine::Node* bubbles = _mapContainer->getChildByTag(kBubbleLayerTag)) {
        for (engine::Node* bubble : bubbles->getChildren()) {
            if (!bubble->getBoundingBox().containsPoint(point)) continue;
            if (_UnlockInfo* unlock = ConfigManage::getInstance()->getLeverUnlock()->getInfoByLever(bubble->getTag()))
                Services::get().callShowToast(unlock->getTip(), 1);
            // Just the first bubble hit is answered, so overlapping bubbles give one toast.
            break;
        }
    }
}

void LeversMain::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || MapTutorial::isDoing()) return;
    const Vec2 p = touches[0]->getLocation();
    const Vec2 q = _mapContainer->convertToNodeSpace(p);
    // The first move event measures 0, so the map does not jump to the finger.
    if (_lastTouch == Vec2(-1, -1)) _lastTouch = p;
    const float d = p.y - _lastTouch.y;
    const float y = _mapContainer->getPositionY();

    if (_pressedLevel) {
        engine::Node* button = levelButton(_pressedLevel);
        // While the finger stays on the button and within 10 units, the press holds and _lastTouch
        // is not updated, so d is the whole distance since the first move. After a first move at y
        // 500, 508 keeps the press and 511 drops it; the next event then scrolls the map by the
        // full distance.
        if (button && button->getBoundingBox().containsPoint(q) && std::fabs(d) <= 10) return;
        restorePressed();
        _pressedLevel = 0;
        return;
    }
    _lastDragStep = d;
    // Beyond either end the map follows the finger only a little.
    if (y + d > 0) {
        // A drag of 22 past the bottom end moves the map by 2. The stored step is set to 0 so that
        // letting go leads to the slide back and not to a glide.
        _mapContainer->setPositionY(y + d / 11);
        _lastDragStep = 0;
    } else if (y + d < minMapY()) {
        _mapContainer->setPositionY(y + d / 13);
        _lastDragStep = 0;
    } else {
        _mapContainer->setPositionY(y + d);
    }
    _lastTouch = p;
}

void LeversMain::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {
    if (!_pressedLevel) {
        // With no level pressed, a map beyond an end slides back. Otherwise it glides on if the
        // last step was more than 4, so a slow release leaves it where it is.
        const float y = _mapContainer->getPositionY();
        if (y > 0 || y < minMapY())
            moveBackIntoRange();
        else if (std::fabs(_lastDragStep) > 4)
            moveBg(_lastDragStep);
    } else if (engine::Node* button = levelButton(_pressedLevel)) {
        restorePressed();
        auto* grow = engine::ScaleBy::create(0.1f, 1.15f);
        // The level is copied because _pressedLevel is cleared below, well before the callback
        // runs after the 0.2 second bounce.
        const int level = _pressedLevel;
        button->runAction(engine::Sequence::create(grow, grow->reverse(), engine::CallFunc::create([this, level] {
                                                       onEnterGame(IntObject::create(level));
                                                   }),
                                                   nullptr));
    }
    _pressedLevel = 0;
    _lastDragStep = 0;
    _lastTouch = Vec2(-1, -1);
}

void LeversMain::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    onTouchCancelled(touches, event);
}

void LeversMain::onTouchCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    _lastDragStep = 0;
    // A cancelled touch opens no level and starts no glide. The button is restored before
    // _pressedLevel is cleared, as the lookup needs it.
    restorePressed();
    moveBackIntoRange();
    _pressedLevel = 0;
}

void LeversMain::moveBg(float speed) {
    _mapContainer->stopAllActions();
    const float y = clampMapY(_mapContainer->getPositionY());
    _mapContainer->setPositionY(y);
    // The glide covers 30 times the last step in |speed| / 50 seconds. From y -1000 a step of 20
    // moves 600 in 0.4 seconds; a step of 40 would move 1200 but is cut to 1000, so the map stops
    // exactly at its end.
    float distance = 30 * speed;
    if (y + distance > 0)
        distance = -y;
    else if (y + distance < minMapY())
        distance = minMapY() - y;
    _mapContainer->runAction(engine::EaseOut::create(engine::MoveBy::create(std::fabs(speed) / 50, Vec2(0, distance)), 2));
}

void LeversMain::onEnterGame(engine::Ref* levelObject) {
    if (MapTutorial::isDoing()) MapTutorial::finishShown();
    const int level = IntObject::valueOf(levelObject, 0);
    const LeverItemInfo* record = CLeversInfo::getItemByLever(static_cast<unsigned>(level));
    if (!record) {
        // The level list is shorter than the maps: nothing to open.
        kelvo::log2("Screens", "level %d has no progress record", level);
        return;
    }
    if (CUserInfo::sharedUserInfo()->unlocks < static_cast<unsigned>(record->lever)) {
        // The tag check keeps repeated presses from stacking locked popups; the level popup below
        // is guarded the same way.
        if (!getChildByTag(kLockedPopupTag))
            if (LockedLayer* locked = LockedLayer::create()) addChild(locked, 2, kLockedPopupTag);
        return;
    }
    if (getChildByTag(kLevelPopupTag)) return;
    if (LeverPlayLayer* popup = LeverPlayLayer::create(record->lever, false)) {
        addChild(popup, 1, kLevelPopupTag);
        EventDataU::onEvent("tap_map", "map" + std::to_string(record->lever));
    }
}

void LeversMain::openLeverPlayLayer(int level) {
    if (level <= 0) return;
    setcurrentPos(level, true);
    // The popup is capped at the last map, so with 200 maps a request for 201 opens level 200.
    // There is no check here for a popup already open; addLeverPlayLayer makes it before calling.
    level = std::min(level, MapsLoader::sharedLoader()->mapCount());
    if (LeverPlayLayer* popup = LeverPlayLayer::create(level, false)) addChild(popup, 1, kLevelPopupTag);
}

void LeversMain::onClickChest(engine::Ref* sender) {
    if (MapTutorial::isDoing()) MapTutorial::finishShown();
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int id = IntObject::valueOf(button ? button->getUserObject() : nullptr, -1);
    engine::Node* layer = _mapContainer->getChildByName(kChestLayerName);
    ConfigLevelChests* chests = ConfigManage::getInstance()->getLevelChests();
    T_LevelChest_DATA* chest = chests->getChestDataByID(id);
    if (!layer || !chest) return;
    auto* box = dynamic_cast<engine::skeleton::SkeletonAnimation*>(layer->getChildByTag(id));
    // Hiding the button keeps the chest from being tapped again while its box is opening.
    button->setVisible(false);
    // Item and count are copied now because the callback runs after the opening animation and
    // should not depend on the chest record.
    const int item = chest->getNumber1();
    const int count = chest->getNumber2();
    auto open = [this, id, item, count] {
        // The reward is claimed when this runs, not at the tap, and without a successful claim no
        // popup and no event follow.
        if (!ConfigManage::getInstance()->getLevelChests()->getReward(id)) return;
        if (UIRewardLayer* reward = UIRewardLayer::create(E_ITEM_ID(item), count, true)) addChild(reward, 522);
        EventDataU::onEvent("tap_map", "get_chests_" + std::to_string(item));
    };
    if (!box) { // without its animation the chest opens at once
        open();
        return;
    }
    // The handle expires when onExit ends _life. The callback holds a plain pointer to the map, so
    // it has to check the handle before opening anything.
    std::weak_ptr<int> alive = _life.handle();
    // The idle animation is cleared before the opening one starts on track 101. When that ends,
    // the listener plays the closing part on track 102 and gives the reward, and the end of track
    // 102 removes the box.
    box->clearTracks();
    box->setAnimation(101, "dakai", false);
    box->setEndListener([alive, box, open](engine::skeleton::TrackEntry* entry) {
        if (entry->getTrackIndex() == 101) {
            box->setAnimation(102, "end", false);
            if (!alive.expired()) open();
        } else if (entry->getTrackIndex() == 102) {
            box->setEndListener(nullptr);
            box->removeFromParent();
        }
    });
}

void LeversMain::onEnter() {
    MainLayer::onEnter();
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    kelvo::tj::DataTJManager::startLevel("ui_map");
    // The text is cleared after it is shown, so entering the stage again does not repeat it.
    if (!_showEnterToast.empty()) {
        kelvo::Toast::makeText(_showEnterToast);
        _showEnterToast.clear();
    }
    SoundPlayer::getInstance()->playMusic("sounds/bg_level.mp3", true);
    setcurrentPos(_desireLever, true);
    onFinishLoad(0);

    CUserInfo* user = CUserInfo::sharedUserInfo();
    _movingToNewLevel = user->getLevelMotion() == LEVEL_MOTION_NEXT && user->getIsUnlockNewLever();
    // For the walk, map and marker are first put on the level just won. With _desireLever 12 both
    // stand at 11, and _moveToNewLevel then takes the marker to the newest unlocked level.
    if (_movingToNewLevel) setcurrentPos(_desireLever - 1, false);

    // A map tutorial step waits when it has data, is not finished and is due: a complete
    // group reads as not finished too, and its step would never show.
    auto waiting = [](int step) {
        return MapTutorial::hasStep(step) && !MapTutorial::isFinished(step) && MapTutorial::isDue(step);
    };
    int pending = 0;
    // Step 1001 comes before 4001 when both are waiting, and one is shown per entry.
    if (waiting(1001))
        pending = 1001;
    else if (waiting(4001))
        pending = 4001;
    if (pending) {
        // With the unlock flag and the automatic popup both off, addLeverPlayLayer opens nothing
        // over the tutorial. The map goes to level 1 with the marker on it.
        user->setIsUnlockNewLever(false);
        setcurrentPos(1, false);
        _autoShowLeverPlay = false;
        // The step is shown from the scheduler, after onEnter has returned. The callback captures
        // the step number and not the map.
        scheduleOnce([pending](float) { MapTutorial::show(pending, nullptr); }, 0.01f, "mapTutorial");
    }

    showLeverPlay();
}

void LeversMain::showLeverPlay() {
    if (_movingToNewLevel)
        _moveToNewLevel();
    else
        addLeverPlayLayer();
}

void LeversMain::onExit() {
    unschedule(kCheckVideoKey);
    _life.end(); // the closing popups' callbacks do nothing on a map that is leaving
    MainLayer::onExit();
    kelvo::tj::DataTJManager::finishLevel("ui_map", "");
    // Clearing the flag here keeps a later entry from repeating the walk or the unlock popup.
    CUserInfo::sharedUserInfo()->setIsUnlockNewLever(false);
}

// While a level loads over the map (its energy is paid), the back key waits.
void LeversMain::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK || getChildByTag(kLoadingTag)) return;
    onClickBack(nullptr);
}

// The marker walks from the level just won to the new one, then the unlock or the popup.
void LeversMain::_moveToNewLevel() {
    const int unlocked = static_cast<int>(CUserInfo::sharedUserInfo()->unlocks);
    // With just level 1 unlocked there is no earlier level to walk from.
    if (unlocked <= 1) return;
    engine::Node* marker = _mapContainer->getChildByTag(kMarkerTag);
    if (!marker) return;
    // The float has to stop first, or its up and down moves would be mixed into the walk.
    marker->stopAllActions();
    // After the 1 second walk setcurrentPos scrolls to the level won while the marker stays on the
    // new one. It stops just the tagged float on the marker, so this sequence goes on: 0.2 seconds
    // later comes the unlock or the level popup.
    marker->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, levelPosition(unlocked) + Vec2(0, 60)),
        engine::CallFunc::create([this, unlocked] { setcurrentPos(unlocked - 1, true); }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { addLeverPlayLayer(); }),
        engine::CallFunc::create([this, marker] { runFloatAction(marker); }), nullptr));
}

void LeversMain::addLeverPlayLayer() {
    CUserInfo* user = CUserInfo::sharedUserInfo();
    const int unlocked = static_cast<int>(user->unlocks);
    // The unlock popup goes first and this method returns. Closing that popup calls it again, and
    // as the flag is cleared by then, the second call goes on to the level popup. Without an
    // unlock record for the level, the first call does so directly.
    if (user->getIsUnlockNewLever()) {
        if (_UnlockInfo* unlock = ConfigManage::getInstance()->getLeverUnlock()->getInfoByLever(unlocked)) {
            leverUnlock(unlock);
            user->setIsUnlockNewLever(false);
            return;
        }
    }
    if (!getChildByTag(kLevelPopupTag) && _autoShowLeverPlay) openLeverPlayLayer(_desireLever);
}

void LeversMain::leverUnlock(_UnlockInfo* record) {
    UIRewardLayer* popup = nullptr;
    if (record->getKind() == "unlock") {
        // An unlock is announced with count 0 and its own icon, while a reward passes its number
        // and sets an automatic close delay of 5.
        popup = UIRewardLayer::create(E_ITEM_ID(record->getTypeId()), 0, false);
        if (popup) popup->setStrSpIcon("ui/gk/GK_icon_" + std::to_string(record->getTypeId()) + ".png");
    } else if (record->getKind() == "reward") {
        popup = UIRewardLayer::create(E_ITEM_ID(record->getTypeId()), record->getNumber());
        if (popup) popup->_autoCloseDelay = 5;
    }
    if (popup) {
        // The popup may close while the map is leaving, so its callback checks the handle before
        // it uses the map.
        std::weak_ptr<int> alive = _life.handle();
        popup->_closeCallback = [this, alive] {
            if (!alive.expired()) addLeverPlayLayer();
        };
        addChild(popup, 2, kUnlockPopupTag);
    }
    // The level is no longer ahead, so its bubble goes, even when no popup could be made.
    if (engine::Node* bubbles = _mapContainer->getChildByTag(kBubbleLayerTag))
        bubbles->removeChildByTag(record->getLevel());
}
