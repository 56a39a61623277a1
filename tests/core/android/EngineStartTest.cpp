// The engine's start hands its Java VM to the Java bridge on the main thread right before
// the launch, and the engine's file service forwards to the SDK's from the library's load.
#include "core/android/JNIHelper.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/files/FileUtils.h"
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

TEST_F(EngineStartTest, TheEnginesFileServiceForwardsFromTheLibrarysLoad) {
    const engine::FileUtils::Hooks& hooks = engine::FileUtils::getInstance()->getHooks();
    EXPECT_TRUE(hooks.fullPathForFilename && hooks.isFileExist && hooks.getFileSize && hooks.readFile);
    EXPECT_TRUE(hooks.setSearchPaths && hooks.addSearchPath);
    EXPECT_TRUE(hooks.addZpkFile && hooks.getZpkPaths && hooks.setZpkPaths);
}

} // namespace
