// The file service with the Java side: the writable and external folders it gives, the
// assets through the context's asset manager, packages mounted through the engine as the
// start does, and the settings file in the writable folder.
#include "core/FileUtils.h"
#include "core/Preferences.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/core/CoreFiles.h"
#include "tests/core/android/BridgeTest.h"

namespace {

using testing_support::JavaSide;

constexpr const char* kCore = "com/libKelvo/CoreManagerNative";

class JavaSideFilesTest : public coretest::BridgeTest {
protected:
    static kelvo::FileUtils* files() { return kelvo::FileUtils::getInstance(); }
    std::string writable() const { return sample.files(); }

    coretest::CoreFiles sample;
};

TEST_F(JavaSideFilesTest, TheWritableFolderIsAskedOnceAndEndsWithASlash) {
    JavaSide::answerString(kCore, "getWritablePath", writable());
    startBridge();
    EXPECT_EQ(files()->getWritablePath(), writable() + "/");
    EXPECT_EQ(files()->getWritablePath(), writable() + "/");
    EXPECT_EQ(JavaSide::journal(kCore, "getWritablePath").size(), 1u);
    EXPECT_EQ(logged("KELVOFileUtils-android"),
              std::vector<std::string>{"getWritablePath s_WritablePath = " + writable() + "/\n"});

    // No external folder from the Java side: the writable one stands in, and is kept.
    EXPECT_EQ(files()->getExternalPath(), writable() + "/");
    EXPECT_EQ(files()->getExternalPath(), writable() + "/");
    EXPECT_EQ(JavaSide::journal(kCore, "getExternalPath").size(), 1u);
}

TEST_F(JavaSideFilesTest, TheExternalFolderComesFromTheJavaSide) {
    JavaSide::answerString(kCore, "getExternalPath", "/sdcard/game");
    startBridge();
    EXPECT_EQ(files()->getExternalPath(), "/sdcard/game/");
    EXPECT_EQ(files()->getWritablePath(), "");
}

TEST_F(JavaSideFilesTest, PackagesMountFromTheContextsAssetsThroughTheEngine) {
    sample.asset("a.txt", "asset");
    sample.asset("config/t.csv", "from the assets");
    sample.package("001.zpk", {{"config/t.csv", "from the package"}, {"ui/Game.csb", "layout"}});
    JavaSide::answerContext(sample.assets());
    JavaSide::answerString(kCore, "getWritablePath", writable());
    startBridge();

    engine::FileUtils* engineFiles = engine::FileUtils::getInstance();
    engineFiles->addZpkFile("001.zpk");
    EXPECT_EQ(engineFiles->getZpkPaths(), std::vector<std::string>{"001.zpk"});
    EXPECT_EQ(engineFiles->getStringFromFile("config/t.csv"), "from the package");
    EXPECT_EQ(engineFiles->getStringFromFile("ui/Game.csb"), "layout");
    EXPECT_EQ(engineFiles->getStringFromFile("a.txt"), "asset");
    EXPECT_EQ(files()->getFileData("a.txt"), "asset");

    // The package's copy went to the writable folder and left no entry there.
    EXPECT_TRUE(std::filesystem::is_empty(writable()));
    bool copyLogged = false;
    for (const std::string& line : logged("zpFileLog"))
        copyLogged |= line.rfind("filePath = " + writable() + "/001.zpk.", 0) == 0;
    EXPECT_TRUE(copyLogged);
    const std::vector<std::string> manager = logged("KELVOFileUtils-android");
    ASSERT_FALSE(manager.empty());
    EXPECT_EQ(manager[0].rfind("0000000 assetmanager = 0x", 0), 0u) << manager[0];
}

TEST_F(JavaSideFilesTest, TheSettingsFileLivesInTheWritableFolder) {
    JavaSide::answerString(kCore, "getWritablePath", writable());
    startBridge();
    kelvo::Preferences* prefs = kelvo::Preferences::getInstance();
    EXPECT_EQ(prefs->path(), writable() + "/KelvoPrefs.xml");
    EXPECT_TRUE(prefs->setValue<bool>("UserAgreementAccept", true));
    prefs->flush();
    EXPECT_NE(zptest::readFile(writable() + "/KelvoPrefs.xml")
                  .find("<UserAgreementAccept>true</UserAgreementAccept>"),
              std::string::npos);
}

} // namespace
