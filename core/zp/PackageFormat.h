// The ".zpk" layout on disk: the 128-byte header, the fixed part of an entry, the flag bits,
// the limits, and the name hash by which members are found. All numbers are little-endian;
// the structs mirror the bytes exactly, so they are copied to and from the file with memcpy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zp {

typedef uint32_t u32;
typedef uint64_t u64;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the package structs are stored as they lie in memory");

const u32 PACKAGE_SIGN = 0x4B4C5A50;    // "PZLK" on disk
const u32 PACKAGE_VERSION = 0x30303130; // "0100"
const u32 PACKAGE_HEADER_SIZE = 128;
const u32 MIN_CHUNK_SIZE = 4096;
const u32 FILE_ENTRY_BASE_SIZE = 48;
const u32 MAX_FILENAME_LEN = 1023;
const u32 MAX_HASH_TABLE_SIZE = 1u << 20;
const u32 MAX_FILE_COUNT = MAX_HASH_TABLE_SIZE / 4;

const u32 FILE_DELETE = 1;
const u32 FILE_COMPRESS = 2;

// Open modes of zp::open.
const unsigned int OPEN_READONLY = 1;
const unsigned int OPEN_NO_FILENAME = 2;

struct PackageHeader {
    u32 sign;
    u32 version;
    u32 headerSize;
    u32 chunkSize;
    u32 fileCount;
    u32 fileEntrySize;
    u64 fileEntryOffset;
    u64 filenameOffset;
    u32 allFileEntrySize;
    u32 allFilenameSize;
    u32 originFilenamesSize;
    unsigned char reserved[76];
};
static_assert(sizeof(PackageHeader) == PACKAGE_HEADER_SIZE, "header is 128 bytes");
static_assert(offsetof(PackageHeader, fileEntryOffset) == 24, "header layout");
static_assert(offsetof(PackageHeader, originFilenamesSize) == 48, "header layout");

// The fixed 48 bytes of an entry; per-member user data follows in the file.
struct FileEntry {
    u32 packSize;
    u32 originSize;
    u64 byteOffset;
    u64 nameHash;
    u64 contentHash;
    u32 chunkSize;
    u32 availableSize;
    u32 flag;
    u32 reserved;
};
static_assert(sizeof(FileEntry) == FILE_ENTRY_BASE_SIZE, "entry is 48 bytes");
static_assert(offsetof(FileEntry, chunkSize) == 32, "entry layout");

// Name hash, multiplier 131: "\\" counts as "/", A-Z fold to lower case, every byte is
// taken as signed. Names with the same hash are the same member.
u64 stringHash(const char* str, u64 seed = 131);

} // namespace zp
