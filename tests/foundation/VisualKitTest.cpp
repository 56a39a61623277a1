// The particle factories, the skeleton cache, the timeline player and the resource
// preloader, on the sample data and on small files of their own.
#include "foundation/CParticleFactory.h"
#include "foundation/PRELOAD_RES.h"
#include "foundation/SkeletonAnimationEx.h"
#include "foundation/TimelinePlayer.h"

#include "platform/engine/animation/Frame.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/Timeline.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using engine::timeline::ActionTimeline;

// Checks that visual resources are loaded once, shared where they can be, and refused cleanly when
// files are absent. The particle tests write small property lists and a real picture to temporary
// files, or use the sample data; the skeleton and timeline tests load twice and compare what comes
// back. The preloader is stepped frame by frame until it reports one hundred, and its list is then
// compared with the files of the sample game.
class VisualKitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
    }
    // Builds a short particle list, ten particles over half a second. An empty argument leaves its
    // key out altogether, so a test can describe a list with no texture name or no inline picture.
    static std::string plist(const std::string& textureName, const std::string& inlineData = "") {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>duration</key><real>0.5</real><key>maxParticles</key><integer>10</integer>"
                        "<key>particleLifespan</key><real>0.2</real>";
        if (!textureName.empty()) s += "<key>textureFileName</key><string>" + textureName + "</string>";
        if (!inlineData.empty()) s += "<key>textureImageData</key><string>" + inlineData + "</string>";
        return s + "</dict></plist>";
    }
    static std::string png() {
        std::ifstream in(std::string(GAME_DATA_DIR) + "/common/button.png", std::ios::binary);
        // Stream buffer iterators copy the raw bytes; formatted reading would skip whitespace and
        // damage the picture.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(VisualKitTest, ParticleTexturesAreFoundBesideTheirList) {
    foundation_test::TableFiles files;
    // This is the one picture written. The list naming elsewhere/star.png can therefore get a
    // texture only if the folder in that name is replaced by the list's own.
    files.write("fx/star.png", png());
    files.write("fx/bare.plist", plist("star.png"));
    files.write("fx/other.plist", plist("elsewhere/star.png"));
    files.write("fx/none.plist", plist("missing.png"));
    for (const char* name : {"fx/bare.plist", "fx/other.plist"}) {
        CParticleFactory* factory = CParticleFactory::create(name);
        ASSERT_NE(factory, nullptr) << name;
        ASSERT_NE(factory->getTexture(), nullptr) << name;
        engine::ParticleSystemQuad* particle = factory->createParticle();
        ASSERT_NE(particle, nullptr);
        // Particles share the factory's texture object instead of loading another.
        EXPECT_EQ(particle->getTexture(), factory->getTexture());
    }
    // A missing picture still gives a factory, just without a texture, whereas a missing list
    // gives no factory at all.
    CParticleFactory* none = CParticleFactory::create("fx/none.plist");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTexture(), nullptr);
    EXPECT_EQ(CParticleFactory::create("fx/absent.plist"), nullptr);
    // The folder in the name is dropped and the list's folder put in front: a/b.png with fx/
    // becomes fx/b.png. A name already under fx/ comes out unchanged.
    EXPECT_EQ(CParticleFactory::resolveTextureName("a/b.png", "fx/"), "fx/b.png");
    EXPECT_EQ(CParticleFactory::resolveTextureName("fx/b.png", "fx/"), "fx/b.png");
}

