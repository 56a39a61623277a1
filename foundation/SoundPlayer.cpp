// The game's music and effect switches, the preloader and the event sounds (see the header).
#include "foundation/SoundPlayer.h"

#include <cstdlib>
#include <string>

#include "foundation/AudioExtManager.h"
#include "foundation/CUserInfo.h"
#include "foundation/Services.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"

namespace {

// Plays music and effects behind two switches saved per profile. Effects run from the event
// functions or the Services hook through Zq_PLAY_EFFECT to the player, which checks the switch and
// hands them to AudioExtManager; music goes straight to the engine. The first use of the player
// starts the preloading thread and then reads the switches, so the profile's key must be right by
// then.
std::string soundKey() {
    return std::string("SoundKey") + CUserInfo::getKEYUSERINFO();
}

std::string effectKey() {
    return std::string("EffectKey") + CUserInfo::getKEYUSERINFO();
}

// Flushing at once keeps the player's choice even if the process is killed soon after.
void store(const std::string& key, int value) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(key, value);
    settings->flush();
}

void preloadList(const char* list, const char* folder) {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // The folder and name are joined as they are, so the folder must end in a slash.
    for (const std::string& name : getFileListFrom(list)) audio->preloadEffect(std::string(folder) + name);
}

std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

// The foundation's effects (rewards, popups, taps) play through the player.
const bool installed = [] {
    // This runs during static initialisation but only stores the hook; the player itself isn't
    // created until an effect is first played.
    Services::get().playEffect = [](const std::string& path) { Zq_PLAY_EFFECT(path.c_str(), false); };
    return true;
}();

} // namespace

SoundPlayer* SoundPlayer::getInstance() {
    static SoundPlayer* instance = nullptr;
    if (!instance) {
        instance = new SoundPlayer();
        instance->init();
        // The preloader reads through the file service: it ends before the statics do.
        std::atexit([] { instance->waitForPreload(); });
    }
    return instance;
}

void SoundPlayer::init() {
    // Preloading doesn't depend on the switches, so effects turned on later can already be loaded.
    preloadSounds();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Only a stored 1 means on; any other stored number, not just -1, reads as off.
    soundState = settings->getIntegerForKey(soundKey(), 1) == 1;
    effectState = settings->getIntegerForKey(effectKey(), 1) == 1;
    engine::SimpleAudioEngine::getInstance()->setEffectsVolume(1.0f);
}

int SoundPlayer::play(const char* path, bool loop) {
    // Returning here keeps muted plays away from the rate limiter.
    if (!effectState) return 0;
    return AudioExtManager::getInstance()->playEffect(path, loop);
}

void SoundPlayer::playMusic(const char* path, bool loop) {
    // A request made while music is off isn't remembered.
    if (soundState && path) engine::SimpleAudioEngine::getInstance()->playBackgroundMusic(path, loop);
}

void SoundPlayer::openSound() {
    // This doesn't restart the music; it is heard again from the next playMusic call.
    soundState = true;
    store(soundKey(), 1);
}

void SoundPlayer::closeSound() {
    soundState = false;
    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic();
    store(soundKey(), -1);
}

void SoundPlayer::openEffect() {
    effectState = true;
    store(effectKey(), 1);
}

void SoundPlayer::closeEffect() {
    // Unlike closeSound, this stops nothing: it only blocks effects requested from now on.
    effectState = false;
    store(effectKey(), -1);
}

void SoundPlayer::preloadSounds() {
    // A finished thread stays joinable until it is joined, so repeated calls start nothing new.
    // The check also matters because assigning to a joinable std::thread ends the program.
    if (_preloader.joinable()) return;
    _preloader = std::thread([] {
        preloadList("sounds/SFX/list.txt", "sounds/SFX/");
        preloadList("sounds/list.txt", "sounds/game/");
        preloadList("sounds/Vocal/list.txt", "sounds/Vocal/");
    });
}

void SoundPlayer::waitForPreload() {
    // Joining makes the thread no longer joinable, so a second wait, such as the one at exit,
    // returns at once.
    if (_preloader.joinable()) _preloader.join();
}

int Zq_PLAY_EFFECT(const char* path, bool loop) {
    return SoundPlayer::getInstance()->play(path, loop);
}

