// The pause popup.
#include "level/GamePauseLayer.h"

#include "foundation/SoundPlayer.h"
#include "level/BaseGameLayer.h"
#include "level/LevelUi.h"
#include "platform/engine/ui/Text.h"
#include "services/ad/ADManager.h"
#include "services/game/EventDataU.h"
#include "services/tj/DataTJManager.h"

using namespace engine;

bool GamePauseLayer::init(BaseGameLayer* level) {
    if (!GameStateLayer::init(level, TYPE_PAUSE)) return false;
    _levelNumber = levelNumber();
    loadRoot("ui/Moxipop_Pause_1.csb");
    if (auto* label = LevelUi::find<ui::Text>(LevelUi::find<Node>(_root, "Image_3"), "Label_49"))
        label->enableOutline(Color4B(168, 82, 30, 255), 3);
    LevelUi::onClick(_root, "Button_restart", [this](Ref* s) { onClickRestart(s); });
    LevelUi::onClick(_root, "Button_back", [this](Ref* s) { onClickGoback(s); });
    LevelUi::onClick(_root, "Button_resume", [this](Ref* s) { GameStateLayer::onClickClose(s); });
    return true;
}

void GamePauseLayer::onEnter() {
    GameStateLayer::onEnter();
    kelvo::ad::ADManager::openAd("pause", [](kelvo::ad::ADSourceItem*, int result) {
        if (result == 0) EventDataU::onEventShowAd("pause");
    });
}

void GamePauseLayer::reportFail() const {
    const int score = _level ? _level->getScore() : 0;
    kelvo::tj::DataTJManager::failLevel(std::to_string(_levelNumber).c_str(), std::to_string(score).c_str());
}

void GamePauseLayer::onClickRestart(Ref*) {
    audio_touch(0);
    const std::string event = levelEvent();
    if (_level) _level->restartLevel();
    reportFail();
    EventDataU::onEvent(event, "stop_1");
}

void GamePauseLayer::onClickGoback(Ref* sender) {
    audio_touch(0);
    const std::string event = levelEvent();
    if (_level) _level->backToMain(sender);
    reportFail();
    EventDataU::onEvent(event, "stop_2");
}

void GamePauseLayer::onClickResume(Ref* sender) {
    audio_touch(0);
    const std::string event = levelEvent();
    GameStateLayer::onClickClose(sender);
    EventDataU::onEvent(event, "stop_3");
}
