// zlib helpers of the package library and the chunked member writer.
#include "core/zp/Compression.h"

#include <zlib.h>

namespace zp {

// Wraps zlib for whole-buffer work and writes members in the chunk layout that CompressedFile
// reads. Inflation succeeds only at the exact expected length, either through a one-off call or
// through an Inflater that keeps its stream. writeCompressFile passes each chunk to
// compressSmaller, stores whichever form is shorter, and fills in the offset table last.
bool plausibleInflatedSize(u64 storedSize, u64 originSize) {
    return originSize <= storedSize * 1032 + 64;
}

bool inflateExact(const unsigned char* src, u64 srcSize, unsigned char* dst, u64 dstSize) {
    uLongf produced = static_cast<uLongf>(dstSize);
    // zlib wants a non-null output even when nothing is expected.
    unsigned char none = 0;
    int rc = uncompress(dstSize == 0 ? &none : dst, &produced, src, static_cast<uLong>(srcSize));
    return rc == Z_OK && produced == dstSize;
}

Inflater::~Inflater() {
    if (_stream == nullptr) return;
    inflateEnd(_stream);
    delete _stream;
}

bool Inflater::inflateExact(const unsigned char* src, u64 srcSize, unsigned char* dst, u64 dstSize) {
    // zlib's avail_in and avail_out are 32-bit counts, so larger sizes would be cut off.
    if (srcSize > 0xFFFFFFFFu || dstSize > 0xFFFFFFFFu) return false;
    if (_stream == nullptr) {
        _stream = new z_stream{};
        if (inflateInit(_stream) != Z_OK) {
            // Resetting the pointer lets the next call try again and keeps the destructor from
            // ending a stream that never started.
            delete _stream;
            _stream = nullptr;
            return false;
        }
    } else if (inflateReset(_stream) != Z_OK) {
        return false;
    }
    unsigned char none = 0; // zlib wants a non-null output even when nothing is expected
    _stream->next_in = const_cast<unsigned char*>(src);
    _stream->avail_in = static_cast<uInt>(srcSize);
    _stream->next_out = dstSize == 0 ? &none : dst;
    _stream->avail_out = static_cast<uInt>(dstSize);
    // Input and output are complete, so one Z_FINISH call must reach the stream's end. Longer
    // content runs out of output space and shorter content fails the total_out test.
    return inflate(_stream, Z_FINISH) == Z_STREAM_END && _stream->total_out == dstSize;
}

u32 compressSmaller(const unsigned char* src, u32 srcSize, unsigned char* dst, u32 dstCapacity) {
    uLongf packed = dstCapacity;
    // An equal size counts as failure too. The reader takes a chunk stored at its own length as
    // raw, so a compressed chunk must never have that length.
    if (compress(dst, &packed, src, srcSize) != Z_OK || packed >= srcSize) return 0;
    return static_cast<u32>(packed);
}

u64 compressedReserve(u32 originSize, u32 chunkSize) {
    u32 n = chunkCount(originSize, chunkSize);
    return static_cast<u64>(originSize) + (n >= 2 ? 4ull * n : 0);
}

namespace {

bool seekTo(FILE* file, u64 offset) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool writeAll(FILE* file, const void* data, size_t size) {
    return size == 0 || fwrite(data, 1, size, file) == size;
}

} // namespace

u32 writeCompressFile(FILE* package, u64 offset, FILE* source, u32 originSize, u32 chunkSize, u32& flag,
                      std::vector<unsigned char>& chunkData, std::vector<unsigned char>& compressBuffer,
                      std::vector<u32>& chunkPositions) {
    const u32 n = chunkCount(originSize, chunkSize);
    if (n <= 1 && originSize == 0) {
        flag &= ~FILE_COMPRESS;
        return 0;
    }
    if (!seekTo(package, offset)) return 0;
    if (chunkData.size() < chunkSize) chunkData.resize(chunkSize);
    if (compressBuffer.size() < chunkSize) compressBuffer.resize(chunkSize);

    // The extra entry holds the end of the last chunk. Stored sizes of 488, 400 and 400 give 12,
    // 500, 900, 1300: the first three form the table and 1300 is the returned size.
    chunkPositions.assign(n + 1, 0);
    chunkPositions[0] = n >= 2 ? 4 * n : 0;
    // Reserves the table's room, since the offsets are known only after the chunks are compressed.
    if (n >= 2 && !writeAll(package, chunkPositions.data(), 4ull * n)) return 0;

    u32 left = originSize;
    for (u32 i = 0; i < n; ++i) {
        const u32 length = left < chunkSize ? left : chunkSize;
        left -= length;
        if (fread(chunkData.data(), 1, length, source) != length) return 0;
        u32 packed = compressSmaller(chunkData.data(), length, compressBuffer.data(), chunkSize);
        const unsigned char* stored = packed != 0 ? compressBuffer.data() : chunkData.data();
        const u32 storedLength = packed != 0 ? packed : length;
        if (!writeAll(package, stored, storedLength)) return 0;
        chunkPositions[i + 1] = chunkPositions[i] + storedLength;
    }

    if (n >= 2) {
        if (!seekTo(package, offset) || !writeAll(package, chunkPositions.data(), 4ull * n)) return 0;
        return chunkPositions[n];
    }
    // With one chunk the offsets start at 0, so this entry is the stored size; equal to originSize
    // means it was kept raw.
    if (chunkPositions[1] == originSize) flag &= ~FILE_COMPRESS;
    return chunkPositions[1];
}

} // namespace zp
