// The Android half of the file service and the creation of the one file service, which
// wires the package front and the engine's file service to it.
#include "core/android/FileUtilsAndroid.h"

#include "core/Log.h"
#include "core/PlatformInstance.h"
#include "core/android/JNIHelper.h"
#include "core/zp/FileUtils.h"
#include "platform/engine/audio/SimpleAudioEngine.h"
#include "platform/engine/files/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace kelvo {

namespace {

// Each look-up resolves a name to a full path and then branches on its first character: "/" leads
// to the C library or the base class, anything else to the APK through the NDK asset manager. The
// registrar at the end gives PlatformInstance its maker, and the maker installs the forwarding
// hooks before it builds the object. Those hooks hold no object but ask for the instance when they
// are called. The asset manager is shared by all threads in a static atomic and fetched on first
// need, so a look-up made before the app context is known finds no asset and a later one tries
// again. The two folder paths belong to the instance and are guarded by its mutex.
constexpr const char* kAndroidTag = "KELVOFileUtils-android";
constexpr const char* kFileTag = "FileLog";
constexpr const char* kBridgeClass = "com/libKelvo/CoreManagerNative";

// The one instance's maker, registered with PlatformInstance.
FileUtils* makeFileUtils();

// A text shorter than the prefix compares as unequal instead of throwing, since the start position
// is 0. An empty prefix matches everything.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The SDK's writable folder for the package front's temporary copies; the system's
// temporary folder while the Java side has given none.
std::string packageTempPath(FileUtils* files) {
    // An empty answer is not kept by getWritablePath, so a later call can move from the temporary
    // folder to the real one.
    std::string path = files->getWritablePath();
    if (!path.empty()) return path;
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset. This also keeps path non-empty, which back()
    // below needs.
    path = tmp && *tmp ? tmp : "/tmp";
    return path.back() == '/' ? path : path + "/";
}

// The engine's whole-file read: sized by getFileSize, filled by readFile. An empty name or
// a size below 1 is "not found"; fewer bytes than the size is a failed read (the bytes that
// came are kept).
engine::FileUtils::Status readForEngine(FileUtils* files, const std::string& name, std::string& out) {
    out.clear();
    // An existing file of 0 bytes ends up as NotExists here as well, whereas the getFileSize hook
    // answers 0 for it.
    long size = name.empty() ? 0 : files->getFileSize(name);
    if (size <= 0) return engine::FileUtils::Status::NotExists;
    out.resize(static_cast<size_t>(size));
    unsigned int capacity = static_cast<unsigned int>(size);
    unsigned int count = files->readFile(name, &out[0], capacity);
    if (count < capacity) {
        out.resize(count);
        return engine::FileUtils::Status::ReadFailed;
    }
    return engine::FileUtils::Status::OK;
}

} // namespace

