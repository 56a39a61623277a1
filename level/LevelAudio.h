// LevelAudio: the engine audio calls the level makes beside the sound player's effects and
// music: stopping the background music (without releasing it), pausing and resuming it
// around a video, and stopping a looping effect by its id.
#pragma once

class LevelAudio {
public:
    static void stopMusic();
    static void pauseMusic();
    static void resumeMusic();
    static void stopEffect(int id);
};
