// zp::FileUtils: the process-wide front over the mounted packages. Packages are mounted by
// name from the bytes the normal file look-up finds (the APK assets); each is copied to an
// unlinked temporary file in the writable path and read in place. Member look-ups try the
// packages in mount order, then any other mounted package; a member of size 0 counts as
// missing.
//
// Mounting may run on one thread while others read (the texture loader does): the package
// map and the mount order are guarded by one lock that readers share; each package then
// serialises its own reads.
//
// The front sits below the SDK file service, which hands it, at start, the two things it
// needs from there (Platform): reading a file the normal way, and the writable path.
// Until then it reads plain paths and writes in the system's temporary folder.
#pragma once

#include "core/zp/IPackage.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zp {

// A member's bytes as an open descriptor: length bytes from offset start of fd.
struct OpenedFileInfo {
    std::string path;
    FILE* file = nullptr;
    int fd = -1;
    int start = 0;
    int length = 0;
};

class FileUtils {
public:
    struct Platform {
        std::function<std::string(const std::string& name)> getFileDataNormal;
        std::function<std::string()> getWritablePath; // ends with "/"
    };

    static FileUtils* getInstance();
    ~FileUtils();

    void setPlatform(Platform platform) { _platform = std::move(platform); }

    void addZpkFile(const std::string& name);
    // The mount order, as a copy: another thread may mount while the caller reads it.
    std::vector<std::string> getZpkPaths();
    void setZpkPaths(const std::vector<std::string>& paths);

    bool isFileExist(const std::string& name);
    bool isFileExist(IPackage* package, const std::string& name);
    bool isFileExist(const std::string& packageName, const std::string& name);
    u32 getFileSize(const std::string& name);
    std::string getFileData(const std::string& name);
    std::string getFileData(IPackage* package, const std::string& name);
    std::string getFileData(const std::string& packageName, const std::string& name);
    // Reads the whole member into buffer when it fits in size bytes; 0 when the member is
    // missing or larger than the buffer. size is not changed.
    unsigned int readFile(const std::string& name, void* buffer, unsigned int& size);
    // Reads the first bytes of a member, at most size of them (a picture's header): only
    // what they need is read, and inflated for a compressed member. Answers the count; 0
    // when the member is missing or empty.
    unsigned int readFilePrefix(const std::string& name, void* buffer, unsigned int size);
    OpenedFileInfo getOpenedFile(const std::string& name);
    std::string getFilePath(const std::string& /*name*/) { return ""; }

private:
    FileUtils() = default;
    std::shared_ptr<IPackage> mounted(const std::string& packageName);
    std::vector<std::shared_ptr<IPackage>> searchOrder();
    FILE* writeTempFile(const std::string& name, const std::string& data, std::string& path);

    Platform _platform;
    std::shared_mutex _zpkMutex; // guards _zpkFiles and _zpkPaths; readers share it
    std::unordered_map<std::string, std::shared_ptr<IPackage>> _zpkFiles;
    std::vector<std::string> _zpkPaths;
    std::unordered_map<std::string, OpenedFileInfo> _openedFiles;
    std::mutex _openedFilesMutex; // the sound loader asks for members from its own thread; taken before _zpkMutex
};

} // namespace zp
