// Test helper: the engine's stored settings in a fresh temporary folder, as on a new install.
#pragma once

#include <string>

namespace foundation_test {

class StoredSettings {
public:
    // A new empty writable folder; the stored settings are read again from it (empty).
    StoredSettings();
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

private:
    std::string _dir;
};

} // namespace foundation_test
