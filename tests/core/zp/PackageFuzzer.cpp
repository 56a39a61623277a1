// libFuzzer target: arbitrary bytes opened as a package (with and without names), every
// member looked up, opened and read whole, in pieces and from the middle. Any crash,
// sanitizer report or runaway allocation is a fault of the reader.
#include "core/zp/IPackage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const zp::u32 MAX_WHOLE_READ = 1u << 24;

void readMember(zp::IPackage& pkg, const char* name) {
    zp::IReadFile* file = pkg.openFile(name);
    if (file == nullptr) return;
    const zp::u32 size = file->size();
    file->availableSize();
    std::vector<unsigned char> buffer(size < MAX_WHOLE_READ ? size : 65536);
    if (size < MAX_WHOLE_READ) {
        file->read(buffer.data(), size); // whole, from 0: decodes straight into the buffer
        file->seek(size / 3);
        file->read(buffer.data(), size / 2);
        file->seek(size / 3);
        file->read(buffer.data(), 1);
    } else {
        file->seek(size / 2);
        file->read(buffer.data(), static_cast<zp::u32>(buffer.size()));
    }
    pkg.closeFile(file);
}

void exercise(const uint8_t* data, size_t size, unsigned int mode) {
    std::vector<uint8_t> copy(data, data + size);
    FILE* file = fmemopen(copy.data(), copy.size(), "rb");
    if (file == nullptr) return;
    std::shared_ptr<zp::IPackage> pkg = zp::open(file, mode);
    if (!pkg) return;
    char name[zp::MAX_FILENAME_LEN + 1];
    const zp::u32 count = pkg->getFileCount();
    for (zp::u32 i = 0; i < count && i < 64; ++i) {
        zp::u32 originSize = 0, packSize = 0, flag = 0, available = 0;
        zp::u64 hash = 0;
        if (!pkg->getFileInfo(i, name, sizeof(name), &originSize, &packSize, &flag, &available, &hash)) {
            snprintf(name, sizeof(name), "%u", i);
        }
        pkg->hasFile(name);
        pkg->getFileInfo(name);
        readMember(*pkg, name);
    }
    unsigned char user[16];
    pkg->readFileUserData("a", user, sizeof(user));
    readMember(*pkg, "a");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    exercise(data, size, zp::OPEN_READONLY);
    exercise(data, size, zp::OPEN_READONLY | zp::OPEN_NO_FILENAME);
    return 0;
}
