// The sound switches and their stored keys, the effects' rate limiter, the list files, the
// preloader and the event sounds.
#include "foundation/AudioExtManager.h"
#include "foundation/Services.h"
#include "foundation/SoundPlayer.h"

#include <string>
#include <vector>

#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives the sound functions and checks the calls recorded by the engine's audio singleton, so a
// passing test means that the right path reached the engine. SetUp makes an empty temporary search
// folder and clears the record; tests that need the real lists or music then switch the search
// path with useSampleData. The later() helper moves the engine's clock, which decides whether the
// rate limiter lets a repeated path through. Tests therefore advance time before playing a path
// that may have sounded recently.
class SoundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = std::make_unique<foundation_test::TableFiles>();
        audio()->clearCalls();
    }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    static void later(double seconds) { engine::Clock::advance(seconds); }
    static std::vector<std::string> played() {
        std::vector<std::string> paths;
        for (const auto& call : audio()->getCalls("playEffect")) paths.push_back(call.path);
        return paths;
    }
    std::unique_ptr<foundation_test::TableFiles> files;
};

TEST_F(SoundTest, OnePathAtMostOncePer120msAndFourTimesPer900ms) {
    later(10);
    EXPECT_GE(Zq_PLAY_EFFECT("a.mp3", false), 0);
    // 100 ms is inside the 120 ms gap, so the second play of the same path is refused with -1.
    later(0.1);
    EXPECT_EQ(Zq_PLAY_EFFECT("a.mp3", false), -1);
    EXPECT_GE(Zq_PLAY_EFFECT("b.mp3", false), 0);  // another path is not held back

    // Ten seconds puts earlier plays outside both limits before the second limit is tried.
    later(10);
    const struct {
        double at;
        bool sounds;
    } plays[] = {{0, true}, {0.2, true}, {0.4, true}, {0.6, true}, {0.8, false}, {1.0, true}};
    // The table holds times from the start of the series, but later() takes a step, so each pass
    // advances by the difference. The steps are 200 ms, which keeps the 120 ms gap out of play. At
    // 0.8 the plays at 0, 0.2, 0.4 and 0.6 fill the 900 ms window; at 1.0 the first has left it,
    // and the refused try at 0.8 has not taken its place.
    double now = 0;
    for (const auto& p : plays) {
        later(p.at - now);
        now = p.at;
        EXPECT_EQ(Zq_PLAY_EFFECT("c.mp3", false) != -1, p.sounds) << "at " << p.at;
    }
}

TEST_F(SoundTest, EffectsOffPlayNothingAndMakeNoLimiter) {
    SoundPlayer* player = SoundPlayer::getInstance();
    player->closeEffect();
    // The default of 0 differs from both stored values, -1 for off and 1 for on, so a key that was
    // never written fails the check.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("EffectKeyTY_2", 0), -1);
    // A switched-off effect returns 0, while the limiter's refusal returns -1.
    EXPECT_EQ(player->play("off.mp3", false), 0);
    EXPECT_FALSE(AudioExtManager::getInstance()->hasLimiter("off.mp3"));
    EXPECT_TRUE(played().empty());
    player->openEffect();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("EffectKeyTY_2", 0), 1);
    later(1);
    EXPECT_GE(player->play("off.mp3", false), 0);
}

TEST_F(SoundTest, MusicOffStaysOffUntilOpenedAndIsStored) {
    foundation_test::useSampleData();
    SoundPlayer* player = SoundPlayer::getInstance();
    audio_play_bg_game();
    EXPECT_EQ(audio()->getBackgroundMusic(), "sounds/bg_game.mp3");
    player->closeSound();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("SoundKeyTY_2", 0), -1);
    audio_play_reward_game();
    // The record still holds the first track's call, so a count of one shows that the second
    // request never reached the engine.
    EXPECT_TRUE(audio()->getCalls("playBackgroundMusic").size() == 1);
    player->openSound();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("SoundKeyTY_2", 0), 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());  // opening starts no music by itself
    audio_play_reward_game();
    EXPECT_EQ(audio()->getBackgroundMusic(), "sounds/BGM_RewardMode.mp3");
}

