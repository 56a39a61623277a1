// Temporary table folders for the foundation tests.
#include "tests/foundation/TableFiles.h"

#include "platform/engine/files/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace foundation_test {

// Keeps a temporary folder as the search path, so the code under test finds what write() puts
// there; useSampleData replaces that path, but the folder stays on disk until destruction.
TableFiles::TableFiles() {
    std::string pattern = (fs::temp_directory_path() / "tables-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in the string itself.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _dir = pattern;
    engine::FileUtils::getInstance()->setSearchPaths({_dir});
}

TableFiles::~TableFiles() {
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

void TableFiles::write(const std::string& name, const std::string& text) const {
    fs::path path = fs::path(_dir) / name;
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends such as "\r\n" exactly as the test gave them.
    std::ofstream(path, std::ios::binary) << text;
}

void TableFiles::remove(const std::string& name) const {
    std::error_code ec;
    fs::remove(fs::path(_dir) / name, ec);
}

void useSampleData() {
    engine::FileUtils::getInstance()->setSearchPaths({GAME_DATA_DIR});
}

} // namespace foundation_test
