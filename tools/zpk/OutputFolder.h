// Writing files below one folder and nowhere else. Member names come from the package, so
// each is checked (no absolute path, no "." or ".." part, no empty part; "\\" counts as a
// separator). Every folder on the way is entered without following symbolic links, and
// anything standing in the way that is neither a folder nor a regular file (a link, a FIFO,
// a device) is refused. Each file is written to a new temporary file beside it and renamed
// into place, so an existing file, even a hard link, is replaced and never written through.
#pragma once

#include <string>

namespace zpk {

// Why name cannot be written below a folder, or "" when it can.
std::string unsafeNameReason(const std::string& name);

class OutputFolder {
public:
    explicit OutputFolder(const std::string& path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    bool ok() const { return _fd >= 0; }
    // Creates or replaces the file name (a checked member name) with data; false with the
    // reason in error when not.
    bool writeFile(const std::string& name, const std::string& data, std::string& error);

private:
    int _fd = -1;
};

} // namespace zpk
