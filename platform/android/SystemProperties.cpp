// The property table, guarded by one mutex.
#include "platform/android/SystemProperties.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

Table& table() {
    static Table* t = new Table; // never destroyed: read by threads until exit
    return *t;
}

} // namespace

namespace ndk {

void SystemProperties::set(const std::string& name, const std::string& value) {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.mutex);
    // Adds the name or replaces its earlier value.
    t.values[name] = value;
}

void SystemProperties::clear() {
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.mutex);
    t.values.clear();
}

} // namespace ndk

extern "C" int __system_property_get(const char* name, char* value) {
    if (!value) return 0;
    // Written before the other checks, so a null or unknown name still leaves the caller with an
    // empty string.
    value[0] = '\0';
    if (!name) return 0;
    Table& t = table();
    // Held until the copy is done, as set or clear could otherwise change the string while it is
    // read.
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.values.find(name);
    if (it == t.values.end()) return 0;
    // Leaves room for the NUL: with a limit of 92, a value of 100 characters is cut to 91, and 91
    // is returned.
    size_t length = std::min<size_t>(it->second.size(), PROP_VALUE_MAX - 1);
    std::memcpy(value, it->second.data(), length);
    value[length] = '\0';
    return static_cast<int>(length);
}
