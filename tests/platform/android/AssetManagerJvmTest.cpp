// The asset manager taken from the Java side, as the file service takes it from the
// context's getAssets().
#include "platform/android/AssetManager.h"
#include "tests/platform/android/AssetFolder.h"
#include "tests/support/JniCheck.h"
#include "tests/support/JvmTest.h"

namespace {

using testing_support::JavaSide;
using testing_support::LocalFrame;

class AssetManagerJvmTest : public testing_support::JvmTest {
protected:
    // AAssetManager_fromJava of getContext().getAssets(), called as the system calls it.
    AAssetManager* managerFromContext() {
        JNIEnv* e = env();
        LocalFrame frame(e);
        jclass core = e->FindClass("com/libKelvo/CoreManagerNative");
        jmethodID getContext = e->GetStaticMethodID(core, "getContext", "()Landroid/content/Context;");
        jobject context = e->CallStaticObjectMethod(core, getContext);
        EXPECT_FALSE(e->ExceptionCheck());
        jclass contextClass = e->GetObjectClass(context);
        jmethodID getAssets =
            e->GetMethodID(contextClass, "getAssets", "()Landroid/content/res/AssetManager;");
        jobject assets = e->CallObjectMethod(context, getAssets);
        EXPECT_FALSE(e->ExceptionCheck());
        return AAssetManager_fromJava(e, assets);
    }

    android_test::AssetFolder folder;
};

TEST_F(AssetManagerJvmTest, ContextAssetsReadTheirFolder) {
    JavaSide::answerContext(folder.root());
    AAssetManager* mgr = managerFromContext();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr, ndk::assetManagerForFolder(folder.root()));
    AAsset* asset = AAssetManager_open(mgr, "a.txt", AASSET_MODE_BUFFER);
    ASSERT_NE(asset, nullptr);
    char buf[8] = {};
    EXPECT_EQ(AAsset_read(asset, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "hello");
    AAsset_close(asset);
}

TEST_F(AssetManagerJvmTest, NoFolderOrNoAssetManagerGivesNull) {
    // The app context of this process names no asset folder.
    EXPECT_EQ(managerFromContext(), nullptr);
    EXPECT_EQ(AAssetManager_fromJava(env(), nullptr), nullptr);
    EXPECT_EQ(AAssetManager_fromJava(nullptr, nullptr), nullptr);

    // Any other object: the failed look-up is cleared, so the JVM has nothing to complain of.
    LocalFrame frame(env());
    jstring notAnAssetManager = env()->NewStringUTF("assets");
    EXPECT_EQ(AAssetManager_fromJava(env(), notAnAssetManager), nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
}

} // namespace
