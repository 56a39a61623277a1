// The audio engine (engine::SimpleAudioEngine): one background-music channel and sound
// effects by id. Nothing is heard on this desktop; every call is recorded, with what it
// found, so tests can read what the game asked for.
//
//   auto* audio = SimpleAudioEngine::getInstance();
//   audio->playBackgroundMusic("sounds/bg_game.mp3", true);
//   unsigned int id = audio->playEffect("sounds/tap.mp3", false, 1.0f, 0.0f, 1.0f);
//   audio->stopEffect(id);
//
// Sounds are looked for first among the mounted packages, through the member opener the
// system installs (a package member plays from its opened-file info: a descriptor, an
// offset and a length, as on a phone), then through the file service. A sound found
// nowhere plays nothing and answers id 0. Effect ids start at 1 and never repeat.
// Every operation may be called from any thread (the sound loader preloads on its own).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A package member's bytes: `length` bytes from `start` of the open descriptor `fd`.
struct OpenedSoundFile {
    int fd = -1;
    long start = 0;
    long length = 0;
};

class SimpleAudioEngine {
public:
    enum class EffectState { PLAYING, PAUSED, STOPPED };

    // One recorded call.
    struct Call {
        std::string op;       // "playEffect", "stopAllEffects", "playBackgroundMusic", ...
        std::string path;     // as given
        unsigned int id = 0;  // the effect's id, when there is one
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float volume = 0;     // for the volume setters
        std::string source;   // "package", "file" or "" (not found); for plays and preloads
        OpenedSoundFile member;
    };

    static SimpleAudioEngine* getInstance();
    // Stops everything and forgets the calls, the preloads and the settings.
    static void end();

    // The system's package look-up: a member's opened-file info, fd -1 when it has none.
    using MemberOpener = std::function<OpenedSoundFile(const std::string& path)>;
    void setMemberOpener(MemberOpener opener);

    // --- Music ---------------------------------------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    // Replaces the music playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    bool isBackgroundMusicPlaying() const;
    // The music's path while there is one (playing or paused).
    std::string getBackgroundMusic() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // --- Effects -------------------------------------------------------------------------
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    bool isEffectPreloaded(const std::string& path) const;
    EffectState getEffectState(unsigned int soundId) const;
    size_t getPlayingEffectCount() const;

    // --- The record ----------------------------------------------------------------------
    std::vector<Call> getCalls() const;
    // The recorded calls of one operation, in order.
    std::vector<Call> getCalls(const std::string& op) const;
    void clearCalls();

private:
    SimpleAudioEngine() = default;
    struct Effect {
        std::string path;
        bool loop;
        EffectState state;
    };
    enum class MusicState { NONE, PLAYING, PAUSED };

    // Where a sound is; source "" when nowhere. Called with the lock held.
    void locate(const std::string& path, Call& call) const;
    void record(Call call);

    mutable std::mutex _mutex;
    MemberOpener _opener;
    std::vector<Call> _calls;
    std::map<unsigned int, Effect> _effects;
    std::set<std::string> _preloaded;
    unsigned int _nextId = 1;
    std::string _music;
    bool _musicLoop = false;
    MusicState _musicState = MusicState::NONE;
    float _musicVolume = 1, _effectsVolume = 1;
};

} // namespace engine
