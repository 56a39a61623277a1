/*
 * Models an audio device without sounding anything: each operation takes the mutex, updates the
 * music or effect state, and appends a Call describing what was asked. Plays and preloads first go
 * through locate, which fills in the call's source; an empty source means the sound was not found,
 * and the call is recorded all the same. State change and record happen under one lock, so other
 * threads see both or neither. The mutex is not recursive, so code that runs under it must not
 * call back into the public methods.
 */
#include "platform/engine/audio/SimpleAudioEngine.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/files/FileUtils.h"

#include <algorithm>

namespace engine {
namespace {

// NaN fails every comparison, so without the first test it would come out unchanged. Otherwise
// -0.5 gives 0 and 1.7 gives 1.
float clampVolume(float v) {
    return v != v ? 0 : v < 0 ? 0 : v > 1 ? 1 : v; // NaN reads as silence
}

} // namespace

// The local static is built once, on the first call, even if several threads make that call
// together.
SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

// The member opener and _nextId are kept. Since the ids go on counting, an id handed out before
// end() does not match an effect started after it.
void SimpleAudioEngine::end() {
    SimpleAudioEngine* a = getInstance();
    std::lock_guard<std::mutex> lock(a->_mutex);
    a->_calls.clear();
    a->_effects.clear();
    a->_preloaded.clear();
    a->_music.clear();
    a->_musicState = MusicState::NONE;
    a->_musicVolume = a->_effectsVolume = 1;
}

void SimpleAudioEngine::setMemberOpener(MemberOpener opener) {
    std::lock_guard<std::mutex> lock(_mutex);
    _opener = std::move(opener);
}

// Tries the opener first and the file service second. The opener runs with the lock held, so it
// must not call the engine itself.
void SimpleAudioEngine::locate(const std::string& path, Call& call) const {
    call.source.clear();
    if (path.empty()) return;
    if (_opener) {
        OpenedSoundFile member = _opener(path);
        // A member of length 0 counts as not found, and the search goes on to the file service.
        if (member.fd >= 0 && member.length > 0) {
            call.source = "package";
            call.member = member;
            return;
        }
    }
    if (FileUtils::getInstance()->isFileExist(path)) call.source = "file";
}

// Does not lock, so the caller must already hold the mutex.
void SimpleAudioEngine::record(Call call) {
    _calls.push_back(std::move(call));
}

// --- Music -------------------------------------------------------------------------------------

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "preloadBackgroundMusic";
    c.path = path;
    // Only the look-up result is recorded; unlike preloadEffect, nothing is remembered about the
    // path.
    locate(path, c);
    record(c);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "playBackgroundMusic";
    c.path = path;
    c.loop = loop;
    locate(path, c);
    if (c.source.empty()) {
        log("SimpleAudioEngine: no sound \"%s\"", path.c_str());
        // A missing sound also ends the music that was playing, so the state does not go on naming
        // the old track.
        _music.clear();
        _musicState = MusicState::NONE;
    } else {
        _music = path;
        _musicLoop = loop;
        _musicState = MusicState::PLAYING;
    }
    record(c);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "stopBackgroundMusic";
    // Copied before _music is cleared, so the record names the track that was stopped.
    c.path = _music;
    // For this operation the loop field of the record carries releaseData.
    c.loop = releaseData;
    _music.clear();
    _musicState = MusicState::NONE;
    record(c);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Only playing music can be paused. With no music the state stays NONE, so a later resume
    // cannot start anything, and the call is recorded with an empty path.
    if (_musicState == MusicState::PLAYING) _musicState = MusicState::PAUSED;
    Call c;
    c.op = "pauseBackgroundMusic";
    c.path = _music;
    record(c);
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_musicState == MusicState::PAUSED) _musicState = MusicState::PLAYING;
    Call c;
    c.op = "resumeBackgroundMusic";
    c.path = _music;
    record(c);
}

// Leaves the state alone: paused music stays paused.
void SimpleAudioEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "rewindBackgroundMusic";
    c.path = _music;
    record(c);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicState == MusicState::PLAYING;
}

