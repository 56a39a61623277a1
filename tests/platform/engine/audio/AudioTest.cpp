// The audio engine over sounds in a package and among the assets: where each play found
// its sound (a package member's opened-file info), effect ids and states, music, volumes,
// preloading from several threads, and the record of every call.
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "tests/platform/engine/PackagedFiles.h"

#include <thread>
#include <unistd.h>

using namespace engine;
using testing_support::PackagedFiles;
using State = SimpleAudioEngine::EffectState;

namespace {

// Each test makes calls on the single SimpleAudioEngine and then reads back its state and its
// record of calls, so nothing here depends on sound being heard. The fixture supplies two sounds
// packed as members and one plain asset, which lets a test tell by a call's source where the
// engine found the file. Ids returned by playEffect are the handles for later pause, resume and
// stop calls. The tests compare whole lists of calls, so each has to begin with an empty record.
class AudioTest : public PackagedFiles {
protected:
    void SetUp() override {
        PackagedFiles::SetUp();
        // The engine is shared by the whole process. Without ending it here, calls from an earlier
        // test would still be in the record and break checks such as the single play expected
        // below.
        SimpleAudioEngine::end();
        pack({{"sounds/tap.mp3", std::string(1500, 't')}, {"sounds/bg_game.mp3", std::string(4000, 'b')}});
        asset("sounds/SFX/tan.mp3", "tan bytes");
    }
    static SimpleAudioEngine* audio() { return SimpleAudioEngine::getInstance(); }
};

TEST_F(AudioTest, PackageMembersPlayFromTheirOpenedFileInfo) {
    unsigned int id = audio()->playEffect("sounds/tap.mp3", false, 1.5f, -0.5f, 0.8f);
    EXPECT_GE(id, 1u);
    std::vector<SimpleAudioEngine::Call> plays = audio()->getCalls("playEffect");
    // This has to be an ASSERT, because plays[0] is read next.
    ASSERT_EQ(plays.size(), 1u);
    const SimpleAudioEngine::Call& c = plays[0];
    EXPECT_EQ(c.source, "package");
    EXPECT_EQ(c.id, id);
    EXPECT_FLOAT_EQ(c.pitch, 1.5f);
    EXPECT_FLOAT_EQ(c.pan, -0.5f);
    EXPECT_FLOAT_EQ(c.gain, 0.8f);
    ASSERT_GE(c.member.fd, 0);
    ASSERT_EQ(c.member.length, 1500);
    std::string bytes(1500, '\0');
    // pread takes its offset as an argument, so the member is read from its start within the
    // package. A return of 1500 also rules out a short read.
    ASSERT_EQ(pread(c.member.fd, bytes.data(), bytes.size(), c.member.start), 1500);
    EXPECT_EQ(bytes, std::string(1500, 't')) << "the descriptor reads the member's bytes";

    EXPECT_GE(audio()->playEffect("sounds/SFX/tan.mp3"), 1u);
    EXPECT_EQ(audio()->getCalls("playEffect").back().source, "file") << "an asset outside the packages";
    ndk::LogSink::clear();
    // Zero is the answer for a sound that was not found, which is why real ids start at 1.
    EXPECT_EQ(audio()->playEffect("sounds/none.mp3"), 0u);
    EXPECT_EQ(logLines("no sound \"sounds/none.mp3\"").size(), 1u);
}

TEST_F(AudioTest, EffectsHaveTheirOwnIdsAndStates) {
    unsigned int a = audio()->playEffect("sounds/tap.mp3", true);
    unsigned int b = audio()->playEffect("sounds/tap.mp3");
    unsigned int c = audio()->playEffect("sounds/SFX/tan.mp3");
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(audio()->getPlayingEffectCount(), 3u);
    audio()->pauseEffect(a);
    EXPECT_EQ(audio()->getEffectState(a), State::PAUSED);
    // The first effect is already paused, so this stops the other two from counting as playing and
    // the count drops from 3 to 0.
    audio()->pauseAllEffects();
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
    audio()->resumeEffect(b);
    EXPECT_EQ(audio()->getEffectState(b), State::PLAYING);
    // This also brings back the first effect, although it was paused on its own before the pause
    // of all.
    audio()->resumeAllEffects();
    EXPECT_EQ(audio()->getPlayingEffectCount(), 3u);
    audio()->stopEffect(c);
    EXPECT_EQ(audio()->getEffectState(c), State::STOPPED);
    audio()->stopAllEffects();
    EXPECT_EQ(audio()->getPlayingEffectCount(), 0u);
    // The third effect had the highest id so far. A new id above it shows that stopping everything
    // does not restart the numbering.
    EXPECT_GT(audio()->playEffect("sounds/tap.mp3"), c) << "ids never repeat";

    // Volumes are held to 0..1: 1.7 reads back as 1 and -1 as 0.
    audio()->setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    audio()->setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    std::vector<std::string> ops;
    for (const auto& call : audio()->getCalls()) ops.push_back(call.op);
    // A call on all effects leaves one entry, not one per effect, and the getters leave none.
    EXPECT_EQ(ops, (std::vector<std::string>{"playEffect", "playEffect", "playEffect", "pauseEffect", "pauseAllEffects",
                                             "resumeEffect", "resumeAllEffects", "stopEffect", "stopAllEffects",
                                             "playEffect", "setEffectsVolume", "setEffectsVolume"}));
}

TEST_F(AudioTest, OneMusicAtATime) {
    audio()->playBackgroundMusic("sounds/bg_game.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusic(), "sounds/bg_game.mp3");
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic("sounds/SFX/tan.mp3", false);
    EXPECT_EQ(audio()->getBackgroundMusic(), "sounds/SFX/tan.mp3") << "replaces the one before";
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusic(), "");
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "nothing to resume";
    EXPECT_TRUE(audio()->getCalls("playBackgroundMusic")[0].loop);
}

TEST_F(AudioTest, PreloadsFromSeveralThreadsAtOnce) {
    Members members;
    for (int i = 0; i < 30; ++i) members.emplace_back("sounds/game/s" + std::to_string(i) + ".mp3", std::string(100 + i, 'x'));
    pack(members);
    auto preloadAll = [&members] {
        for (const auto& m : members) SimpleAudioEngine::getInstance()->preloadEffect(m.first);
    };
    std::thread loader(preloadAll);
    // Both threads walk the same 30 names, and a repeated preload is recorded too, which gives the
    // 60 entries checked below.
    preloadAll();
    for (int i = 0; i < 30; ++i) audio()->playEffect("sounds/tap.mp3");
    // The join must come before the record is counted, and before members, which the thread reads
    // by reference, goes out of scope.
    loader.join();
    for (const auto& m : members) EXPECT_TRUE(audio()->isEffectPreloaded(m.first)) << m.first;
    EXPECT_EQ(audio()->getCalls("preloadEffect").size(), 60u);
    for (const auto& c : audio()->getCalls("preloadEffect")) EXPECT_EQ(c.source, "package");
    audio()->preloadEffect("sounds/none.mp3");
    EXPECT_FALSE(audio()->isEffectPreloaded("sounds/none.mp3"));
}

} // namespace