TEST_F(SoundTest, ListFilesKeep32CharactersAndDropAnUnfinishedLastLine) {
    // The 40-character line is cut to 32 and its other 8 characters do not become an entry of
    // their own. The blank line gives no entry, and last.mp3 is dropped because no line break
    // follows it.
    files->write("list.txt", std::string(40, 'x') + "\r\n\r\nshort.mp3\nlast.mp3");
    EXPECT_EQ(getFileListFrom("list.txt"), (std::vector<std::string>{std::string(32, 'x'), "short.mp3"}));
    EXPECT_TRUE(getFileListFrom("missing.txt").empty());
}

TEST_F(SoundTest, PreloadsTheThreeListsFromTheirFolders) {
    // The sample folder must be in place before the player is fetched, because the preload reads
    // its lists from the search path.
    foundation_test::useSampleData();
    SoundPlayer* player = SoundPlayer::getInstance();
    // The calls are compared as a complete ordered list, so the preload has to be finished before
    // they are read.
    player->waitForPreload();
    std::vector<std::string> preloaded;
    for (const auto& call : audio()->getCalls("preloadEffect")) preloaded.push_back(call.path);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sounds/SFX/tan.mp3", "sounds/SFX/button.mp3",
                                                   "sounds/game/Combo1.mp3", "sounds/game/Eliminate_1.mp3",
                                                   "sounds/game/Eliminate_Special_line.mp3",
                                                   "sounds/Vocal/welcome.mp3"}));
    EXPECT_TRUE(audio()->isEffectPreloaded("sounds/SFX/tan.mp3"));
}

TEST_F(SoundTest, EventSoundsByKind) {
    const struct {
        void (*play)(int);
        int kind;
        const char* sound;  // null: silent
    } cases[] = {
        {audio_eliminate_effect, 1, "sounds/game/Eliminate_Special_line.mp3"},
        {audio_eliminate_effect, 2, "sounds/game/Eliminate_Special_line.mp3"},
        {audio_eliminate_effect, 3, "sounds/game/Eliminate_Special_cross.mp3"},
        {audio_eliminate_effect, 5, "sounds/game/Eliminate_Special_color.mp3"},
        {audio_eliminate_effect, 12, "sounds/game/Eliminate_Special_lineline.mp3"},
        {audio_eliminate_effect, 33, "sounds/game/Eliminate_Special_linecross.mp3"},
        {audio_eliminate_effect, 35, "sounds/game/Eliminate_Special_colorline.mp3"},
        {audio_eliminate_effect, 55, "sounds/game/Eliminate_Special_colorcolor.mp3"},
        {audio_eliminate_effect, 4, nullptr},
        {audio_create_effect, 6, "sounds/game/Create_Special_cross.mp3"},
        {audio_create_effect, 2, nullptr},
        {audio_use_tool, 0, "sounds/game/Prop_Bomb.mp3"},
        {audio_use_tool, 2, "sounds/game/Prop_Ranbow.mp3"},
        {audio_use_tool, 7, "sounds/game/Prop_Refresh.mp3"},
        {audio_use_tool, 1, nullptr},
        {audio_combo, 4, "sounds/game/Combo4.mp3"},
        {audio_eliminate, 2, "sounds/game/Eliminate_2.mp3"},
        {audio_touch, 9, "sounds/tap.mp3"},
    };
    for (const auto& c : cases) {
        // Neighbouring cases can share a path, as kinds 1 and 2 do, and without this second the
        // limiter would refuse the repeat.
        later(1);
        audio()->clearCalls();
        c.play(c.kind);
        if (c.sound)
            EXPECT_EQ(played(), std::vector<std::string>{c.sound}) << c.kind;
        else
            EXPECT_TRUE(played().empty()) << c.kind;
    }
}

TEST_F(SoundTest, TheFoundationsEffectsPlayThroughThePlayer) {
    later(1);
    // The path must arrive at the engine unchanged.
    Services::get().callPlayEffect("sounds/tap.mp3");
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/tap.mp3"});
}

} // namespace
