// The engine's start hands its Java VM to the Java bridge on the main thread right before
// the launch, and the engine's file service forwards to the SDK's from the library's load.
#include "core/FileUtils.h"
#include "core/android/JNIHelper.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/core/CoreFiles.h"
#include "tests/core/android/BridgeTest.h"

#include <thread>

namespace {

using testing_support::JavaVm;

class LaunchRecorder : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        launched = true;
        vmAtLaunch = kelvo::JNIHelper::getJavaVM();
        contextAtLaunch = kelvo::JNIHelper::getContext() != nullptr;
        threadAtLaunch = std::this_thread::get_id();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool launched = false;
    JavaVM* vmAtLaunch = nullptr;
    bool contextAtLaunch = false;
    std::thread::id threadAtLaunch;
};

class EngineStartTest : public coretest::BridgeTest {};

TEST_F(EngineStartTest, TheStartHandsTheVmOverRightBeforeTheLaunch) {
    EXPECT_EQ(kelvo::JNIHelper::getJavaVM(), nullptr);
    LaunchRecorder app;
    EXPECT_TRUE(engine::Application::start(JavaVm::vm()));
    EXPECT_TRUE(app.launched);
    EXPECT_EQ(app.vmAtLaunch, JavaVm::vm());
    EXPECT_TRUE(app.contextAtLaunch);
    EXPECT_EQ(app.threadAtLaunch, std::this_thread::get_id());
    EXPECT_EQ(logged("kelvo"), std::vector<std::string>{"setJavaVM\n"});
}

// Nothing here installs the forwarding: loading the library did. Each engine operation is
// answered by the SDK's file service (packages first, then the context's assets), which
// the engine alone could not do: it has no packages and no asset manager.
TEST_F(EngineStartTest, TheEnginesFileServiceForwardsFromTheLibrarysLoad) {
    coretest::CoreFiles sample;
    sample.asset("ui/Game.csb", "layout");
    sample.asset("res/only-res.txt", "res");
    sample.package("001.zpk", {{"config/t.csv", "from the package"}});
    sample.package("002.zpk", {{"config/t.csv", "from the second"}, {"two.txt", "2"}});
    testing_support::JavaSide::answerContext(sample.assets());
    testing_support::JavaSide::answerString("com/libKelvo/CoreManagerNative", "getWritablePath", sample.files());
    startBridge();

    engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
    engineFiles->addZpkFile("001.zpk");
    engineFiles->addZpkFile("002.zpk");
    EXPECT_EQ(engineFiles->getZpkPaths(), (std::vector<std::string>{"001.zpk", "002.zpk"}));
    EXPECT_EQ(engineFiles->getStringFromFile("config/t.csv"), "from the package");
    engineFiles->setZpkPaths({"002.zpk"});
    EXPECT_EQ(engineFiles->getStringFromFile("config/t.csv"), "from the second");

    EXPECT_EQ(engineFiles->fullPathForFilename("ui/Game.csb"), "assets/ui/Game.csb");
    EXPECT_EQ(engineFiles->fullPathForFilename("two.txt"), "two.txt"); // a member is its own path
    EXPECT_TRUE(engineFiles->isFileExist("ui/Game.csb"));
    EXPECT_FALSE(engineFiles->isFileExist("ui/none.csb"));
    EXPECT_EQ(engineFiles->getFileSize("ui/Game.csb"), 6);
    std::string out;
    EXPECT_EQ(engineFiles->getContents("ui/Game.csb", out), engine::FileUtils::Status::OK);
    EXPECT_EQ(out, "layout");
    EXPECT_EQ(engineFiles->getContents("ui/none.csb", out), engine::FileUtils::Status::NotExists);

    engineFiles->setSearchPaths({"res"});
    EXPECT_EQ(kelvo::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"assets/res/", "assets/"}));
    EXPECT_EQ(engineFiles->getStringFromFile("only-res.txt"), "res");
    engineFiles->addSearchPath("/sd/", true);
    EXPECT_EQ(kelvo::FileUtils::getInstance()->getSearchPaths().front(), "/sd/");
}

} // namespace
