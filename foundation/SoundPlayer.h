// SoundPlayer: all sound of the game: background music and effects, each behind a switch
// the player sets and that stays in the stored settings ("SoundKey" and "EffectKey" after
// the profile's key; 1 on, -1 off, absent on). Effects pass the per-file rate limiter.
// The first getInstance() starts preloading the effect files on a thread of its own.
//
//   Zq_PLAY_EFFECT("sounds/tap.mp3", false);
//   audio_eliminate(3);                       // the game's event sounds, by event
#pragma once

#include <string>
#include <thread>
#include <vector>

class SoundPlayer {
public:
    static SoundPlayer* getInstance();

    // The engine's effect id; -1 when the limiter drops the play; 0 when effects are off.
    int play(const char* path, bool loop);
    // Replaces the music when music is on.
    void playMusic(const char* path, bool loop);
    void openSound();
    void closeSound();
    void openEffect();
    void closeEffect();
    bool getSoundState() const { return soundState; }
    bool getEffectState() const { return effectState; }

    // Preloads "sounds/SFX/list.txt" (from "sounds/SFX/"), "sounds/list.txt" (from
    // "sounds/game/") and "sounds/Vocal/list.txt" (from "sounds/Vocal/") on its own thread.
    void preloadSounds();
    // Waits for the preloading thread, if one runs (tests and an orderly exit).
    void waitForPreload();

private:
    SoundPlayer() = default;
    void init();

    bool soundState = true;
    bool effectState = true;
    std::thread _preloader;
};

// SoundPlayer::getInstance()->play(path, loop).
int Zq_PLAY_EFFECT(const char* path, bool loop);

// The names of a list file: its lines cut at CR or LF, empty ones skipped, each kept to its
// first 32 characters; a last line without a line break is not taken.
std::vector<std::string> getFileListFrom(const char* path);

// The game's event sounds.
void audio_play_bg_game();
void audio_play_boss_game();
void audio_play_reward_game();
void audio_touch(int);
void audio_gamewin();
void audio_gamefail();
void audio_combo(int n);
void audio_eliminate(int n);
void audio_eliminate_ele(const char* name);
void audio_step_special();
void audio_stepless();
void audio_pinwheel();
// A special clear or a swapped combination, by kind code; other kinds are silent.
void audio_eliminate_effect(int kind);
// A special piece being made: 1 line, 5 colour, 6 cross.
void audio_create_effect(int kind);
// A booster: 0 bomb, 2 rainbow, 4 hammer, 6 five more moves, 7 reshuffle.
void audio_use_tool(int tool);
