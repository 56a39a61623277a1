// The engine's file service. Look-ups go through replaceable hooks: the system installs
// its own file service there when it is loaded (packages first, then the assets), and until
// then the engine reads plain files below its search paths. With the hooks in place the
// other service is the one source of truth: search paths, resolution order and directory
// checks are asked of it too, never kept apart here.
//
// Relative names are tried under each search path in order; absolute paths are used as
// they stand. Whole-file reads answer a status so a missing file is told from a bad read.
#pragma once

#include "platform/engine/base/Value.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    enum class Status { OK, NotExists, OpenFailed, ReadFailed, NotInitialized, TooLarge, ObtainSizeFailed };

    // The hooks through which another file service takes over look-ups. Each one left
    // empty keeps the engine's own behaviour.
    struct Hooks {
        std::function<std::string(const std::string& name)> fullPathForFilename;
        std::function<bool(const std::string& path)> isFileExist;
        std::function<long(const std::string& path)> getFileSize; // -1 when missing
        std::function<Status(const std::string& path, std::string& out)> readFile;
        // The first bytes of a file, at most maxBytes of them, nothing more read.
        std::function<Status(const std::string& path, size_t maxBytes, std::string& out)> readFilePrefix;
        std::function<bool(const std::string& path)> isDirectoryExist;
        std::function<void(const std::vector<std::string>& paths)> setSearchPaths;
        std::function<void(const std::string& path, bool front)> addSearchPath;
        std::function<std::vector<std::string>()> getSearchPaths;
        std::function<void(const std::vector<std::string>& order)> setSearchResolutionsOrder;
        std::function<std::vector<std::string>()> getSearchResolutionsOrder;
        // Mounted packages: without these hooks the engine has none.
        std::function<void(const std::string& name)> addZpkFile;
        std::function<std::vector<std::string>()> getZpkPaths;
        std::function<void(const std::vector<std::string>& paths)> setZpkPaths;
    };

    static FileUtils* getInstance();

    void setHooks(Hooks hooks) { _hooks = std::move(hooks); }
    const Hooks& getHooks() const { return _hooks; }

    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    bool isDirectoryExist(const std::string& path) const;
    long getFileSize(const std::string& name) const;

    Status getContents(const std::string& name, std::string& out) const;
    // The first bytes of a file, at most maxBytes (a picture's header): fewer for a shorter
    // file, and nothing past them is read (or inflated, in a package).
    Status getContentsPrefix(const std::string& name, size_t maxBytes, std::string& out) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    void addZpkFile(const std::string& name);
    std::vector<std::string> getZpkPaths() const;
    void setZpkPaths(const std::vector<std::string>& paths);
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    std::vector<std::string> getSearchResolutionsOrder() const;
    // Where the engine itself writes (stored settings). Ends with "/". Without one set (or
    // given in ENGINE_WRITABLE_PATH), a private folder made with mkdtemp at the first ask;
    // "" when even that cannot be made.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }

    // Property lists (XML): a dictionary, or an array, at the root.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;

private:
    FileUtils();
    std::string ownFullPath(const std::string& name) const;

    Hooks _hooks;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutions{""};
    mutable std::mutex _writableMutex;
    mutable std::string _writablePath; // empty until set, or made at the first ask
    bool _popupNotify = true;
};

} // namespace engine
