// System properties ("ro.product.model", "ro.build.version.sdk", ...), answered from a table
// that the host or a test fills. C API as the system calls it on a phone.
//
//   ndk::SystemProperties::set("ro.build.version.sdk", "28");
//   char value[PROP_VALUE_MAX];
//   __system_property_get("ro.build.version.sdk", value);   // 2, "28"
//
// Thread-safe.
#pragma once

#include <string>

// Room a caller gives for a value, the final NUL included.
#define PROP_VALUE_MAX 92

extern "C" {

// Copies the value (at most PROP_VALUE_MAX - 1 characters, NUL-terminated) into `value` and
// answers its length; an unknown name gives "" and 0.
int __system_property_get(const char* name, char* value);

} // extern "C"

namespace ndk {

class SystemProperties {
public:
    static void set(const std::string& name, const std::string& value);
    // Empties the table.
    static void clear();
};

} // namespace ndk
