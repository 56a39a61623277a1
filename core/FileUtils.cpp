// The platform-independent part of the file service: the look-up order, search settings,
// the full-path cache and the file operations on the file system.
#include "core/FileUtils.h"

#include "core/Log.h"
#include "core/PlatformInstance.h"
#include "core/zp/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

namespace kelvo {

namespace {

// The bytes of a plain file when they fit in `size`; 0 when it is missing, too large or
// short. The buffer is touched only when the whole file fits.
unsigned int readPlainFile(const std::string& path, void* buffer, unsigned int size) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    unsigned int count = 0;
    struct stat st {};
    // The size comes from the open handle, so it describes the very file that is then read. It is
    // compared as a 64-bit number: a length just above 4 GB must not wrap round and seem to fit in
    // `size`.
    if (fstat(fileno(file), &st) == 0 && st.st_size >= 0 &&
        static_cast<unsigned long long>(st.st_size) <= size) {
        size_t length = static_cast<size_t>(st.st_size);
        // A short read leaves the count at 0, so a caller never takes part of a file for the
        // whole. An empty file also answers 0, the same as a missing one.
        if (std::fread(buffer, 1, length, file) == length) count = static_cast<unsigned int>(length);
    }
    std::fclose(file);
    return count;
}

// "ui" becomes "ui/", while "ui/" and "" stay as they are. Keeping "" matters: as a resolution
// entry it means no extra folder, and "/" in its place would change the path.
std::string withSlash(const std::string& path) {
    return !path.empty() && path.back() != '/' ? path + "/" : path;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    return PlatformInstance<FileUtils>::get("kelvo::FileUtils");
}

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

// Gives both lists one entry, so the nested loops of the look-up run once, directly in the
// resource root. The root is copied as it stands now, so it has to be set before this call. With
// empty lists no relative name outside the packages would be found.
bool FileUtils::init() {
    _searchPathArray.assign(1, _defaultResRootPath);
    _searchResolutionsOrderArray.assign(1, "");
    return true;
}

// Both caches hold answers that depend on the search lists, so the setters that replace a list
// call this first.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    _fullPathCache.clear();
    _directoryCache.clear();
}

bool FileUtils::findCached(const std::string& key, std::string& out) {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    auto it = _fullPathCache.find(key);
    if (it == _fullPathCache.end()) return false;
    // Copied while the lock is held, because a purge on another thread could destroy the cached
    // string once the lock is released.
    out = it->second;
    return true;
}

void FileUtils::cache(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    // emplace keeps an entry that is already there. Two threads may resolve the same name at once,
    // since the search runs outside the lock; the first path stored stays.
    _fullPathCache.emplace(key, value);
}

bool FileUtils::findCachedDirectory(const std::string& key, std::string& out) {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    auto it = _directoryCache.find(key);
    if (it == _directoryCache.end()) return false;
    out = it->second;
    return true;
}

void FileUtils::cacheDirectory(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_fullPathCacheMutex);
    _directoryCache.emplace(key, value);
}

// --- Reading ----------------------------------------------------------------------------

std::string FileUtils::getFileData(const std::string& filename) {
    std::string data = getFileDataZpk(filename);
    // An empty package answer counts as not found, so an entry of no bytes also leads to the
    // normal look-up.
    return data.empty() ? getFileDataNormal(filename) : data;
}

std::string FileUtils::getFileDataZpk(const std::string& filename) {
    return zp::FileUtils::getInstance()->getFileData(filename);
}

std::string FileUtils::getFileDataNormal(const std::string& filename) {
    long size = getFileSizeNormal(filename);
    if (size <= 0) return "";
    std::string data(static_cast<size_t>(size), '\0');
    unsigned int capacity = static_cast<unsigned int>(size);
    // The file is looked up and opened anew after its size was taken. If it grew meanwhile it no
    // longer fits and 0 comes back; if it shrank the count is below the capacity. Either way the
    // answer is "", never a cut or padded text.
    if (readFileNormal(filename, &data[0], capacity) < capacity) return "";
    return data;
}

