// kelvo::FileUtilsAndroid: the Android half of the file service. Relative names are APK
// assets (read through the NDK asset manager that the app context's getAssets gives); names
// beginning with "/" are files; names beginning with "assets/" count as absolute too. The
// writable and external folders come from the Java side (CoreManagerNative) and are kept
// once known.
//
// kelvo::FileUtils::getInstance() creates the one instance under a call-once flag. From the
// moment the library is loaded the package front reads its packages through it and the
// engine's file service forwards its look-ups, reads, directory checks, search settings and
// package operations here (installForwarding).
#pragma once

#include "core/FileUtils.h"
#include "platform/android/AssetManager.h"

#include <jni.h>

#include <atomic>
#include <mutex>

namespace kelvo {

class FileUtilsAndroid : public FileUtils {
public:
    FileUtilsAndroid() = default;
    ~FileUtilsAndroid() override = default;

    unsigned int readFileNormal(const std::string& filename, void* buffer, unsigned int& size) override;
    unsigned int readFilePrefixNormal(const std::string& filename, void* buffer, unsigned int size) override;
    std::string getExternalPath() override;
    std::string getWritablePath() override;
    bool isAbsolutePath(const std::string& path) const override;
    long getFileSizeNormal(const std::string& filepath) override;
    bool init() override;

    // Takes the asset manager from the app context once a JNI environment and the context
    // are there; answers whether a manager is known.
    static bool initAssetManager();
    // Sets the asset manager directly (hosts and tests that run without a Java side).
    static void setAssetManager(AAssetManager* manager);
    // Connects the layers around this service, each creating it at its first use: the
    // package front reads packages and writes its copies through it, and the engine's file
    // service forwards its look-ups, whole-file reads, directory checks, search paths and
    // resolution order (set and read) and package operations. Done once, when the library
    // is loaded, and by getInstance.
    static void installForwarding();

protected:
    std::string getNewFilename(const std::string& filename) const override;
    bool isFileExistInternal(const std::string& filePath) const override;
    bool isDirectoryExistInternal(const std::string& dirPath) const override;

private:
    // The asset name of a full path: without a leading "assets/".
    static std::string assetName(const std::string& fullPath);
    static AAssetManager* assetManager();
    // The asset of a full path (logged as the look-ups log it), or null; the caller closes it.
    static AAsset* openAsset(const std::string& fullPath);
    // A path asked of the Java side once, kept with a final "/" when the answer is not empty.
    static std::string javaPath(const char* method);

    static std::atomic<AAssetManager*> s_assetmanager;
    static jobject s_assetmanagerObject;

    std::mutex _pathMutex;
    std::string _cachedWritablePath;
    std::string _cachedExternalPath;
};

} // namespace kelvo
