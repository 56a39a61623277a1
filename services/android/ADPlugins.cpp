// The ad plugins' hand-over to the Java side.
#include "services/android/ADPlugins.h"

#include "core/FileUtils.h"
#include "core/Log.h"
#include "core/android/JNIHelper.h"
#include "core/zp/FileUtils.h"

#include <jni.h>

namespace kelvo {
namespace ad {

namespace {
// Mounts the plugin package, reads the list of names in it, and passes each file's name and bytes
// to a static Java method. The package must be mounted before the list is read. Without a JNI
// environment the work stops after the list is logged.
constexpr const char* kTag = "ADLog";
constexpr size_t kMaxNameLength = 127;
} // namespace

std::vector<std::string> ADPlugins::splitList(const std::string& bytes) {
    std::vector<std::string> names;
    std::string line;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // In a CR LF pair the CR stores the name and the LF then finds an empty line, so no
            // blank name is added.
            if (!line.empty()) names.push_back(line);
            line.clear();
        } else if (line.size() < kMaxNameLength) {
            line += c;
        }
    }
    return names;
}

void ADPlugins::install() {
    zp::FileUtils::getInstance()->addZpkFile("res/plugins.zpk");
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> names = splitList(files->getFileData("plugins/list.txt"));
    log2(kTag, "===>loadPlugins:fileName.size=%d", static_cast<int>(names.size()));

    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return;
    jclass cls = JNIHelper::findClass("com/libAD/ADManagerNative");
    if (cls) {
        for (const std::string& name : names) {
            const std::string bytes = files->getFileData("plugins/" + name);
            log2(kTag, "plugin:filename=%s,byteSize=%ld", name.c_str(), static_cast<long>(bytes.size()));
            jmethodID copyAndInstall = env->GetStaticMethodID(cls, "copyAndInstall", "(Ljava/lang/String;[B)V");
            if (!copyAndInstall) {
                // A failed lookup leaves a Java exception pending, which must be cleared before
                // further JNI calls.
                JNIHelper::clearException(env);
                continue;
            }
            jstring jname = JNIHelper::string2jstring(env, name);
            jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
            // Either object can be null when its creation fails; the Java call is then skipped for
            // this file.
            if (jname && array) {
                env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                        reinterpret_cast<const jbyte*>(bytes.data()));
                env->CallStaticVoidMethod(cls, copyAndInstall, jname, array);
            }
            // Clearing here lets the next plugin go on after one has thrown.
            JNIHelper::clearException(env);
            // Local references otherwise last until the native call returns, so a long list would
            // pile them up.
            if (array) env->DeleteLocalRef(array);
            if (jname) env->DeleteLocalRef(jname);
        }
        env->DeleteLocalRef(cls);
    }
    JNIHelper::clearException(env);
}

} // namespace ad
} // namespace kelvo
