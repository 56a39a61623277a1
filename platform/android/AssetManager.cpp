// Asset manager over a folder: managers are kept per folder for the process; an asset is an
// open file descriptor, a directory the sorted list of its regular files.
#include "platform/android/AssetManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct AAssetManager {
    std::string root; // without a final "/" (except for "/" itself)
};

struct AAsset {
    int fd;
    off_t length;
};

struct AAssetDir {
    std::vector<std::string> names;
    size_t next = 0;
};

namespace {

// A relative name whose parts never climb out of the root.
bool isAcceptedName(const std::string& name) {
    if (!name.empty() && name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string joinPath(const AAssetManager& mgr, const std::string& name) {
    if (name.empty()) return mgr.root;
    return mgr.root == "/" ? "/" + name : mgr.root + "/" + name;
}

std::string trimmedRoot(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Text of a Java string, through a local reference the caller owns.
bool javaText(JNIEnv* env, jstring s, std::string& out) {
    if (!s) return false;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return false;
    out = chars;
    env->ReleaseStringUTFChars(s, chars);
    return true;
}

} // namespace

namespace ndk {

AAssetManager* assetManagerForFolder(const std::string& folder) {
    if (folder.empty()) return nullptr;
    // Deliberately never destroyed: managers are handed out for the whole process.
    static std::mutex* lock = new std::mutex;
    static auto* managers = new std::map<std::string, std::unique_ptr<AAssetManager>>;
    std::string root = trimmedRoot(folder);
    std::lock_guard<std::mutex> guard(*lock);
    std::unique_ptr<AAssetManager>& mgr = (*managers)[root];
    if (!mgr) mgr.reset(new AAssetManager{root});
    return mgr.get();
}

} // namespace ndk

extern "C" {

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!env || !assetManager) return nullptr;
    jclass cls = env->GetObjectClass(assetManager);
    jmethodID getRoot = env->GetMethodID(cls, "getRoot", "()Ljava/lang/String;");
    env->DeleteLocalRef(cls);
    if (!getRoot) {
        env->ExceptionClear();
        return nullptr;
    }
    auto root = static_cast<jstring>(env->CallObjectMethod(assetManager, getRoot));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    std::string folder;
    bool ok = javaText(env, root, folder);
    if (root) env->DeleteLocalRef(root);
    return ok ? ndk::assetManagerForFolder(folder) : nullptr;
}

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int /*mode*/) {
    if (!mgr || !filename || !*filename || !isAcceptedName(filename)) return nullptr;
    int fd = ::open(joinPath(*mgr, filename).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return new AAsset{fd, st.st_size};
}

off_t AAsset_getLength(AAsset* asset) {
    return asset ? asset->length : 0;
}

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    if (!asset || (!buf && count)) return -1;
    // The result is an int: one read never asks for more than fits in it.
    count = std::min<size_t>(count, 1u << 30);
    ssize_t n;
    do {
        n = ::read(asset->fd, buf, count);
    } while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
}

void AAsset_close(AAsset* asset) {
    if (!asset) return;
    ::close(asset->fd);
    delete asset;
}

AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName) {
    if (!mgr || !dirName || !isAcceptedName(dirName)) return nullptr;
    std::string dirPath = joinPath(*mgr, dirName);
    auto* dir = new AAssetDir;
    if (DIR* d = ::opendir(dirPath.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            struct stat st;
            if (::stat((dirPath + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                dir->names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(dir->names.begin(), dir->names.end());
    return dir;
}

const char* AAssetDir_getNextFileName(AAssetDir* assetDir) {
    if (!assetDir || assetDir->next >= assetDir->names.size()) return nullptr;
    return assetDir->names[assetDir->next++].c_str();
}

void AAssetDir_close(AAssetDir* assetDir) {
    delete assetDir;
}

} // extern "C"