std::vector<std::string> getFileListFrom(const char* path) {
    std::vector<std::string> names;
    if (!path) return names;
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    std::string line;
    for (uint8_t byte : bytes) {
        if (byte == '\r' || byte == '\n') {
            // In "a.mp3\r\nb.mp3\n" the LF after the CR finds an empty line and adds nothing, so
            // the result is just the two names.
            if (!line.empty()) names.push_back(line.substr(0, 32));
            line.clear();
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    return names;
}

void audio_play_bg_game() {
    SoundPlayer::getInstance()->playMusic("sounds/bg_game.mp3", true);
}

void audio_play_boss_game() {
    SoundPlayer::getInstance()->playMusic("sounds/bg_game.mp3", true);
}

void audio_play_reward_game() {
    SoundPlayer::getInstance()->playMusic("sounds/BGM_RewardMode.mp3", true);
}

void audio_touch(int) {
    Zq_PLAY_EFFECT("sounds/tap.mp3", false);
}

void audio_gamewin() {
    Zq_PLAY_EFFECT("sounds/bgm_level_win.mp3", false);
}

void audio_gamefail() {
    Zq_PLAY_EFFECT("sounds/bgm_level_lose.mp3", false);
}

void audio_combo(int n) {
    // The temporary string lives until the whole call ends, so its c_str() stays valid for the
    // player. A combo of 3 plays "sounds/game/Combo3.mp3"; n isn't checked against a range.
    Zq_PLAY_EFFECT(numbered("sounds/game/Combo", n, ".mp3").c_str(), false);
}

void audio_eliminate(int n) {
    Zq_PLAY_EFFECT(numbered("sounds/game/Eliminate_", n, ".mp3").c_str(), false);
}

void audio_eliminate_ele(const char*) {}

void audio_step_special() {
    Zq_PLAY_EFFECT("sounds/game/StepToSpecial.mp3", false);
}

void audio_stepless() {
    Zq_PLAY_EFFECT("sounds/game/Alarm_5StepLess.mp3", false);
}

void audio_pinwheel() {
    Zq_PLAY_EFFECT("sounds/game/Eliminate_pinwheel.mp3", false);
}

// Two-digit codes are matched in one digit order only: 13 plays the line-and-cross sound, while 31
// leaves the sound null and stays silent.
void audio_eliminate_effect(int kind) {
    const char* sound = nullptr;
    switch (kind) {
    case 1:
    case 2: sound = "sounds/game/Eliminate_Special_line.mp3"; break;
    case 3: sound = "sounds/game/Eliminate_Special_cross.mp3"; break;
    case 5: sound = "sounds/game/Eliminate_Special_color.mp3"; break;
    case 11:
    case 12: sound = "sounds/game/Eliminate_Special_lineline.mp3"; break;
    case 13:
    case 33: sound = "sounds/game/Eliminate_Special_linecross.mp3"; break;
    case 15:
    case 35: sound = "sounds/game/Eliminate_Special_colorline.mp3"; break;
    case 55: sound = "sounds/game/Eliminate_Special_colorcolor.mp3"; break;
    }
    if (sound) Zq_PLAY_EFFECT(sound, false);
}

// These codes differ from those of audio_eliminate_effect: the cross is 6 here but 3 there, so a
// kind can't be passed from one to the other unchanged.
void audio_create_effect(int kind) {
    const char* sound = kind == 1   ? "sounds/game/Create_Special_line.mp3"
                        : kind == 5 ? "sounds/game/Create_Special_color.mp3"
                        : kind == 6 ? "sounds/game/Create_Special_cross.mp3"
                                    : nullptr;
    if (sound) Zq_PLAY_EFFECT(sound, false);
}

void audio_use_tool(int tool) {
    const char* sound = nullptr;
    switch (tool) {
    case 0: sound = "sounds/game/Prop_Bomb.mp3"; break;
    case 2: sound = "sounds/game/Prop_Ranbow.mp3"; break;
    case 4: sound = "sounds/game/Prop_Hammer.mp3"; break;
    case 6: sound = "sounds/game/AddStep.mp3"; break;
    case 7: sound = "sounds/game/Prop_Refresh.mp3"; break;
    }
    // Tools without a case, such as 1, 3 and 5, leave the sound null and play nothing.
    if (sound) Zq_PLAY_EFFECT(sound, false);
}