unsigned int FileUtils::readFile(const std::string& filename, void* buffer, unsigned int& size) {
    unsigned int count = readFileZpk(filename, buffer, size);
    // A 0 from the packages does not say why, so the normal look-up is tried in each such case,
    // with the same buffer and size.
    return count ? count : readFileNormal(filename, buffer, size);
}

unsigned int FileUtils::readFileZpk(const std::string& filename, void* buffer, unsigned int& size) {
    return zp::FileUtils::getInstance()->readFile(filename, buffer, size);
}

unsigned int FileUtils::readFileNormal(const std::string& filename, void* buffer, unsigned int& size) {
    std::string full = fullPathForFilename(filename);
    return full.empty() ? 0 : readPlainFile(full, buffer, size);
}

unsigned int FileUtils::readFilePrefix(const std::string& filename, void* buffer, unsigned int size) {
    unsigned int count = zp::FileUtils::getInstance()->readFilePrefix(filename, buffer, size);
    return count ? count : readFilePrefixNormal(filename, buffer, size);
}

unsigned int FileUtils::readFilePrefixNormal(const std::string& filename, void* buffer, unsigned int size) {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return 0;
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) return 0;
    // Unlike the whole-file reader, a count below `size` is a good result here: asking for 32
    // bytes of a 10-byte file gives 10.
    const size_t count = std::fread(buffer, 1, size, file);
    std::fclose(file);
    return static_cast<unsigned int>(count);
}

long FileUtils::getFileSize(const std::string& filepath) {
    long size = getFileSizeZpk(filepath);
    // Only a positive package size is final. Otherwise the normal look-up decides, and its 0 or -1
    // is what the caller sees.
    return size > 0 ? size : getFileSizeNormal(filepath);
}

long FileUtils::getFileSizeZpk(const std::string& filepath) {
    return static_cast<long>(zp::FileUtils::getInstance()->getFileSize(filepath));
}

long FileUtils::getFileSizeNormal(const std::string& filepath) {
    std::string full = fullPathForFilename(filepath);
    if (full.empty()) return 0;
    struct stat st {};
    // A relative name that resolves to nothing has already answered 0. An absolute path comes back
    // from the look-up unchecked, so this is where a missing one turns into -1.
    return ::stat(full.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// --- Paths ------------------------------------------------------------------------------

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return "";
    // A packaged name is returned unchanged, so the result is not always a path on the file
    // system.
    if (zp::FileUtils::getInstance()->isFileExist(filename)) return filename;
    // Absolute paths are neither checked for existence nor cached. A non-empty answer for one does
    // not prove that the file is there.
    if (isAbsolutePath(filename)) return filename;
    std::string found;
    if (findCached(filename, found)) return found;

    const std::string newFilename = getNewFilename(filename);
    // All resolutions are tried in one search path before the next path. With paths "a/", "b/" and
    // resolutions "hd/", "" the order for "x.png" is a/hd/x.png, a/x.png, b/hd/x.png, b/x.png.
    for (const std::string& searchPath : _searchPathArray) {
        for (const std::string& resolution : _searchResolutionsOrderArray) {
            found = getPathForFilename(newFilename, resolution, searchPath);
            if (!found.empty()) {
                // The key is the name as asked for, not the translated one, because the cache is
                // consulted before getNewFilename. Misses are not stored, so a file that appears
                // later can still be found.
                cache(filename, found);
                return found;
            }
        }
    }
    return "";
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename,
                                                const std::string& relativeFile) {
    // "b.png" relative to "ui/a.plist" gives "ui/b.png". Without a "/" rfind answers npos, and
    // adding 1 wraps to 0, so the folder part is empty. The result is not checked for existence.
    return relativeFile.substr(0, relativeFile.rfind('/') + 1) + getNewFilename(filename);
}

// A hook for subclasses that map names; here the name passes through unchanged.
std::string FileUtils::getNewFilename(const std::string& filename) const {
    return filename;
}

std::string FileUtils::getPathForFilename(const std::string& filename, const std::string& resolutionDirectory,
                                          const std::string& searchPath) const {
    std::string file = filename;
    std::string directory;
    size_t slash = filename.find_last_of('/');
    if (slash != std::string::npos) {
        directory = filename.substr(0, slash + 1);
        file = filename.substr(slash + 1);
    }
    // The resolution folder goes between the file's own folder and its name: "ui/a.png" with "hd/"
    // under "assets/" is looked for as "assets/ui/hd/a.png".
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory, file);
}

