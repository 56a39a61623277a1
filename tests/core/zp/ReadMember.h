// Reading one member whole through the library, with markers for the two ways it can fail.
#pragma once

#include "core/zp/IPackage.h"

#include <string>

namespace zptest {

inline std::string readAll(zp::IPackage& pkg, const char* name) {
    zp::IReadFile* file = pkg.openFile(name);
    if (file == nullptr) return "<missing>";
    std::string data(file->size(), '\0');
    const zp::u32 n = data.empty() ? 0 : file->read(reinterpret_cast<unsigned char*>(&data[0]), file->size());
    pkg.closeFile(file);
    return n == data.size() ? data : "<short read>";
}

} // namespace zptest
