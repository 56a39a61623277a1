// The file service with the Java side: the writable and external folders it gives, the
// assets through the context's asset manager, packages mounted through the engine as the
// start does, and the settings file in the writable folder.
#include "core/FileUtils.h"
#include "core/Preferences.h"
#include "core/zp/FileUtils.h"
#include "platform/engine/files/FileUtils.h"
#include "tests/core/CoreFiles.h"
#include "tests/core/android/BridgeTest.h"
#include "tests/core/zp/PackageBytes.h"

#include <unistd.h>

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

// The Java side asks for a member as an open file with a real java.io.FileDescriptor and two
// holders, reads the bytes through it at the start and length it was given, and closes it
// (standin.OpenedMember): the native side's own descriptor stays usable.
TEST_F(JavaSideFilesTest, TheJavaSideReadsAMemberThroughARealFileDescriptor) {
    const std::string sound = zptest::randomBytes(7000, 3);
    sample.package("001.zpk", {{"sounds/a.mp3", sound}, {"sounds/b.mp3", "second sound"}});
    JavaSide::answerContext(sample.assets());
    JavaSide::answerString(kCore, "getWritablePath", writable());
    startBridge();
    engine::FileUtils::getInstance()->addZpkFile("001.zpk");

    struct Opened {
        int result;
        bool valid;
        long long start, length;
        bool hasBytes;
        std::string bytes;
    };
    auto openFromJava = [this](const char* name) {
        testing_support::LocalFrame frame(env());
        jclass cls = env()->FindClass("standin/OpenedMember");
        jmethodID open = env()->GetStaticMethodID(cls, "open", "(Ljava/lang/String;)Lstandin/OpenedMember;");
        jobject m = env()->CallStaticObjectMethod(cls, open, env()->NewStringUTF(name));
        EXPECT_FALSE(testing_support::failOnJavaException(env(), name));
        Opened out{};
        if (!m) return out;
        out.result = env()->GetIntField(m, env()->GetFieldID(cls, "result", "I"));
        out.valid = env()->GetBooleanField(m, env()->GetFieldID(cls, "validAfterCall", "Z"));
        out.start = env()->GetLongField(m, env()->GetFieldID(cls, "start", "J"));
        out.length = env()->GetLongField(m, env()->GetFieldID(cls, "length", "J"));
        auto bytes = static_cast<jbyteArray>(env()->GetObjectField(m, env()->GetFieldID(cls, "bytes", "[B")));
        out.hasBytes = bytes != nullptr;
        if (bytes) {
            out.bytes.resize(static_cast<size_t>(env()->GetArrayLength(bytes)));
            env()->GetByteArrayRegion(bytes, 0, env()->GetArrayLength(bytes),
                                      reinterpret_cast<jbyte*>(&out.bytes[0]));
        }
        return out;
    };

    const Opened first = openFromJava("sounds/a.mp3");
    EXPECT_GE(first.result, 0);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.start, 0);
    EXPECT_EQ(first.length, 7000);
    EXPECT_EQ(first.bytes, sound);

    // Java closed its descriptor; the front's is another one and still reads the member.
    const zp::OpenedFileInfo info = zp::FileUtils::getInstance()->getOpenedFile("sounds/a.mp3");
    EXPECT_NE(first.result, info.fd);
    std::string again(sound.size(), '\0');
    ASSERT_EQ(pread(info.fd, &again[0], again.size(), info.start), static_cast<ssize_t>(sound.size()));
    EXPECT_EQ(again, sound);
    EXPECT_EQ(openFromJava("sounds/a.mp3").bytes, sound);
    EXPECT_EQ(openFromJava("SOUNDS/B.MP3").bytes, "second sound");

    // No such member: -1, and nothing filled.
    const Opened missing = openFromJava("sounds/none.mp3");
    EXPECT_EQ(missing.result, -1);
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.start, -7);
    EXPECT_EQ(missing.length, -7);
    EXPECT_FALSE(missing.hasBytes);
}

} // namespace
