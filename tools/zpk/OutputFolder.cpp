// Confined file writing for "zpk extract".
#include "tools/zpk/OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zpk {

namespace {

std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

std::string unsafeNameReason(const std::string& name) {
    if (name.empty()) return "empty name";
    if (name[0] == '/' || name[0] == '\\') return "absolute path";
    for (const std::string& part : splitName(name)) {
        if (part.empty()) return "empty path part";
        if (part == "." || part == "..") return "\"" + part + "\" in path";
    }
    return "";
}

OutputFolder::OutputFolder(const std::string& path) {
    mkdir(path.c_str(), 0777); // may exist already
    _fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
}

OutputFolder::~OutputFolder() {
    if (_fd >= 0) close(_fd);
}

bool OutputFolder::writeFile(const std::string& name, const std::string& data, std::string& error) {
    error = unsafeNameReason(name);
    if (!error.empty()) return false;
    const std::vector<std::string> parts = splitName(name);
    int dir = dup(_fd);
    for (size_t i = 0; i + 1 < parts.size() && dir >= 0; ++i) {
        if (mkdirat(dir, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
            close(dir);
            dir = -1;
            break;
        }
        const int next = openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        close(dir);
        dir = next;
    }
    if (dir < 0) {
        error = std::string("cannot enter folder: ") + strerror(errno);
        return false;
    }
    const int fd = openat(dir, parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
    close(dir);
    if (fd < 0) {
        error = std::string("cannot create file: ") + strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool closed = close(fd) == 0;
    if (done != data.size() || !closed) {
        error = "write failed";
        return false;
    }
    return true;
}

} // namespace zpk