std::string SimpleAudioEngine::getBackgroundMusic() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _music;
}

float SimpleAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicVolume;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The record gets the clamped volume, not the one passed in.
    _musicVolume = clampVolume(volume);
    Call c;
    c.op = "setBackgroundMusicVolume";
    c.volume = _musicVolume;
    record(c);
}

// --- Effects -----------------------------------------------------------------------------------

float SimpleAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effectsVolume;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(_mutex);
    _effectsVolume = clampVolume(volume);
    Call c;
    c.op = "setEffectsVolume";
    c.volume = _effectsVolume;
    record(c);
}

// Pitch, pan and gain go into the record as given, without clamping. A sound that is not found
// leaves the id at its default 0.
unsigned int SimpleAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "playEffect";
    c.path = path;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    locate(path, c);
    if (c.source.empty()) {
        log("SimpleAudioEngine: no sound \"%s\"", path.c_str());
    } else {
        c.id = _nextId++;
        // An effect stays in the map until it is stopped or the engine ends. Even one that does
        // not loop keeps counting as playing, since nothing here tracks its length.
        _effects[c.id] = Effect{path, loop, EffectState::PLAYING};
    }
    record(c);
    return c.id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _effects.find(soundId);
    // An unknown or stopped id changes nothing, but the call is still recorded.
    if (it != _effects.end() && it->second.state == EffectState::PLAYING) it->second.state = EffectState::PAUSED;
    Call c;
    c.op = "pauseEffect";
    c.id = soundId;
    record(c);
}

void SimpleAudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& e : _effects)
        if (e.second.state == EffectState::PLAYING) e.second.state = EffectState::PAUSED;
    Call c;
    c.op = "pauseAllEffects";
    record(c);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _effects.find(soundId);
    if (it != _effects.end() && it->second.state == EffectState::PAUSED) it->second.state = EffectState::PLAYING;
    Call c;
    c.op = "resumeEffect";
    c.id = soundId;
    record(c);
}

// Resumes effects paused one by one as well as those paused by pauseAllEffects, as the state does
// not tell them apart.
void SimpleAudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& e : _effects)
        if (e.second.state == EffectState::PAUSED) e.second.state = EffectState::PLAYING;
    Call c;
    c.op = "resumeAllEffects";
    record(c);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Erasing the entry is what marks the effect as stopped; an unknown id is ignored.
    _effects.erase(soundId);
    Call c;
    c.op = "stopEffect";
    c.id = soundId;
    record(c);
}

void SimpleAudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    _effects.clear();
    Call c;
    c.op = "stopAllEffects";
    record(c);
}

void SimpleAudioEngine::preloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    Call c;
    c.op = "preloadEffect";
    c.path = path;
    locate(path, c);
    // Only sounds that were found count as preloaded, and preloading one twice keeps a single
    // entry.
    if (!c.source.empty()) _preloaded.insert(path);
    record(c);
}

void SimpleAudioEngine::unloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _preloaded.erase(path);
    Call c;
    c.op = "unloadEffect";
    c.path = path;
    record(c);
}

bool SimpleAudioEngine::isEffectPreloaded(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _preloaded.count(path) > 0;
}

SimpleAudioEngine::EffectState SimpleAudioEngine::getEffectState(unsigned int soundId) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _effects.find(soundId);
    // STOPPED is never stored in the map, so it also answers for ids that were never given out,
    // such as 0.
    return it == _effects.end() ? EffectState::STOPPED : it->second.state;
}

size_t SimpleAudioEngine::getPlayingEffectCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<size_t>(std::count_if(_effects.begin(), _effects.end(), [](const auto& e) {
        return e.second.state == EffectState::PLAYING;
    }));
}

// --- The record ----------------------------------------------------------------------------------

std::vector<SimpleAudioEngine::Call> SimpleAudioEngine::getCalls() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<SimpleAudioEngine::Call> SimpleAudioEngine::getCalls(const std::string& op) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// Drops only the record; music, effects, preloads and volumes stay as they are.
void SimpleAudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

} // namespace engine
