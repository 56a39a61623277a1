// Confined file writing for "zpk extract".
#include "tools/zpk/OutputFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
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

std::string reason(const char* what) {
    return std::string(what) + ": " + strerror(errno);
}

// What is at name in dir, without following a link: S_IFREG, S_IFDIR, another type, or 0
// when nothing is there.
mode_t typeAt(int dir, const std::string& name) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return st.st_mode & S_IFMT;
}

// Enters the folder part of dir, making it when it is missing; -1 with the reason when
// something else stands there. Nothing that is not a folder is opened, so neither a link
// is followed nor a FIFO waited on.
int enterFolder(int dir, const std::string& part, std::string& error) {
    mode_t type = typeAt(dir, part);
    if (type == 0) {
        if (mkdirat(dir, part.c_str(), 0777) != 0 && errno != EEXIST) {
            error = reason(("cannot make folder " + part).c_str());
            return -1;
        }
        type = typeAt(dir, part);
    }
    if (type != S_IFDIR) {
        error = part + " is there and is not a folder";
        return -1;
    }
    const int next = openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) error = reason(("cannot enter folder " + part).c_str());
    return next;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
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
    _fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        const int next = enterFolder(dir, parts[i], error);
        close(dir);
        dir = next;
    }
    if (dir < 0) {
        if (error.empty()) error = reason("cannot enter the folder");
        return false;
    }
    const std::string& file = parts.back();
    const mode_t type = typeAt(dir, file);
    if (type != 0 && type != S_IFREG) {
        close(dir);
        error = type == S_IFDIR ? "a folder of that name is there" : "something that is not a regular file is there";
        return false;
    }

    // A new file of a name of its own beside the target, renamed over it once whole: what
    // stood there (even a hard link to a file elsewhere) is replaced, never written through.
    std::random_device random;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = "." + file + "." + std::to_string(random()) + ".part";
        fd = openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = reason("cannot create a file");
        close(dir);
        return false;
    }
    bool ok = writeAll(fd, data);
    if (!ok) error = reason("write failed");
    if (close(fd) != 0 && ok) {
        error = reason("write failed");
        ok = false;
    }
    if (ok && renameat(dir, temporary.c_str(), dir, file.c_str()) != 0) {
        error = reason("cannot put the file in place");
        ok = false;
    }
    if (!ok) unlinkat(dir, temporary.c_str(), 0);
    close(dir);
    return ok;
}

} // namespace zpk
