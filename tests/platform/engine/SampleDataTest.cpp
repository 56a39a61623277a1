// The kits' sample files as the game ships them: read from the packages the build makes
// (001.zpk, 002.zpk), mounted from the assets as the start does.
#include "core/android/FileUtilsAndroid.h"
#include "core/zp/FileUtils.h"
#include "platform/android/AssetManager.h"
#include "platform/engine/animation/ActionTimeline.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Loads the game's shipped layouts, skeleton, armature, particle file and shader through the
// engine's own loaders, so a broken package, path or parser shows up as a failed check. Set-up
// runs before each test and its order counts: the base engine first, then the file forwarding and
// the asset folder, and the two packages last, since they are found in those assets. The tests
// check the parts that other code can build on, such as names, tags and sizes, rather than whole
// files.
class SampleDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kelvo::FileUtilsAndroid::installForwarding();
        kelvo::FileUtilsAndroid::setAssetManager(ndk::assetManagerForFolder(GAME_ASSETS_DIR));
        zp::FileUtils::getInstance()->addZpkFile("001.zpk");
        zp::FileUtils::getInstance()->addZpkFile("002.zpk");
    }
};

TEST_F(SampleDataTest, PieceLayoutsHaveAFruitAndAPositionTimelineFirst) {
    for (const char* file : {"res/putong.csb", "res/shuidi.csb"}) {
        SCOPED_TRACE(file);
        Node* root = LayoutLoader::createNode(file);
        ASSERT_NE(root, nullptr);
        Node* fruit = root->getChildByName("fruit");
        ASSERT_NE(fruit, nullptr);
        auto* data = editor::ComExtensionData::getFrom(fruit);
        ASSERT_NE(data, nullptr);
        auto* action = LayoutLoader::createTimeline(file);
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->getTimelines().empty());
        // The timeline is taken by position, not searched for by tag, so a layout file with the
        // same timelines in another order fails here.
        auto* first = action->getTimelines()[0];
        EXPECT_EQ(first->getActionTag(), data->getActionTag());
        EXPECT_NE(dynamic_cast<timeline::PositionFrame*>(first->getFrames()[0]), nullptr);
        EXPECT_GT(action->getDuration(), 0);
    }
    // The cast gives null both for a missing root and for a root of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<ui::Layout*>(LayoutLoader::createNode("res/gallery.csb")), nullptr);
}

TEST_F(SampleDataTest, SkeletonArmatureAndParticleLoad) {
    auto* skeleton = skeleton::SkeletonAnimation::createWithJsonFile(
        "armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1.json", "armatureSpin/xiaochu_Export/xiaochu_1/xiaochu_1.atlas");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->findAnimation("animation"), nullptr);
    // Half a second has an exact float form, so the tolerance hides nothing here.
    EXPECT_FLOAT_EQ(skeleton->findAnimation("animation")->duration, 0.5f);

    // The description file is registered first, because the armature below is then asked for by
    // its bare name and no path.
    ASSERT_TRUE(editor::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/danke/danke.ExportJson"));
    auto* armature = editor::Armature::create("danke");
    ASSERT_NE(armature, nullptr);
    EXPECT_GE(armature->getAnimation()->getMovementCount(), 2);  // "shake" and "crack", and the board's

    auto* particle = ParticleSystemQuad::create("particle/clicktip/zjm.plist");
    ASSERT_NE(particle, nullptr);
    // Stops the test here on null, because the next line reads the texture's width through this
    // pointer.
    ASSERT_NE(particle->getTexture(), nullptr) << "decoded from the inline data";
    EXPECT_EQ(particle->getTexture()->getPixelsWide(), 16);
    EXPECT_GT(particle->getDuration(), 0);

    std::string fragment = FileUtils::getInstance()->getStringFromFile("shaders/effect_tint.fsh");
    // A read that gave back an empty string would fail here too, as find then answers npos.
    EXPECT_NE(fragment.find("uniform float u_strength;"), std::string::npos);
}

} // namespace
