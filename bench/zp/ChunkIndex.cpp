// Reading a package's tables into chunk lists.
#include "bench/zp/ChunkIndex.h"

#include "core/zp/PackageFormat.h"

#include <cstring>
#include <zlib.h>

namespace zpbench {

std::vector<IndexedMember> indexChunks(const std::string& package) {
    std::vector<IndexedMember> members;
    zp::PackageHeader header;
    if (package.size() < sizeof(header)) return members;
    memcpy(&header, package.data(), sizeof(header));
    const uint32_t entrySize = header.fileEntrySize != 0 ? header.fileEntrySize : 48;
    std::string entries(static_cast<size_t>(header.fileCount) * entrySize, '\0');
    const char* stored = package.data() + header.fileEntryOffset;
    if (header.allFileEntrySize == entries.size()) {
        memcpy(&entries[0], stored, entries.size());
    } else {
        uLongf size = entries.size();
        if (uncompress(reinterpret_cast<Bytef*>(&entries[0]), &size, reinterpret_cast<const Bytef*>(stored),
                       header.allFileEntrySize) != Z_OK) {
            return members;
        }
    }
    for (uint32_t i = 0; i < header.fileCount; ++i) {
        zp::FileEntry e;
        memcpy(&e, entries.data() + static_cast<size_t>(i) * entrySize, sizeof(e));
        if ((e.flag & zp::FILE_DELETE) != 0) continue;
        IndexedMember m;
        m.size = e.originSize;
        const uint32_t chunk = e.chunkSize != 0 ? e.chunkSize : header.chunkSize;
        const uint32_t n = (e.flag & zp::FILE_COMPRESS) == 0 ? 0 : (e.originSize + chunk - 1) / chunk;
        if ((e.flag & zp::FILE_COMPRESS) == 0) {
            m.chunks.push_back({e.byteOffset, e.packSize, e.packSize});
        } else if (n == 1) {
            m.chunks.push_back({e.byteOffset, e.packSize, e.originSize});
        } else {
            std::vector<uint32_t> offsets(n);
            memcpy(offsets.data(), package.data() + e.byteOffset, 4 * n);
            for (uint32_t c = 0; c < n; ++c) {
                const uint32_t end = c + 1 < n ? offsets[c + 1] : e.packSize;
                const uint32_t length = c + 1 < n ? chunk : e.originSize - (n - 1) * chunk;
                m.chunks.push_back({e.byteOffset + offsets[c], end - offsets[c], length});
            }
        }
        members.push_back(m);
    }
    return members;
}

} // namespace zpbench
