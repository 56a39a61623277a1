// Where each member's chunks lie in a package held in memory, for the benchmark's raw zlib
// reference: the same chunks, inflated with no package library in between.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zpbench {

struct StoredChunk {
    size_t offset;   // in the package bytes
    uint32_t stored; // stored length
    uint32_t length; // content length; stored == length means raw
};

struct IndexedMember {
    uint32_t size = 0;
    std::vector<StoredChunk> chunks;
};

// Every live member of the package, in entry order; empty when the bytes do not parse.
std::vector<IndexedMember> indexChunks(const std::string& package);

} // namespace zpbench
