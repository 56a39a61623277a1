// An independent byte-level maker and reader of ".zpk" packages for the tests. It shares no
// code with the package library, so a misreading of the format common to the library's
// reader and writer shows up as a disagreement with it.
//
// build() lays out the header, the members (in the order given, ascending offsets) and the
// tables; every field can be overridden to make malformed packages. parse() reads a package
// back, decoding every live member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zptest {

uint64_t nameHash(const std::string& name);
std::string zlibCompress(const std::string& data);
std::string randomBytes(size_t size, uint32_t seed);
std::string sampleText(size_t size, uint32_t seed);

void putU32(std::string& bytes, size_t offset, uint32_t value);
void putU64(std::string& bytes, size_t offset, uint64_t value);
uint32_t getU32(const std::string& bytes, size_t offset);
uint64_t getU64(const std::string& bytes, size_t offset);

// Header field offsets.
enum HeaderField : size_t {
    H_SIGN = 0,
    H_VERSION = 4,
    H_HEADER_SIZE = 8,
    H_CHUNK_SIZE = 12,
    H_FILE_COUNT = 16,
    H_ENTRY_SIZE = 20,
    H_ENTRY_OFFSET = 24,
    H_NAME_OFFSET = 32,
    H_ALL_ENTRY_SIZE = 40,
    H_ALL_NAME_SIZE = 44,
    H_ORIGIN_NAMES_SIZE = 48
};
// Entry field offsets.
enum EntryField : size_t {
    E_PACK_SIZE = 0,
    E_ORIGIN_SIZE = 4,
    E_BYTE_OFFSET = 8,
    E_NAME_HASH = 16,
    E_CONTENT_HASH = 24,
    E_CHUNK_SIZE = 32,
    E_AVAILABLE_SIZE = 36,
    E_FLAG = 40
};

struct Member {
    Member() = default;
    Member(std::string name_, std::string content_, bool compressed_ = false, uint32_t chunkSize_ = 0,
           bool rawChunks_ = false)
        : name(std::move(name_)), content(std::move(content_)), compressed(compressed_),
          chunkSize(chunkSize_), rawChunks(rawChunks_) {}

    std::string name;
    std::string content;
    bool compressed = false;
    uint32_t chunkSize = 0; // 0: the header's
    bool rawChunks = false; // store every chunk of a compressed member raw
    bool deleted = false;
    std::optional<std::string> stored; // stored bytes as given, instead of encoding content
    std::optional<uint32_t> originSize;
    std::optional<uint32_t> availableSize;
    std::optional<uint64_t> hash;
    uint64_t contentHash = 0;
    std::string userData;
};

struct Layout {
    uint32_t chunkSize = 4096;
    uint32_t userDataSize = 0;
    uint32_t version = 0x30303130;
    bool compressTables = false;
    bool tablesFirst = false;            // tables right after the header, members after them
    std::optional<std::string> nameList; // the name list text as given
};

// The encoded stored bytes of a compressed member: chunks, with the offset table when
// there are two or more.
std::string encodeChunks(const std::string& content, uint32_t chunkSize, bool rawChunks);

std::string build(const Layout& layout, const std::vector<Member>& members);

struct ParsedMember {
    std::string name;
    uint32_t packSize = 0, originSize = 0, chunkSize = 0, availableSize = 0, flag = 0;
    uint64_t byteOffset = 0, hash = 0, contentHash = 0;
    std::string userData;
    std::optional<std::string> content; // decoded, for live members that decode
};

struct Parsed {
    bool ok = false;
    uint32_t version = 0, chunkSize = 0, fileCount = 0, entrySize = 0;
    uint64_t entryOffset = 0, nameOffset = 0;
    uint32_t allEntrySize = 0, allNameSize = 0, originNamesSize = 0;
    std::vector<ParsedMember> members;
};

Parsed parse(const std::string& bytes);

} // namespace zptest
