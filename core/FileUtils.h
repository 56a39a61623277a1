// kelvo::FileUtils: the SDK's one file service. Every asset name is looked for first in the
// mounted packages (zp::FileUtils), then among the app's assets; absolute paths go to the
// file system. It keeps the search paths and resolution directories with a cache of
// resolved full paths, knows the app's writable and external folders, and writes, renames
// and removes files.
//
//   kelvo::FileUtils* files = kelvo::FileUtils::getInstance();
//   std::string bytes = files->getFileData("config/level.csv");   // "" when found nowhere
//   std::string prefs = files->getWritablePath() + "KelvoPrefs.xml";
//
// getInstance creates the platform's half (kelvo::FileUtilsAndroid, core/android, which
// registers itself at library load: see PlatformInstance.h); making it also makes the
// engine's file service forward its look-ups here. A size below 1 from any
// getFileSize form means "not found" (a missing absolute path answers -1). Resolved files
// and resolved folders are cached apart, so a folder is never taken for a file or the
// other way round. The caches take a lock: names are resolved from the sound loader's
// thread as well. The search lists change only during start-up.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo {

class FileUtils {
public:
    static FileUtils* getInstance();

    virtual ~FileUtils();
    virtual void purgeCachedEntries();

    // Whole contents as bytes: the packages first, then the normal look-up; "" when missing.
    virtual std::string getFileData(const std::string& filename);
    virtual std::string getFileDataZpk(const std::string& filename);
    virtual std::string getFileDataNormal(const std::string& filename);
    // Reads the whole file into `buffer` when it fits in `size` bytes; answers the bytes read,
    // 0 when missing or too large. `size` is not changed.
    virtual unsigned int readFile(const std::string& filename, void* buffer, unsigned int& size);
    virtual unsigned int readFileZpk(const std::string& filename, void* buffer, unsigned int& size);
    virtual unsigned int readFileNormal(const std::string& filename, void* buffer, unsigned int& size);
    // The first bytes of a file, at most `size` of them (a picture's header), read without
    // reading the rest: the packages first, then the normal look-up. Answers the count, 0
    // when the file is missing or empty.
    virtual unsigned int readFilePrefix(const std::string& filename, void* buffer, unsigned int size);
    virtual unsigned int readFilePrefixNormal(const std::string& filename, void* buffer, unsigned int size);

    virtual std::string fullPathForFilename(const std::string& filename);
    virtual std::string fullPathFromRelativeFile(const std::string& filename,
                                                 const std::string& relativeFile);
    virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
    virtual void addSearchResolutionsOrder(const std::string& order, bool front = false);
    virtual const std::vector<std::string>& getSearchResolutionsOrder() const;
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual const std::vector<std::string>& getSearchPaths() const;
    virtual std::string getExternalPath();
    virtual std::string getWritablePath() = 0;
    virtual void setWritablePath(const std::string& writablePath);

    virtual bool writeStringToFile(const std::string& text, const std::string& fullPath);
    virtual bool writeDataToFile(const std::string& data, const std::string& fullPath);
    virtual std::string getSuitableFOpen(const std::string& filenameUtf8) const;
    virtual bool isFileExist(const std::string& filename);
    virtual std::string getFileExtension(const std::string& filePath) const;
    virtual bool isAbsolutePath(const std::string& path) const;
    virtual bool isDirectoryExist(const std::string& dirPath);
    virtual bool createDirectory(const std::string& dirPath);
    virtual bool removeDirectory(const std::string& dirPath);
    virtual bool removeFile(const std::string& filepath);
    virtual bool renameFile(const std::string& path, const std::string& oldname, const std::string& name);
    virtual bool renameFile(const std::string& oldfullpath, const std::string& newfullpath);

    virtual long getFileSize(const std::string& filepath);
    virtual long getFileSizeZpk(const std::string& filepath);
    virtual long getFileSizeNormal(const std::string& filepath);

    virtual bool init();

    void addSearchPath(const std::string& path, bool front = false);
    void setDefaultResourceRootPath(const std::string& path);

protected:
    FileUtils();

    virtual std::string getNewFilename(const std::string& filename) const;
    virtual bool isFileExistInternal(const std::string& filePath) const = 0;
    virtual bool isDirectoryExistInternal(const std::string& dirPath) const;
    virtual std::string getPathForFilename(const std::string& filename,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath) const;
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& filename) const;

    // A search or resolution entry as stored: the resource root in front of a relative
    // entry, and a final "/".
    std::string searchEntry(const std::string& path) const;
    bool findCached(const std::string& key, std::string& out);
    void cache(const std::string& key, const std::string& value);
    bool findCachedDirectory(const std::string& key, std::string& out);
    void cacheDirectory(const std::string& key, const std::string& value);

    std::vector<std::string> _searchResolutionsOrderArray;
    std::vector<std::string> _searchPathArray;
    std::string _defaultResRootPath;
    std::string _writablePath;

private:
    std::unordered_map<std::string, std::string> _fullPathCache;  // files
    std::unordered_map<std::string, std::string> _directoryCache; // folders
    std::mutex _fullPathCacheMutex;                               // both caches
};

} // namespace kelvo
