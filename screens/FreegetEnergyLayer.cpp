// The free-energy box: its panel and effects, the time-window line, the look-up on a worker
// and its completion on the main thread (see the header).
#include "screens/FreegetEnergyLayer.h"

#include "core/Thread.h"
#include "core/Worker.h"
#include "foundation/ActivityIndicator.h"
#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/MainLooper.h"
#include "foundation/Strings.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/UIHelper.h"
#include "services/game/OffersHeler.h"

using namespace engine;
using engine::editor::Armature;
using engine::editor::ArmatureDataManager;

namespace {

// Redeems the free-energy codes stored in the profile and fills the player's energy when the
// server accepts one. init builds the panel and its timed effects, and setFreegetSegment then
// writes the time windows into the text line. A tap on get copies the codes, retains the box and
// starts a worker; checkFreegetFromNet asks the server there and hands the answer to
// onFreegetResult on the main thread. _busy blocks a second request until that result, and the
// retain is matched by the release that follows it.
const char kHandFile[] = "armature/shousi_UI_tongyong/shousi_UI_tongyong.ExportJson";
const char kStarFile[] = "armature/UI_nengliang_xing/UI_nengliang_xing.ExportJson";
const Color3B kWindowColor(255, 127, 0);

// An armature playing `movement` at `position`, or null when its file is not registered.
Armature* playing(const char* name, const char* movement, const Vec2& position) {
    Armature* armature = Armature::create(name);
    if (!armature) return nullptr;
    armature->getAnimation()->play(movement);
    armature->setPosition(position);
    return armature;
}

} // namespace

FreegetEnergyLayer::FreegetEnergyLayer() : _textColor(14, 90, 150) {}

bool FreegetEnergyLayer::init() {
    if (!Layer::init()) return false;
    // Both files are registered before any effect starts, because playing() returns null for an
    // armature whose file is not registered.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kHandFile);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kStarFile);

    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 229), win.width, win.height), -1);

    const std::string layout = "GUI/Moxipop_FreeEnergy_" + std::to_string(OffersHeler::getCurrentLanguage()) + ".json";
    _panel = editor::WidgetReader::getInstance()->widgetFromJsonFile(layout);
    // Without its panel the box would have no way out: it is not built.
    if (!_panel) return false;
    addChild(_panel);
    UITips::widgetRunOpenAction(_panel);

    if (auto* get = ui::Helper::seekWidgetByName(_panel, "Button_get")) {
        get->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickGet(s, t); });
        get->runAction(UITips::getNormalBtnAction(1));
        // Kept for showBtnEffect, which runs 0.2 s later and places the glow on the button and the
        // hand beside it.
        _getButtonPosition = get->getPosition();
    }

    if (Sprite* cat = Sprite::create("GUI/energy/energy_cat.png")) {
        cat->setAnchorPoint(Vec2(0.44f, 0.08f));
        cat->setPosition(318, 562);
        cat->setScale(0.5f);
        _panel->addChild(cat);
        // The cat starts at half size, waits 0.13 s, sets off the star effect, then overshoots to
        // 1.1, dips to 0.98 and settles at 1.0, about 0.66 s after the start.
        cat->runAction(Sequence::create(DelayTime::create(0.13f), CallFunc::create([this] { showCatEffect(); }),
                                        ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.17f, 0.98f),
                                        ScaleTo::create(0.16f, 1.0f)));
        if (auto* stars = ParticleSystemQuad::create("armature/UI_nengliang_xing/lingtili/lingtili.plist")) {
            stars->setAutoRemoveOnFinish(true);
            stars->setPosition(cat->getPosition());
            addChild(stars, 3);
        }
    }
    // The delay runs on the layer itself, so the callback goes with the layer and can't fire on a
    // destroyed box.
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { showBtnEffect(); })));

    if (auto* close = ui::Helper::seekWidgetByName(_panel, "Button_close"))
        close->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onClickClose(s, t); });

    _richText = ui::RichText::create();
    _richText->ignoreContentAdaptWithSize(true);
    _richText->setPosition(Vec2(5, -40));
    _panel->addChild(_richText);
    return true;
}

void FreegetEnergyLayer::showCatEffect() {
    if (Armature* star = playing("UI_nengliang_xing", "UI_nengliang_xing", Vec2(320, 640))) _panel->addChild(star, 22);
}

void FreegetEnergyLayer::showBtnEffect() {
    if (Armature* glow = playing("shousi_UI_tongyong", "anniu_guang", _getButtonPosition)) _panel->addChild(glow, 22);
    if (Armature* hand = playing("shousi_UI_tongyong", "shouzhi", _getButtonPosition + Vec2(104, -27)))
        _panel->addChild(hand, 22);
}

