// The package front: mounting, member look-ups across packages, members as descriptors.
#include "core/zp/FileUtils.h"

#include "core/zp/Log.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

// A file that cannot be opened and an empty one both come back as an empty string, and addZpkFile
// treats either as nothing to mount.
std::string readPlainFile(const std::string& path) {
    std::string data;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return data;
    char piece[65536];
    for (size_t n; (n = fread(piece, 1, sizeof(piece), file)) > 0;) data.append(piece, n);
    fclose(file);
    return data;
}

// The member's reader; a member that is there but cannot be read is logged with the reason.
IReadFile* openMember(IPackage* package, const std::string& name) {
    IReadFile* file = package->openFile(name.c_str());
    // The look-ups ask package after package, so a name that is merely absent stays silent. A null
    // reader for a name the package does hold means the member is refused, and memberError repeats
    // the attempt to learn the reason.
    if (file == nullptr && package->hasFile(name.c_str()))
        log("%s cannot be read: %s", name.c_str(), memberError(*package, name.c_str()).c_str());
    return file;
}

std::string systemTempPath() {
    const char* dir = getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp, so path has at least one character when
    // back() is called.
    std::string path = dir != nullptr && *dir != 0 ? dir : "/tmp";
    // writeTempFile joins folder and name without a separator, so "/data/tmp" has to become
    // "/data/tmp/".
    if (path.back() != '/') path += '/';
    return path;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static std::once_flag once;
    static std::unique_ptr<FileUtils> instance;
    // The constructor is private, which rules out make_unique; call_once lets one thread build the
    // object while others that arrive meanwhile wait for it.
    std::call_once(once, [] { instance.reset(new FileUtils()); });
    return instance.get();
}

FileUtils::~FileUtils() {
    for (auto& item : _openedFiles) {
        log("fileInfo = %s", item.second.path.c_str());
        // The descriptors given out by getOpenedFile are copies that share this FILE*. It is
        // closed here, so a caller must not close its copy.
        if (item.second.file != nullptr) fclose(item.second.file);
    }
}

FILE* FileUtils::writeTempFile(const std::string& name, const std::string& data, std::string& path) {
    std::string mangled = name;
    // With the slashes replaced the whole member path becomes one file name, "config/a.csv" giving
    // "config_a.csv", so no subfolder has to exist in the target folder.
    for (char& c : mangled) {
        if (c == '/') c = '_';
    }
    const std::string dir = _platform.getWritablePath ? _platform.getWritablePath() : systemTempPath();
    // A unique name, created exclusively: never truncates a file of the same name that is
    // already there. It loses its directory entry at once and lives as long as it is open.
    std::string pattern = dir + mangled + ".XXXXXX";
    // mkstemp overwrites the six X's in place, so from here on pattern holds the real name that
    // unlink and the log need.
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "w+b");
    if (file == nullptr) {
        // No FILE owns the descriptor yet, so it is closed by hand; once fdopen has succeeded,
        // fclose closes both.
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    unlink(pattern.c_str());
    const size_t written = data.empty() ? 0 : fwrite(data.data(), 1, data.size(), file);
    // The flush moves stdio's buffer into the file, so fstat and reads through the bare descriptor
    // see the bytes. The rewind then puts the position at 0 for whoever reads next.
    fflush(file);
    rewind(file);
    struct stat st {};
    fstat(fd, &st);
    log("filePath = %s, size = %lu, writesize = %lu, link = %d", pattern.c_str(),
        static_cast<unsigned long>(data.size()), static_cast<unsigned long>(written),
        static_cast<int>(st.st_nlink));
    // A short write would leave a cut-off copy, so it counts as a failure; closing the already
    // unlinked file also frees its space.
    if (written != data.size()) {
        fclose(file);
        return nullptr;
    }
    // Set on success alone. The name no longer leads to a file, so it serves as a label and cannot
    // be opened again.
    path = pattern;
    return file;
}

void FileUtils::addZpkFile(const std::string& name) {
    // Saves reading and copying a package that is already mounted. The emplace below is what
    // decides between two threads mounting one name.
    if (mounted(name)) return;
    const std::string data =
        _platform.getFileDataNormal ? _platform.getFileDataNormal(name) : readPlainFile(name);
    if (data.empty()) return;
    std::string path;
    FILE* file = writeTempFile(name, data, path);
    if (file == nullptr) return;
    std::string error;
    // open takes the FILE* over even when it fails, so neither path below closes it.
    std::shared_ptr<IPackage> package = open(file, OPEN_READONLY, &error);
    if (!package) {
        log("%s is not mounted: %s", name.c_str(), error.c_str());
        return;
    }
    // The bytes were read and copied without the lock; a mount of the same name that won
    // the race meanwhile is kept.
    std::unique_lock<std::shared_mutex> lock(_zpkMutex);
    // When the name is already there, emplace leaves the first package alone and the name is not
    // listed twice. The lock was declared after package and so is released before it, which means
    // the losing copy closes its temporary file outside the lock.
    if (!_zpkFiles.emplace(name, package).second) return;
    _zpkPaths.push_back(name);
}

std::vector<std::string> FileUtils::getZpkPaths() {
    std::shared_lock<std::shared_mutex> lock(_zpkMutex);
    return _zpkPaths;
}

// Changes the look-up order and nothing else: no package is mounted or dropped. A listed name that
// is not mounted is passed over by searchOrder, and a mounted one left out of the list is still
// tried, after the listed ones.
void FileUtils::setZpkPaths(const std::vector<std::string>& paths) {
    std::unique_lock<std::shared_mutex> lock(_zpkMutex);
    _zpkPaths = paths;
}

