// A fresh stored-settings file for each test.
#include "tests/foundation/StoredSettings.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace foundation_test {

// Gives a test its own empty settings store; the writable path is set before the reload, since the
// reload reads from it.
StoredSettings::StoredSettings() {
    std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _dir = pattern;
    engine::FileUtils::getInstance()->setWritablePath(_dir);
    engine::UserDefault::reloadForTesting();
}

StoredSettings::~StoredSettings() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

} // namespace foundation_test
