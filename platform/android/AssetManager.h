// The APK asset manager, over a folder of the desktop. C API as the system calls it on a
// phone: take the manager from the Java AssetManager object, open an asset by its relative
// name, read it, list the files of a directory.
//
// Names are relative to the manager's root ("config/a.csv"); absolute names and names with a
// ".." part are refused, as nothing outside the APK's assets can be opened on a phone.
// Listing a directory yields its regular files only (no subdirectories), by name, in sorted
// order; a missing directory lists nothing.
#pragma once

#include <jni.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

struct AAssetManager;
struct AAsset;
struct AAssetDir;

// Access hints of AAssetManager_open; every mode reads the same way here.
enum {
    AASSET_MODE_UNKNOWN = 0,
    AASSET_MODE_RANDOM = 1,
    AASSET_MODE_STREAMING = 2,
    AASSET_MODE_BUFFER = 3,
};

extern "C" {

// The manager of a Java android.content.res.AssetManager (the folder it carries); null for a
// null object or one without a folder. One manager per folder, kept for the process.
AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager);

// Null when the name is refused, missing or not a regular file.
AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int mode);
off_t AAsset_getLength(AAsset* asset);
// Bytes read (at most `count`), 0 at the end, negative on an error.
int AAsset_read(AAsset* asset, void* buf, size_t count);
void AAsset_close(AAsset* asset);

// "" or a relative directory name, with or without a final "/".
AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName);
// The next file's name (without its directory), or null at the end. The text stays valid
// until the next call on the same directory or its close.
const char* AAssetDir_getNextFileName(AAssetDir* assetDir);
void AAssetDir_close(AAssetDir* assetDir);

} // extern "C"

namespace ndk {

// The manager over `folder`, as AAssetManager_fromJava gives it for an AssetManager that
// carries that folder; null for an empty folder name. For tests and hosts without a JVM.
AAssetManager* assetManagerForFolder(const std::string& folder);

} // namespace ndk
