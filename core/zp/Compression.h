// zlib work of the package library: exact-length inflation of stored tables and chunks,
// one-call compression of a chunk, and the chunked writing of a compressed member.
// "zlib stream" always means the zlib format (header and Adler-32), never raw deflate.
#pragma once

#include "core/zp/PackageFormat.h"

#include <cstdio>
#include <vector>

struct z_stream_s; // zlib's stream, kept out of this header

namespace zp {

// Deflate cannot expand data more than about 1032 times; a stored size that claims more is
// damaged, and is refused before anything is allocated for it.
bool plausibleInflatedSize(u64 storedSize, u64 originSize);

// Inflates one zlib stream; true only when it yields exactly dstSize bytes.
bool inflateExact(const unsigned char* src, u64 srcSize, unsigned char* dst, u64 dstSize);

// inflateExact on one zlib inflate stream kept between calls and reset for each, so no
// inflation allocates. Not thread-safe: a package uses its own under its lock.
class Inflater {
public:
    Inflater() = default;
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool inflateExact(const unsigned char* src, u64 srcSize, unsigned char* dst, u64 dstSize);

private:
    ::z_stream_s* _stream = nullptr; // made at the first inflation
};

// Compresses src into dst (capacity dstCapacity); the compressed size, or 0 when compression
// fails or does not come out smaller than the source.
u32 compressSmaller(const unsigned char* src, u32 srcSize, unsigned char* dst, u32 dstCapacity);

// Chunk count of a compressed member.
inline u32 chunkCount(u32 originSize, u32 chunkSize) {
    return chunkSize == 0 ? 0 : static_cast<u32>((static_cast<u64>(originSize) + chunkSize - 1) / chunkSize);
}

// Most bytes a compressed member of this size can occupy: every chunk stored raw, plus the
// offset table when there are two chunks or more.
u64 compressedReserve(u32 originSize, u32 chunkSize);

// Writes originSize bytes of source at offset as a compressed member; each chunk is kept
// compressed only when that is smaller. A single chunk that does not shrink clears
// FILE_COMPRESS in flag (the member is then plain). Answers the stored size, or 0 when
// reading the source or writing the package fails (a non-empty member never stores 0 bytes).
u32 writeCompressFile(FILE* package, u64 offset, FILE* source, u32 originSize, u32 chunkSize, u32& flag,
                      std::vector<unsigned char>& chunkData, std::vector<unsigned char>& compressBuffer,
                      std::vector<u32>& chunkPositions);

} // namespace zp