std::string FileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                          const std::string& filename) const {
    std::string path = withSlash(directory) + filename;
    // The existence test is the platform's, so the path may name something other than a plain file
    // on disk. The "" tells the search loop to go on.
    return isFileExistInternal(path) ? path : "";
}

std::string FileUtils::getSuitableFOpen(const std::string& filenameUtf8) const {
    return filenameUtf8;
}

std::string FileUtils::getFileExtension(const std::string& filePath) const {
    // The dot is part of the answer and the case is folded: "ui/Hero.PNG" gives ".png".
    size_t dot = filePath.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string extension = filePath.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isFileExist(const std::string& filename) {
    if (zp::FileUtils::getInstance()->isFileExist(filename)) return true;
    // Absolute paths need their own test, because fullPathForFilename returns them even when
    // nothing is there.
    if (isAbsolutePath(filename)) return isFileExistInternal(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExistInternal(const std::string& dirPath) const {
    struct stat st {};
    return ::stat(dirPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) {
    if (isAbsolutePath(dirPath)) return isDirectoryExistInternal(dirPath);
    std::string found;
    // A cached folder is tested again, since removeDirectory leaves the cache as it is.
    if (findCachedDirectory(dirPath, found)) return isDirectoryExistInternal(found);
    for (const std::string& searchPath : _searchPathArray) {
        for (const std::string& resolution : _searchResolutionsOrderArray) {
            std::string path = searchPath + dirPath + resolution;
            if (isDirectoryExistInternal(path)) {
                cacheDirectory(dirPath, path);
                return true;
            }
        }
    }
    return false;
}

// --- Search settings --------------------------------------------------------------------

std::string FileUtils::searchEntry(const std::string& path) const {
    // With the root "assets/", "ui" becomes "assets/ui/" and "" becomes the root itself; "/data/x"
    // becomes "/data/x/" without the root.
    return withSlash(isAbsolutePath(path) ? path : _defaultResRootPath + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    purgeCachedEntries();
    _searchPathArray.clear();
    bool hasRoot = false;
    for (const std::string& path : searchPaths) {
        std::string entry = searchEntry(path);
        if (entry == _defaultResRootPath) hasRoot = true;
        _searchPathArray.push_back(entry);
    }
    // The root stays searchable whatever the caller passes. If listed, it keeps its place; if not,
    // it comes last: {"ui"} becomes {"assets/ui/", "assets/"} with the root "assets/".
    if (!hasRoot) _searchPathArray.push_back(_defaultResRootPath);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = searchEntry(path);
    // An entry at the front is tried before all present ones; one at the back is tried after them,
    // the root included.
    if (front)
        _searchPathArray.insert(_searchPathArray.begin(), entry);
    else
        _searchPathArray.push_back(entry);
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    // A reference to the live list, not a snapshot: later changes to the search paths show through
    // it and can invalidate its iterators.
    return _searchPathArray;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder) {
    purgeCachedEntries();
    _searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    for (const std::string& order : searchResolutionsOrder) {
        if (order.empty()) hasEmpty = true;
        _searchResolutionsOrderArray.push_back(withSlash(order));
    }
    // The empty entry lets files lying directly in a folder be found when no resolution folder has
    // them: {"hd"} becomes {"hd/", ""}.
    if (!hasEmpty) _searchResolutionsOrderArray.push_back("");
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    std::string entry = withSlash(order);
    if (front)
        _searchResolutionsOrderArray.insert(_searchResolutionsOrderArray.begin(), entry);
    else
        _searchResolutionsOrderArray.push_back(entry);
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const {
    return _searchResolutionsOrderArray;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    // Stored as given, with no "/" added, although searchEntry joins it directly to relative
    // paths; so the caller supplies the final "/". Entries already in the search list keep the old
    // root.
    _defaultResRootPath = path;
}

// --- Folders and files ------------------------------------------------------------------

std::string FileUtils::getExternalPath() {
    return getWritablePath();
}

void FileUtils::setWritablePath(const std::string& writablePath) {
    _writablePath = writablePath;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    // Going through c_str() ends the text at its first zero byte. Binary contents belong in
    // writeDataToFile, which writes the full length.
    return writeDataToFile(std::string(text.c_str()), fullPath);
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& fullPath) {
    KELVO_ASSERT(!data.empty() && !fullPath.empty(), "Invalid parameters.");
    // "wb" empties an existing file at once, so its old contents are lost even if the write then
    // fails.
    FILE* file = std::fopen(getSuitableFOpen(fullPath).c_str(), "wb");
    if (!file) return false;
    bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose comes first in the condition so that the file is closed after a failed write too. Its
    // result counts because buffered bytes may reach the disk only here, where a full disk shows.
    return std::fclose(file) == 0 && written;
}

bool FileUtils::createDirectory(const std::string& dirPath) {
    KELVO_ASSERT(!dirPath.empty(), "Invalid path");
    if (dirPath.empty()) return false;
    if (isDirectoryExist(dirPath)) return true;

    // Every prefix that ends at a separator, then the whole path.
    std::vector<std::string> prefixes;
    // "/data/a/b" gives "/data/", "/data/a/" and then the whole path. The separator at position 0
    // is skipped, as the root needs no making. A path that ends in a separator is already complete
    // after this loop.
    for (size_t found = dirPath.find_first_of("/\\"); found != std::string::npos;
         found = dirPath.find_first_of("/\\", found + 1))
        if (found > 0) prefixes.push_back(dirPath.substr(0, found + 1));
    if (dirPath.find_last_of("/\\") != dirPath.size() - 1) prefixes.push_back(dirPath);

    for (const std::string& prefix : prefixes) {
        if (DIR* dir = opendir(prefix.c_str())) {
            closedir(dir);
            continue;
        }
        // Parents come before children, as mkdir makes one level at a time. EEXIST is accepted for
        // a folder that exists but cannot be listed, or that was made since the test above. After
        // a failure the levels already made remain.
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& dirPath) {
    if (dirPath.empty() || dirPath.back() != '/') {
        log2("FileLog", "Fail to remove directory, path must terminate with '/': %s", dirPath.c_str());
        return false;
    }
    // Removed in-process, never through a shell, so no character of the path is special.
    // The final "/"s are dropped first: with them, a link to a directory would be followed and
    // the target's contents removed; without them the link itself goes.
    std::string path = dirPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code ec;
    // The error_code form reports file system errors without throwing. A path that does not exist
    // is no error, so removing it answers true.
    std::filesystem::remove_all(path, ec);
    return !ec;
}

bool FileUtils::removeFile(const std::string& filepath) {
    // A missing file answers false, unlike a missing folder in removeDirectory.
    return std::remove(filepath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldname, const std::string& name) {
    // The folder may come with or without its final "/". An empty one leaves both names as they
    // are.
    return renameFile(withSlash(path) + oldname, withSlash(path) + name);
}

bool FileUtils::renameFile(const std::string& oldfullpath, const std::string& newfullpath) {
    KELVO_ASSERT(!oldfullpath.empty() && !newfullpath.empty(), "Invalid path");
    // On POSIX systems an existing target is replaced, and a move to another file system fails
    // instead of being copied.
    if (std::rename(oldfullpath.c_str(), newfullpath.c_str()) != 0) {
        log2("FileLog", "Fail to rename file %s to %s !Error code is %d", oldfullpath.c_str(),
             newfullpath.c_str(), errno);
        return false;
    }
    return true;
}

} // namespace kelvo
