// Test helpers for table readers: a temporary folder that the file service searches, with
// files written into it, or the sample game's data folder.
#pragma once

#include <string>

namespace foundation_test {

class TableFiles {
public:
    // A new empty folder, made the file service's only search path.
    TableFiles();
    ~TableFiles();
    TableFiles(const TableFiles&) = delete;
    TableFiles& operator=(const TableFiles&) = delete;

    // Writes `text` to the relative path (folders made as needed).
    void write(const std::string& name, const std::string& text) const;
    void remove(const std::string& name) const;
    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
};

// Makes the sample game's data folder the file service's only search path.
void useSampleData();

} // namespace foundation_test