// Expects two windows parted by a semicolon: "10,12;18,20" becomes "10-12;18-20" and is split into
// "10-12" and "18-20". Call it after init, which creates the text line, and once per box, since
// the pieces are appended to what is already there.
void FreegetEnergyLayer::setFreegetSegment(std::string windows) {
    if (windows.empty() || !_richText) return;
    for (char& c : windows)
        if (c == ',') c = '-';
    std::string first, second;
    const size_t semicolon = windows.find(';');
    if (semicolon != std::string::npos) {
        first = windows.substr(0, semicolon);
        second = windows.substr(semicolon + 1);
    }
    Strings* strings = Strings::sharedStrings();
    auto element = [](const Color3B& colour, const std::string& text) {
        return ui::RichElementText::create(1, colour, 255, text, "fonts/arial.ttf", 20);
    };
    _richText->pushBackElement(element(_textColor, strings->getCStringForKey("rt_start")));
    _richText->pushBackElement(element(kWindowColor, first));
    _richText->pushBackElement(element(_textColor, strings->getCStringForKey("rt_center")));
    _richText->pushBackElement(element(kWindowColor, second));
}

void FreegetEnergyLayer::onClickGet(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED || _busy) return;
    const std::string codes = CUserInfo::sharedUserInfo()->freegetSegment;
    // With no codes left there is nothing to send; the box stays open.
    if (codes.empty()) return;

    auto* busy = new ActivityIndicator();
    if (busy->init())
        busy->autorelease();
    else
        delete busy;

    // The worker reads the codes copied here; the reference keeps the box until the
    // completion on the main thread releases it.
    _busy = true;
    _pendingCodes = codes;
    retain();
    // Must come after the flag, the copy and the retain: the worker can start at once, and its
    // completion releases the reference.
    kelvo::Worker::start([this] { checkFreegetFromNet(this); });
}

void FreegetEnergyLayer::onClickClose(Ref*, ui::Widget::TouchEventType event) {
    if (event != ui::Widget::TouchEventType::ENDED) return;
    UITips::closeWithAction(this, _panel);
}

// Runs on the worker thread, so it only reads the copied codes and leaves the profile and all
// nodes to the main thread.
int checkFreegetFromNet(void* box) {
    auto* layer = static_cast<FreegetEnergyLayer*>(box);
    const std::string codes = layer->getPendingCodes();
    const size_t semicolon = codes.find(';');
    log("checkFreegetFromNet==>start");
    common::FreeGetData answer; // value "", msg "", state "-1"
    if (semicolon == std::string::npos) {
        answer = common::CallHelper::useFreeget(codes);
    } else {
        answer = common::CallHelper::useFreeget(codes.substr(0, semicolon));
        // With "A1;B2", A1 is sent first and B2 only when the server answered and refused A1.
        // State "1" means A1 was accepted, and "-1" that no answer came, so neither tries the
        // second code.
        if (answer.state != "1" && answer.state != "-1") answer = common::CallHelper::useFreeget(codes.substr(semicolon + 1));
    }
    log("checkFreegetFromNet==>getResult!");

    kelvo::Worker::Section section;
    if (!section) return 0; // the process is exiting: nothing is handed over
    // The answer is captured by value because the local one is gone by the time this runs. release
    // comes last, as it can destroy the box.
    kelvo::Thread::runOnAppMainThread([layer, answer] {
        layer->onFreegetResult(answer);
        layer->release();
    });
    return 0;
}

void FreegetEnergyLayer::onFreegetResult(const common::FreeGetData& answer) {
    std::string toast = answer.state == "-1" ? Strings::sharedStrings()->getCStringForKey("error_net") : answer.msg;
    if (answer.state == "1") {
        CUserInfo* user = CUserInfo::sharedUserInfo();
        // Fills the energy to the maximum rather than adding to it, whatever the level was before.
        user->setEnergys(user->maxEnergys);
        // Takes out only the code the server names, so another stored code can still be redeemed
        // later.
        user->freegetSegment = removeRedeemedCode(user->freegetSegment, answer.value);
        user->freegetRedeemed = true;
        // Saved now: the server has used the code, and a crash must not let it count twice.
        user->saveUserInfo();
        if (MainLayer* screen = MainLayer::getInstance()) screen->stopEnergyGetter();
        MainLooper::sharedLooper()->sendMessage(new MainLooper::_Message{4, nullptr, 0, 0});
    }
    MainLooper::handlerToast(toast);
    _busy = false;
    // The box may have left the stage during the look-up; then only the removal is skipped, while
    // the grant and the toast have already taken place.
    if (getParent()) removeFromParent();
    ActivityIndicator::cancelIndicator();
}

// Taking A1 out of "A1;B2" leaves ";B2", and the front trim gives "B2"; taking out B2 leaves
// "A1;", and the back trim gives "A1".
std::string FreegetEnergyLayer::removeRedeemedCode(std::string codes, const std::string& redeemed) {
    // An empty search text is found at every position and erases nothing, so without this check
    // the loop would never end.
    if (!redeemed.empty()) {
        for (size_t at = codes.find(redeemed); at != std::string::npos; at = codes.find(redeemed, at))
            codes.erase(at, redeemed.size());
    }
    // Removing the sole code leaves an empty string, on which front() must not be called.
    if (codes.empty()) return codes;
    if (codes.front() == ';') codes.erase(0, 1);
    if (!codes.empty() && codes.back() == ';' && codes.find_first_not_of(';') != std::string::npos) codes.pop_back();
    return codes;
}