// The once block must not call FileUtils::getInstance() directly, only from inside the lambdas.
// makeFileUtils comes through here while getInstance is still creating the instance under its own
// call-once flag, so a direct call would wait on itself.
void FileUtilsAndroid::installForwarding() {
    // Whatever static object comes first, the one instance is made by this half.
    PlatformInstance<FileUtils>::setMaker(&makeFileUtils);
    // The flag is constant-initialized, so this can run from a static constructor in another
    // source file before this file's own have run.
    static std::once_flag once;
    std::call_once(once, [] {
        zp::FileUtils::Platform platform;
        platform.getFileDataNormal = [](const std::string& name) {
            return FileUtils::getInstance()->getFileDataNormal(name);
        };
        platform.getWritablePath = [] { return packageTempPath(FileUtils::getInstance()); };
        zp::FileUtils::getInstance()->setPlatform(platform);

        engine::FileUtils::Hooks hooks;
        hooks.fullPathForFilename = [](const std::string& name) {
            return FileUtils::getInstance()->fullPathForFilename(name);
        };
        hooks.isFileExist = [](const std::string& name) {
            return FileUtils::getInstance()->isFileExist(name);
        };
        // The size alone cannot tell an empty file from a missing one: getFileSizeNormal gives 0
        // for an asset that does not open and -1 for a failed stat. The existence check settles
        // it, giving 0 for an empty file and -1 for none.
        hooks.getFileSize = [](const std::string& name) -> long {
            FileUtils* files = FileUtils::getInstance();
            long size = files->getFileSize(name);
            if (size > 0) return size;
            return files->isFileExist(name) ? 0 : -1;
        };
        hooks.readFile = [](const std::string& name, std::string& out) {
            return readForEngine(FileUtils::getInstance(), name, out);
        };
        // The buffer is made maxBytes long and then cut to what came, so asking 16 bytes of a
        // 10-byte file gives 10 bytes and OK. An empty name or a maxBytes of 0 skips the read, as
        // &out[0] would have no room to offer, and counts as NotExists.
        hooks.readFilePrefix = [](const std::string& name, size_t maxBytes, std::string& out) {
            out.assign(maxBytes, '\0');
            unsigned int count = name.empty() || maxBytes == 0
                                     ? 0
                                     : FileUtils::getInstance()->readFilePrefix(
                                           name, &out[0], static_cast<unsigned int>(maxBytes));
            out.resize(count);
            return count > 0 ? engine::FileUtils::Status::OK : engine::FileUtils::Status::NotExists;
        };
        hooks.isDirectoryExist = [](const std::string& path) {
            return FileUtils::getInstance()->isDirectoryExist(path);
        };
        hooks.setSearchPaths = [](const std::vector<std::string>& paths) {
            FileUtils::getInstance()->setSearchPaths(paths);
        };
        hooks.addSearchPath = [](const std::string& path, bool front) {
            FileUtils::getInstance()->addSearchPath(path, front);
        };
        hooks.getSearchPaths = [] { return FileUtils::getInstance()->getSearchPaths(); };
        hooks.setSearchResolutionsOrder = [](const std::vector<std::string>& order) {
            FileUtils::getInstance()->setSearchResolutionsOrder(order);
        };
        hooks.getSearchResolutionsOrder = [] { return FileUtils::getInstance()->getSearchResolutionsOrder(); };
        // The three package operations go straight to the package front and do not pass through
        // the kelvo::FileUtils instance.
        hooks.addZpkFile = [](const std::string& name) { zp::FileUtils::getInstance()->addZpkFile(name); };
        hooks.getZpkPaths = [] { return zp::FileUtils::getInstance()->getZpkPaths(); };
        hooks.setZpkPaths = [](const std::vector<std::string>& paths) {
            zp::FileUtils::getInstance()->setZpkPaths(paths);
        };
        engine::FileUtils::getInstance()->setHooks(std::move(hooks));

        // Sounds in packages play from their members' opened-file info.
        engine::SimpleAudioEngine::getInstance()->setMemberOpener([](const std::string& name) {
            zp::OpenedFileInfo info = zp::FileUtils::getInstance()->getOpenedFile(name);
            engine::OpenedSoundFile member;
            member.fd = info.fd;
            member.start = info.start;
            member.length = info.length;
            return member;
        });
    });
}

namespace {

// init runs before the pointer is handed out, so no caller meets an instance whose resource root
// is not yet "assets/".
FileUtils* makeFileUtils() {
    FileUtilsAndroid::installForwarding();
    auto* files = new FileUtilsAndroid();
    files->init();
    return files;
}

// Static constructors of different source files run in no fixed order. This one and
// installForwarding set the same maker, so it does not matter which comes first.
struct Registrar {
    Registrar() { PlatformInstance<FileUtils>::setMaker(&makeFileUtils); }
};
const Registrar registrar;

} // namespace

// Named by the build so that every program linking this library keeps the registrar.
extern "C" void kelvo_file_utils_android_linked() {}