TEST_F(VisualKitTest, InlinePictureServesWhenTheFileIsMissing) {
    foundation_test::useSampleData();
    CParticleFactory* factory = CParticleFactory::create("particle/clicktip/zjm.plist");
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(factory->getTexture(), nullptr);
    // A width above zero shows that a picture was really decoded, not just that a texture object
    // exists.
    EXPECT_GT(factory->getTexture()->getPixelsWide(), 0);
    // A finite system removes itself once it is done.
    engine::ParticleSystemQuad* particle = factory->createParticle();
    // Without this flag the finished system would remain a child of the scene, and the count would
    // not return to zero.
    particle->setAutoRemoveOnFinish(true);
    scene()->addChild(particle);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    seconds(2);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(VisualKitTest, ManagerKeepsFactoriesUntilPurged) {
    foundation_test::useSampleData();
    CParticleFactory* factory = CParticleFactory::create("particle/clicktip/zjm.plist");
    CParticleFactoryManager::sharedFactoryManager()->addParticleFactory("tip", factory);
    // The factory from create is autoreleased. After the pool is drained, the single reference
    // left is the manager's, so the pointer stays valid until purge.
    frames(2);  // the pool is drained
    EXPECT_EQ(CParticleFactoryManager::sharedFactoryManager()->getParticleFactory("tip"), factory);
    EXPECT_EQ(factory->getReferenceCount(), 1u);
    EXPECT_NE(factory->createParticle(), nullptr);
    EXPECT_EQ(CParticleFactoryManager::sharedFactoryManager()->getParticleFactory("other"), nullptr);
    CParticleFactoryManager::purge();
    // After purge the pointer held in factory must not be used, so the check asks the manager by
    // name instead.
    EXPECT_EQ(CParticleFactoryManager::sharedFactoryManager()->getParticleFactory("tip"), nullptr);
}

TEST_F(VisualKitTest, SkeletonFilesAreReadOnceAndShared) {
    foundation_test::useSampleData();
    const std::string base = "armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1";
    SkeletonAnimationEx* cache = SkeletonAnimationEx::getInstance();
    // The two skeletons ask for different scales on purpose. They must share the parsed data, yet
    // each keeps its own scale, so the scale cannot be baked into what the cache stores.
    auto* one = cache->create(base + ".json", base + ".atlas", 0.5f);
    ASSERT_NE(one, nullptr);
    auto* two = cache->create(base + ".json", base + ".atlas", 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->getSkeletonData(), two->getSkeletonData());
    EXPECT_FLOAT_EQ(one->getScale(), 0.5f);
    EXPECT_EQ(cache->create("none.json", "none.atlas", 1), nullptr);
    // A failed load leaves no entry behind, so the name does not count as loaded.
    EXPECT_FALSE(cache->isLoaded("none.json"));
}

TEST_F(VisualKitTest, TimelineWithoutItsMoveFindsThePieceByThePrototype) {
    foundation_test::useSampleData();
    TimelinePlayer* player = TimelinePlayer::getInstance();
    // The true asks for the position move to be dropped while loading. The loop below looks at the
    // first frame of each line, which tells what kind of line it is.
    player->addTimeline("res/putong.csb", true);
    ActionTimeline* kept = player->getTimeline("res/putong.csb");
    ASSERT_NE(kept, nullptr);
    for (auto* line : kept->getTimelines())
        EXPECT_EQ(dynamic_cast<engine::timeline::PositionFrame*>(line->getFrames().front()), nullptr);
    size_t lines = kept->getTimelines().size();
    // Passing false would keep the move if the file were read again. The same pointer and the same
    // number of lines show that the first load decides.
    player->addTimeline("res/putong.csb", false);  // already loaded: nothing changes
    EXPECT_EQ(player->getTimeline("res/putong.csb"), kept);
    EXPECT_EQ(kept->getTimelines().size(), lines);

    auto* piece = engine::Sprite::create();
    piece->setPosition(50, 60);
    scene()->addChild(piece);
    // The piece is a bare sprite that did not come from the file. createAction attaches extension
    // data carrying the action tag 1001, so that the timeline's lines can be matched to this node.
    ActionTimeline* action = player->createAction(piece, "res/putong.csb", "fruit", false);
    ASSERT_NE(action, nullptr);
    // The piece runs an action of its own, so the kept timeline is not tied to a single node.
    EXPECT_NE(action, kept);
    ASSERT_NE(engine::editor::ComExtensionData::getFrom(piece), nullptr);
    EXPECT_EQ(engine::editor::ComExtensionData::getFrom(piece)->getActionTag(), 1001);
    bool ended = false;
    action->setLastFrameCallFunc([&] { ended = true; });
    piece->runAction(action);
    seconds(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(50, 60));  // the move was dropped
}

TEST_F(VisualKitTest, PreloaderStepsToOneHundred) {
    foundation_test::TableFiles files;
    files.write("sounds/list.txt", "");
    gg_list_res();
    // Listing again must rebuild the list, not append to it: the size stays 25, not 50.
    gg_list_res();
    ASSERT_EQ(gg_res_list().size(), 25u);
    EXPECT_EQ(gg_res_list()[0].path, "TileMap/elem.png");
    EXPECT_EQ(gg_res_list()[12].path, "armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1");
    // The first call finishes one entry of 25, and 1 * 100 / 25 is 4.
    EXPECT_EQ(gg_load_res(), 4);
    // The loader thread reads the pictures: frames are pumped until it has answered, with a
    // bound of real time.
    int last = 4, calls = 1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (last < 100 && std::chrono::steady_clock::now() < deadline) {
        frames(1);
        // After 25 calls the loop sleeps a millisecond each time round, giving the loader thread
        // time instead of spinning.
        if (calls >= 25) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int now = gg_load_res();
        EXPECT_GE(now, last);
        last = now;
        ++calls;
    }
    // The loop also ends at its deadline; this check tells a finished load from one that ran out
    // of time.
    EXPECT_EQ(last, 100);
    // The six textures arrive on later frames: one hundred comes only after every entry.
    EXPECT_GE(calls, 19);
}

} // namespace

namespace {

TEST_F(VisualKitTest, EveryPreloadedResourceIsInTheSampleGame) {
    foundation_test::useSampleData();
    gg_list_res();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const PRELOAD_RES& res : gg_res_list()) {
        // A skeleton entry holds a path without an extension and stands for two files; the other
        // entries name their file in full.
        if (res.kind == PRELOAD_RES::SKELETON) {
            EXPECT_TRUE(files->isFileExist(res.path + ".json")) << res.path;
            EXPECT_TRUE(files->isFileExist(res.path + ".atlas")) << res.path;
        } else {
            EXPECT_TRUE(files->isFileExist(res.path)) << res.path;
        }
    }
}

} // namespace