std::shared_ptr<IPackage> FileUtils::mounted(const std::string& packageName) {
    std::shared_lock<std::shared_mutex> lock(_zpkMutex);
    auto it = _zpkFiles.find(packageName);
    // The returned shared_ptr keeps the package alive after the lock is gone.
    return it == _zpkFiles.end() ? nullptr : it->second;
}

// The packages in look-up order, taken under the shared lock; the look-ups themselves run
// without it, each package locking its own reads.
std::vector<std::shared_ptr<IPackage>> FileUtils::searchOrder() {
    std::shared_lock<std::shared_mutex> lock(_zpkMutex);
    std::vector<std::shared_ptr<IPackage>> order;
    order.reserve(_zpkFiles.size());
    // Compares the packages themselves, so a name listed twice, or one met again in the second
    // loop, is tried once. With a and b mounted and the list holding b and x, the order is b, a.
    auto addOnce = [&order](const std::shared_ptr<IPackage>& package) {
        for (const auto& p : order) {
            if (p == package) return;
        }
        order.push_back(package);
    };
    for (const std::string& name : _zpkPaths) {
        auto it = _zpkFiles.find(name);
        if (it != _zpkFiles.end()) addOnce(it->second);
    }
    // The map is unordered, so packages missing from the list follow in no fixed order.
    for (auto& item : _zpkFiles) addOnce(item.second);
    return order;
}

bool FileUtils::isFileExist(const std::string& name) {
    std::shared_lock<std::shared_mutex> lock(_zpkMutex);
    // The order cannot change a yes or no answer, so the map is walked directly under the shared
    // lock instead of building a searchOrder list.
    for (auto& item : _zpkFiles) {
        if (item.second->hasFile(name.c_str())) return true;
    }
    return false;
}

bool FileUtils::isFileExist(IPackage* package, const std::string& name) {
    return package != nullptr && package->hasFile(name.c_str());
}

bool FileUtils::isFileExist(const std::string& packageName, const std::string& name) {
    std::shared_ptr<IPackage> package = mounted(packageName);
    return package && package->hasFile(name.c_str());
}

u32 FileUtils::getFileSize(const std::string& name) {
    for (const auto& package : searchOrder()) {
        IReadFile* file = openMember(package.get(), name);
        if (file == nullptr) continue;
        const u32 size = file->size();
        package->closeFile(file);
        // An empty member does not end the search; a later package may hold the name with content.
        if (size != 0) return size;
    }
    return 0;
}

unsigned int FileUtils::readFile(const std::string& name, void* buffer, unsigned int& size) {
    for (const auto& package : searchOrder()) {
        IReadFile* file = openMember(package.get(), name);
        if (file == nullptr) continue;
        const u32 fileSize = file->size();
        if (fileSize == 0) {
            package->closeFile(file);
            continue;
        }
        // The member goes whole into the caller's buffer, so it must fit.
        const u32 count = fileSize <= size ? file->read(static_cast<unsigned char*>(buffer), fileSize) : 0;
        package->closeFile(file);
        // The first package with a non-empty member settles the answer, even when the count is 0.
        // A 120-byte member and a 100-byte buffer give 0, and no later package is tried.
        return count;
    }
    return 0;
}

unsigned int FileUtils::readFilePrefix(const std::string& name, void* buffer, unsigned int size) {
    for (const auto& package : searchOrder()) {
        IReadFile* file = openMember(package.get(), name);
        if (file == nullptr) continue;
        const u32 fileSize = file->size();
        if (fileSize == 0) {
            package->closeFile(file);
            continue;
        }
        // The smaller of the two sizes is asked for: a 40-byte member with a 64-byte buffer reads
        // 40, a 500-byte one reads 64.
        const u32 count = file->read(static_cast<unsigned char*>(buffer), fileSize < size ? fileSize : size);
        package->closeFile(file);
        return count;
    }
    return 0;
}

std::string FileUtils::getFileData(IPackage* package, const std::string& name) {
    std::string data;
    if (package == nullptr) return data;
    IReadFile* file = openMember(package, name);
    if (file == nullptr) return data;
    const u32 size = file->size();
    if (size != 0) {
        data.resize(size);
        // All or nothing: after a short read the string is emptied, so the caller cannot take a
        // partly filled buffer for the member.
        if (file->read(reinterpret_cast<unsigned char*>(&data[0]), size) < size) data.clear();
    }
    package->closeFile(file);
    return data;
}

std::string FileUtils::getFileData(const std::string& name) {
    for (const auto& package : searchOrder()) {
        std::string data = getFileData(package.get(), name);
        // Empty stands for absent, refused, of size 0 or cut short alike, and each of them sends
        // the search on to the next package.
        if (!data.empty()) return data;
    }
    return std::string();
}

std::string FileUtils::getFileData(const std::string& packageName, const std::string& name) {
    std::shared_ptr<IPackage> package = mounted(packageName);
    return package ? getFileData(package.get(), name) : std::string();
}

OpenedFileInfo FileUtils::getOpenedFile(const std::string& name) {
    // Held through the whole extraction, so two threads asking for one name get one temporary file
    // between them.
    std::lock_guard<std::mutex> lock(_openedFilesMutex);
    auto it = _openedFiles.find(name);
    if (it != _openedFiles.end()) return it->second;
    const std::string data = getFileData(name);
    // Failures are not stored, so a later call tries again and can succeed once the right package
    // is mounted.
    if (data.empty()) return OpenedFileInfo();
    OpenedFileInfo info;
    info.file = writeTempFile(name, data, info.path);
    if (info.file == nullptr) return OpenedFileInfo();
    // fd belongs to info.file and shares its position with each copy of this record. start stays 0
    // because the temporary file holds this one member.
    info.fd = fileno(info.file);
    info.length = static_cast<int>(data.size());
    _openedFiles[name] = info;
    return info;
}

} // namespace zp