// Atomic because assetManager() reads it without the lock that initAssetManager holds while
// filling it.
std::atomic<AAssetManager*> FileUtilsAndroid::s_assetmanager{nullptr};
// Keeps the Java AssetManager from being collected: the native pointer taken from it is valid only
// while the Java object lives. It stays null when the manager came through setAssetManager.
jobject FileUtilsAndroid::s_assetmanagerObject = nullptr;

// The root must stay equal to the prefix that assetName strips, and isAbsolutePath tests against
// it too.
bool FileUtilsAndroid::init() {
    _defaultResRootPath = "assets/";
    return FileUtils::init();
}

// Storing null makes the next assetManager() call ask the Java side again.
void FileUtilsAndroid::setAssetManager(AAssetManager* manager) {
    s_assetmanager = manager;
}

// The lock lets one thread do the fetching. A thread that waited finds the manager at the check
// below and makes no second global reference. On failure the pointer stays null, so the next call
// tries afresh.
bool FileUtilsAndroid::initAssetManager() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (s_assetmanager) return true;
    JNIEnv* env = JNIHelper::getEnv();
    jobject context = JNIHelper::getContext();
    if (!env || !context) return false;
    jclass contextClass = env->GetObjectClass(context);
    jmethodID getAssets =
        contextClass ? env->GetMethodID(contextClass, "getAssets", "()Landroid/content/res/AssetManager;")
                     : nullptr;
    jobject assets = nullptr;
    if (getAssets) {
        assets = env->CallObjectMethod(context, getAssets);
        if (JNIHelper::clearException(env)) assets = nullptr;
    } else {
        // A failed GetMethodID leaves a Java error pending, and most JNI calls are not allowed
        // until it is cleared.
        JNIHelper::clearException(env);
    }
    if (contextClass) env->DeleteLocalRef(contextClass);
    if (assets) {
        // The local reference would not outlive this call into native code, so the native manager
        // is taken from a global one.
        s_assetmanagerObject = env->NewGlobalRef(assets);
        env->DeleteLocalRef(assets);
        s_assetmanager = AAssetManager_fromJava(env, s_assetmanagerObject);
        JNIHelper::clearException(env);
    }
    log2(kAndroidTag, "0000000 assetmanager = %p", static_cast<void*>(s_assetmanager.load()));
    return s_assetmanager != nullptr;
}

// Once a manager is known this costs one atomic check and no lock. Until then each call goes back
// to the Java side.
AAssetManager* FileUtilsAndroid::assetManager() {
    if (!s_assetmanager) initAssetManager();
    return s_assetmanager;
}

// The asset manager wants names relative to the assets folder: "assets/img/a.png" becomes
// "img/a.png", 7 being the length of "assets/". One prefix is removed, so "assets/assets/x"
// becomes "assets/x".
std::string FileUtilsAndroid::assetName(const std::string& fullPath) {
    return startsWith(fullPath, "assets/") ? fullPath.substr(7) : fullPath;
}

