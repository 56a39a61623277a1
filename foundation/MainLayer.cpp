// The screen base: current screen, scenes, the one-second tick and the gift popups.
#include "foundation/MainLayer.h"

#include "core/Thread.h"
#include "foundation/CLeversInfo.h"
#include "foundation/CUserInfo.h"
#include "foundation/Goods.h"
#include "foundation/MainLooper.h"
#include "foundation/Services.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>
#include <vector>

// Keeps track of the current screen, runs its one-second work and opens gift popups over it.
// Constructing a screen makes it current at once, but its ticks do nothing until onEnter has run.
// From then on each tick calls the screen's own hook, then moves the energy countdown, whose state
// is split between this layer's flag and the seconds in the shared profile. Goods operations are
// passed on together with this layer's stored charge callback.
MainLayer* MainLayer::m_pInstance = nullptr;
int MainLayer::s_iChargeId = 0;

namespace {

constexpr int kPopupZOrder = 33333;
constexpr int kMessageEnergyChanged = 3;

// Live screen roots in construction order. When the current screen is destroyed while it
// is still current (its init failed, or no screen root replaced it), the newest live one
// becomes current again, so the current screen never names a freed object.
std::vector<MainLayer*>& liveScreens() {
    // Built on first use, so the list exists before the first screen constructor adds to it.
    static std::vector<MainLayer*> screens;
    return screens;
}

} // namespace

MainLayer::MainLayer() {
    liveScreens().push_back(this);
    m_pInstance = this;
}

MainLayer::~MainLayer() {
    auto& screens = liveScreens();
    // The screen leaves the list before a successor is picked; otherwise back() could return the
    // object being destroyed.
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
    // In a normal change from A to B, B is constructed first and is already current, so destroying
    // A changes nothing here. If B dies while current, A takes over again.
    if (m_pInstance == this) m_pInstance = screens.empty() ? nullptr : screens.back();
    CUserInfo::sharedUserInfo()->saveUserInfo();
    CLeversInfo::sharedLeversList();
    CLeversInfo::saveLeverList();
}

engine::Scene* MainLayer::createScene(engine::Node* layer, int tag) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->setTag(tag);
    if (layer) {
        layer->setTag(tag);
        scene->addChild(layer);
    }
    return scene;
}

engine::Scene* MainLayer::createScene(MainLayer* layer) {
    // A null layer gives an empty scene with tag 0.
    return createScene(layer, layer ? layer->Tag() : 0);
}

void MainLayer::handleMessage(int, int, int, void*) {}

void MainLayer::secondChanged(int) {}

void MainLayer::onEnter() {
    engine::Layer::onEnter();
    m_bEntered = true;
    startEnergyGetter();
}

void MainLayer::startEnergyGetter() {
    CUserInfo* info = CUserInfo::sharedUserInfo();
    // This only ever switches the countdown on; at or above the maximum the flag keeps its value,
    // so switching off is left to stopEnergyGetter.
    if (info->getEnergys() < info->maxEnergys) m_bEnergyGetter = true;
}

void MainLayer::stopEnergyGetter() {
    m_bEnergyGetter = false;
    CUserInfo* info = CUserInfo::sharedUserInfo();
    // Progress towards the next energy is discarded: the next countdown starts from the full
    // period.
    info->energySeconds = info->energyPeriod();
}

