// The level's calls on the engine's audio beside the sound player.
#include "level/LevelAudio.h"

#include "platform/engine/audio/SimpleAudioEngine.h"

void LevelAudio::stopMusic() { engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false); }

void LevelAudio::pauseMusic() { engine::SimpleAudioEngine::getInstance()->pauseBackgroundMusic(); }

void LevelAudio::resumeMusic() { engine::SimpleAudioEngine::getInstance()->resumeBackgroundMusic(); }

void LevelAudio::stopEffect(int id) {
    if (id > 0) engine::SimpleAudioEngine::getInstance()->stopEffect(static_cast<unsigned int>(id));
}