std::string FileUtilsAndroid::javaPath(const char* method) {
    JNIEnv* env = JNIHelper::getEnv();
    if (!env) return "";
    // The app's loader sees the bridge class from any thread, an attached one too.
    jclass cls = JNIHelper::findClass(kBridgeClass);
    // Without a stored class loader findClass gives null with nothing pending, so a plain
    // FindClass may follow. That one depends on the calling thread: on a natively attached thread
    // it sees just the system's classes.
    if (!cls) {
        cls = env->FindClass(kBridgeClass);
        if (JNIHelper::clearException(env)) cls = nullptr;
    }
    if (!cls) return "";
    std::string path;
    jmethodID getter = env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    if (getter) {
        auto answer = static_cast<jstring>(env->CallStaticObjectMethod(cls, getter));
        // A result obtained while an exception was raised must not be used. The null that replaces
        // it turns into an empty string in jstring2string.
        if (JNIHelper::clearException(env)) answer = nullptr;
        path = JNIHelper::jstring2string(env, answer);
        if (answer) env->DeleteLocalRef(answer);
    }
    JNIHelper::clearException(env);
    env->DeleteLocalRef(cls);
    // "/data/x" becomes "/data/x/", while an empty answer stays empty. Adding the slash there
    // would turn "not known" into the file system's root and the callers would keep it.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The lock is held during the call into Java, so the Java method must not come back into
// getWritablePath or getExternalPath: the mutex is not recursive. An empty answer is asked for
// again at the next call.
std::string FileUtilsAndroid::getWritablePath() {
    std::lock_guard<std::mutex> lock(_pathMutex);
    if (_cachedWritablePath.empty()) {
        _cachedWritablePath = javaPath("getWritablePath");
        if (!_cachedWritablePath.empty())
            log2(kAndroidTag, "getWritablePath s_WritablePath = %s", _cachedWritablePath.c_str());
    }
    return _cachedWritablePath;
}

// The inner block releases the mutex before getWritablePath, which locks the same one. When Java
// names no external folder the writable one is kept in its place, and from then on Java is not
// asked again. If both are empty, the next call starts over.
std::string FileUtilsAndroid::getExternalPath() {
    {
        std::lock_guard<std::mutex> lock(_pathMutex);
        if (!_cachedExternalPath.empty()) return _cachedExternalPath;
        _cachedExternalPath = javaPath("getExternalPath");
        if (!_cachedExternalPath.empty()) return _cachedExternalPath;
    }
    std::string writable = getWritablePath();
    std::lock_guard<std::mutex> lock(_pathMutex);
    _cachedExternalPath = writable;
    return _cachedExternalPath;
}

bool FileUtilsAndroid::isAbsolutePath(const std::string& path) const {
    return (!path.empty() && path[0] == '/') || startsWith(path, _defaultResRootPath);
}

// Folds inner ".." steps: "a/b/../c.png" splits into "a/", "b/", "../", "c.png", the third piece
// removes "b/", and the result is "a/c.png". A name that begins with "../" is returned untouched.
std::string FileUtilsAndroid::getNewFilename(const std::string& filename) const {
    size_t first = filename.find("../");
    if (first == std::string::npos || first == 0) return filename;

    // Pieces that end at a "/" (the last may not); a ".." piece removes the one before it
    // unless that one is itself "../".
    std::vector<std::string> pieces;
    bool changed = false;
    size_t start = 0;
    // After a final "/" start equals the size. The last piece is then empty, is not stored, and
    // the loop ends at the missing slash.
    while (start <= filename.size()) {
        size_t slash = filename.find('/', start);
        std::string piece =
            filename.substr(start, slash == std::string::npos ? std::string::npos : slash - start + 1);
        // With nothing left to remove, the step up is kept: "a/../../b" gives "../b". A later ".."
        // must not cancel such a kept "../", hence the look at the last piece.
        if ((piece == "../" || piece == "..") && !pieces.empty() && pieces.back() != "../") {
            pieces.pop_back();
            changed = true;
        } else if (!piece.empty()) {
            pieces.push_back(piece);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The text "../" can also be the end of a longer piece, as in "a../b". Nothing is removed then
    // and the name goes back as it came.
    if (!changed) return filename;
    std::string out;
    for (const std::string& piece : pieces) out += piece;
    return out;
}

// A file counts as existing when it can be opened for reading, so one without read permission is
// reported as missing. Without an asset manager no asset exists.
bool FileUtilsAndroid::isFileExistInternal(const std::string& filePath) const {
    if (filePath.empty()) return false;
    if (filePath[0] == '/') {
        FILE* file = std::fopen(filePath.c_str(), "r");
        if (!file) return false;
        std::fclose(file);
        return true;
    }
    AAssetManager* manager = assetManager();
    if (!manager) return false;
    AAsset* asset = AAssetManager_open(manager, assetName(filePath).c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return false;
    AAsset_close(asset);
    return true;
}

bool FileUtilsAndroid::isDirectoryExistInternal(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    if (dirPath[0] == '/') {
        log2(kFileTag, "find in flash memory dirPath(%s)", dirPath.c_str());
        struct stat st {};
        // Only a stat that succeeds settles the answer here. Otherwise the path goes on to the
        // asset look-up below under its unchanged name.
        if (::stat(dirPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    }
    log2(kFileTag, "find in apk dirPath(%s)", dirPath.c_str());
    AAssetManager* manager = assetManager();
    if (!manager) return false;
    AAssetDir* dir = AAssetManager_openDir(manager, assetName(dirPath).c_str());
    if (!dir) return false;
    // The NDK may hand out a directory handle for a folder that is not there, so a first file name
    // is the proof. The listing leaves out subfolders, so a folder that holds nothing but folders
    // answers false.
    bool hasFile = AAssetDir_getNextFileName(dir) != nullptr;
    AAssetDir_close(dir);
    return hasFile;
}

AAsset* FileUtilsAndroid::openAsset(const std::string& fullPath) {
    std::string relative = assetName(fullPath);
    log2(kFileTag, "filename = %s", fullPath.c_str());
    log2(kFileTag, "relative path = %s", relative.c_str());
    AAssetManager* manager = assetManager();
    if (!manager) {
        log2(kFileTag, "... FileUtilsAndroid::assetmanager is nullptr");
        return nullptr;
    }
    AAsset* asset = AAssetManager_open(manager, relative.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) log2(kFileTag, "asset is nullptr");
    return asset;
}

// For assets it is all or nothing: a 100-byte asset with a size of 64 gives 0 and leaves the
// buffer alone, and a short read gives 0 too. An empty asset also gives 0, so the count alone does
// not tell it from a failure. The asset branch leaves size as it was.
unsigned int FileUtilsAndroid::readFileNormal(const std::string& filename, void* buffer, unsigned int& size) {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return 0;
    if (full[0] == '/') return FileUtils::readFileNormal(full, buffer, size);

    AAsset* asset = openAsset(full);
    if (!asset) return 0;
    unsigned int count = 0;
    off_t length = AAsset_getLength(asset);
    if (length >= 0 && static_cast<unsigned long long>(length) <= size) {
        int read = AAsset_read(asset, buffer, static_cast<size_t>(length));
        if (read == length) count = static_cast<unsigned int>(read);
    }
    AAsset_close(asset);
    return count;
}

// Unlike the whole-file read, fewer bytes than asked is a success here, since the asset may be
// shorter than the prefix.
unsigned int FileUtilsAndroid::readFilePrefixNormal(const std::string& filename, void* buffer, unsigned int size) {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return 0;
    if (full[0] == '/') return FileUtils::readFilePrefixNormal(full, buffer, size);
    AAsset* asset = openAsset(full);
    if (!asset) return 0;
    const int read = AAsset_read(asset, buffer, size);
    AAsset_close(asset);
    // AAsset_read reports an error as a negative number, which would become a huge count in the
    // unsigned result.
    return read > 0 ? static_cast<unsigned int>(read) : 0;
}

// Failure has two values: 0 for a name that does not resolve or an asset that does not open, -1
// for a file that stat cannot read. Callers have to test for a size above 0, as readForEngine
// does.
long FileUtilsAndroid::getFileSizeNormal(const std::string& filepath) {
    std::string full = fullPathForFilename(filepath);
    if (full.empty()) return 0;
    if (full[0] == '/') {
        struct stat st {};
        return ::stat(full.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    }
    AAsset* asset = openAsset(full);
    if (!asset) return 0;
    long length = static_cast<long>(AAsset_getLength(asset));
    AAsset_close(asset);
    return length;
}

} // namespace kelvo