// A full countdown yields one energy every N + 1 ticks: N decrements and the tick that
// finds 0.
void MainLayer::mainLoop(float) {
    // The screen is current from its constructor on, so ticks can arrive before it has entered the
    // stage.
    if (!m_bEntered) return;
    secondChanged(1);
    CUserInfo* info = CUserInfo::sharedUserInfo();
    if (m_bEnergyGetter) {
        if (info->energySeconds != 0) {
            --info->energySeconds;
        } else {
            // The order matters: stopping refills the countdown, and starting again checks the
            // energy just raised. With a maximum of 5, going from 3 to 4 starts a new countdown,
            // while going from 4 to 5 leaves it off.
            info->addEnergy(1);
            stopEnergyGetter();
            // The message is only queued here, so the screen handles it after the save and the
            // restart below.
            MainLooper::sharedLooper()->sendMessage(
                new MainLooper::_Message{kMessageEnergyChanged, nullptr, 0, 0});
            info->saveUserInfo();
            startEnergyGetter();
        }
    }
    // These two countdowns run even while energy regeneration is off.
    if (info->getTaskNoviceGift()) info->setSecondTaskGift(info->getSecondTaskGift() - 1);
    if (info->getOneDayFullEnergy()) info->setSecondFullEnergyLeft(info->getSecondFullEnergyLeft() - 1);
}

void MainLayer::endGame() {
    // Saving and ending share one task, so the profile is written before the engine is told to
    // end.
    kelvo::Thread::runOnAppMainThread([] {
        CUserInfo::sharedUserInfo()->saveUserInfo();
        engine::Director::getInstance()->end();
    });
}

int MainLayer::addGiftByCtrlFlag(int slot, engine::Node* parent, int tag, int) {
    const Services& services = Services::get();
    CUserInfo* info = CUserInfo::sharedUserInfo();
    int answer = 0;
    bool open = true;
    GiftPopup kind = GiftPopup::Shop;
    switch (slot) {
    case 1:
        kind = GiftPopup::NewbieGift;
        break;
    case 2:
        kind = GiftPopup::SpeedShop;
        break;
    case 3:
        kind = GiftPopup::LimitGift;
        open = !info->limitAchive;
        break;
    case 4: {
        const int left = services.callGetVideoLimitOpenNum();
        // A left value of -1 counts as no limit: with a video ready, -1 or 1 opens the video box,
        // while 0 falls back to the card reward.
        const bool video = services.callIsAdReady("gift_mfzs") && (left == -1 || left >= 1);
        kind = video ? GiftPopup::VideoGift : GiftPopup::CardReward;
        break;
    }
    case 5:
        kind = GiftPopup::VipGift;
        open = !info->vipAchive;
        break;
    case 8:
        kind = GiftPopup::Shop;
        break;
    case 10:
        kind = GiftPopup::ThankGivingPack;
        break;
    default:
        // Only the answer changes; kind and open keep their starting values, so the shop still
        // opens.
        answer = -1;
        break;
    }
    // A gift already bought opens nothing yet answers 0, so 0 does not prove that a popup
    // appeared.
    if (!open) return answer;
    // A popup whose set-up failed comes back null and nothing is added.
    engine::Node* popup = services.callCreatePopup(kind);
    if (popup && parent) parent->addChild(popup, kPopupZOrder, tag);
    return answer;
}

void MainLayer::getReward(E_ITEM_ID id, int count) {
    Goods::getReward(id, count);
}

void MainLayer::giveRewardById(int id) {
    Goods::giveRewardById(id);
}

void MainLayer::chargeByIndex(int id, std::function<void(int, std::string)> callback) {
    // The address of the member is passed, so the callback is stored in this layer and lives as
    // long as it does.
    Goods::chargeByIndex(Goods::screenOf(this, &m_chargeCallback), id, std::move(callback));
}

void MainLayer::chargeSuccess(int id, int unused) {
    Goods::chargeSuccess(Goods::screenOf(this, &m_chargeCallback), id, unused);
}

int MainLayer::spendCoins(int amount) {
    return Goods::spendCoins(Goods::screenOf(this, &m_chargeCallback), amount);
}

int MainLayer::orderByIndex(int index) {
    return Goods::orderByIndex(Goods::screenOf(this, &m_chargeCallback), index);
}

int MainLayer::orderByIndex(int index, std::function<void()> callback) {
    return Goods::orderByIndex(Goods::screenOf(this, &m_chargeCallback), index, std::move(callback));
}
