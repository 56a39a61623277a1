// The tests' own package maker and reader, written from the byte layout alone.
#include "tests/core/zp/PackageBytes.h"

#include <random>
#include <zlib.h>

namespace zptest {

// Builds packages byte by byte from a list of members and takes them apart again, so that the
// tests have a second opinion on the format. build encodes the members, lays out header, entries,
// names and data in either of two orders, and can write deliberately inconsistent fields; parse
// reads the header, restores both tables and decodes each member. The two sides share the
// little-endian accessors and the chunk rules, so a change to the layout has to be made in both.
// The generators give repeatable content from a seed.
uint64_t nameHash(const std::string& name) {
    uint64_t h = 0;
    for (unsigned char byte : name) {
        // Bytes from 0x80 up count as negative: 0xE4 becomes -28 and is sign-extended to 64 bits
        // before it is added. Treating them as unsigned would give other hashes for names that are
        // not plain ASCII.
        int c = static_cast<signed char>(byte);
        // Backslash and slash, and upper and lower case A to Z, hash alike, so "A\B" equals "a/b".
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c += 32;
        // For "ab": 97 * 131 + 98 = 12805. Long names wrap modulo 2^64, which unsigned arithmetic
        // defines.
        h = h * 131u + static_cast<uint64_t>(static_cast<int64_t>(c));
    }
    return h;
}

std::string zlibCompress(const std::string& data) {
    // size goes in as the room available and comes back as the length produced, which the resize
    // then trims to.
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
              data.size(), 9);
    out.resize(size);
    return out;
}

// The caller must know the exact inflated size: a shorter result counts as failure just like a
// zlib error. The returned string has the full size even then, so ok has to be checked before
// using it.
static std::string zlibInflate(const std::string& data, size_t size, bool& ok) {
    std::string out(size, '\0');
    uLongf produced = size;
    // Gives zlib a valid address to point at when no output is expected.
    Bytef none = 0;
    int rc = uncompress(size == 0 ? &none : reinterpret_cast<Bytef*>(&out[0]), &produced,
                        reinterpret_cast<const Bytef*>(data.data()), data.size());
    ok = rc == Z_OK && produced == size;
    return out;
}

// The standard fixes the output of mt19937, so a test can call this again with the same seed to
// get the expected bytes instead of keeping them.
std::string randomBytes(size_t size, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

// Repeated words make text that compresses well, in contrast to randomBytes. The last word is cut
// to reach the exact size.
std::string sampleText(size_t size, uint32_t seed) {
    static const char* words[] = {"apple", "berry", "level", "board", "tile", "swap",   "match", "combo",
                                  "star",  "coin",  "moves", "goal",  "row",  "column", "\n",    ", "};
    std::mt19937 rng(seed);
    std::string out;
    while (out.size() < size) {
        out += words[rng() % 16];
        out += ' ';
    }
    out.resize(size);
    return out;
}

// Writes the low byte first whatever the host's order: 0x01020304 becomes 04 03 02 01. It
// overwrites in place, so the string must already reach o + 4.
void putU32(std::string& b, size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[o + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU64(std::string& b, size_t o, uint64_t v) {
    for (int i = 0; i < 8; ++i) b[o + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t getU32(const std::string& b, size_t o) {
    uint32_t v = 0;
    // Starts from the high byte at the end. Without the unsigned cast, a byte such as 0xFF would
    // be sign-extended and set all the higher bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[o + i]);
    return v;
}
uint64_t getU64(const std::string& b, size_t o) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[o + i]);
    return v;
}

// Produces nothing for empty content, a bare zlib stream for a single chunk, and otherwise a table
// of 4-byte offsets followed by the chunks. chunkSize must not be 0.
std::string encodeChunks(const std::string& content, uint32_t chunkSize, bool rawChunks) {
    // Rounds up: 9000 bytes in chunks of 4096 make 13095 / 4096 = 3 chunks, the last of 808 bytes.
    const size_t n = (content.size() + chunkSize - 1) / chunkSize;
    if (n == 0) return std::string();
    if (n == 1) return zlibCompress(content);
    std::string table(4 * n, '\0'), data;
    for (size_t i = 0; i < n; ++i) {
        // Offsets count from the start of the stored member, table included, so with three chunks
        // the first is 12.
        putU32(table, 4 * i, static_cast<uint32_t>(4 * n + data.size()));
        std::string chunk = content.substr(i * chunkSize, chunkSize);
        std::string packed = zlibCompress(chunk);
        // A chunk that does not shrink is kept raw. A reader can therefore tell the two apart by
        // length alone: stored length equal to the original means raw.
        data += rawChunks || packed.size() >= chunk.size() ? chunk : packed;
    }
    return table + data;
}

std::string build(const Layout& layout, const std::vector<Member>& members) {
    const uint32_t entrySize = 48 + layout.userDataSize;
    std::string names;
    for (const Member& m : members) names += m.name + "\n";
    // Replaces the generated list as it is, so a test can write names that disagree with the
    // entries.
    if (layout.nameList) names = *layout.nameList;

    // Stored member bytes and their entries (offsets filled in below).
    std::vector<std::string> stored;
    for (const Member& m : members) {
        const uint32_t chunk = m.chunkSize != 0 ? m.chunkSize : layout.chunkSize;
        // Given stored bytes win over any encoding, which allows damaged data; otherwise the
        // member's own chunk size goes before the layout's.
        stored.push_back(m.stored       ? *m.stored
                         : m.compressed ? encodeChunks(m.content, chunk, m.rawChunks)
                                        : m.content);
    }
    // Entries hold absolute offsets, so they can be made only once the start of the data is known,
    // and that differs between the two layouts.
    auto entriesAt = [&](uint64_t dataStart) {
        std::string entries(entrySize * members.size(), '\0');
        uint64_t offset = dataStart;
        for (size_t i = 0; i < members.size(); ++i) {
            const Member& m = members[i];
            const size_t e = i * entrySize;
            const uint32_t packSize = static_cast<uint32_t>(stored[i].size());
            putU32(entries, e + E_PACK_SIZE, packSize);
            putU32(entries, e + E_ORIGIN_SIZE,
                   m.originSize ? *m.originSize : static_cast<uint32_t>(m.content.size()));
            putU64(entries, e + E_BYTE_OFFSET, offset);
            putU64(entries, e + E_NAME_HASH, m.hash ? *m.hash : nameHash(m.name));
            putU64(entries, e + E_CONTENT_HASH, m.contentHash);
            // Written as given: 0 tells the reader to use the chunk size in the header.
            putU32(entries, e + E_CHUNK_SIZE, m.chunkSize);
            putU32(entries, e + E_AVAILABLE_SIZE, m.availableSize ? *m.availableSize : packSize);
            putU32(entries, e + E_FLAG, (m.deleted ? 1u : 0u) | (m.compressed ? 2u : 0u));
            // Must fit in layout.userDataSize, or it runs into the next entry; a shorter one
            // leaves zeros behind it.
            entries.replace(e + 48, m.userData.size(), m.userData);
            offset += packSize;
        }
        return entries;
    };
    auto tableBytes = [&](const std::string& raw) { return layout.compressTables ? zlibCompress(raw) : raw; };

    std::string header(128, '\0');
    putU32(header, H_SIGN, 0x4B4C5A50);
    putU32(header, H_VERSION, layout.version);
    putU32(header, H_HEADER_SIZE, 128);
    putU32(header, H_CHUNK_SIZE, layout.chunkSize);
    putU32(header, H_FILE_COUNT, static_cast<uint32_t>(members.size()));
    putU32(header, H_ENTRY_SIZE, entrySize);
    // The uncompressed length, which a reader compares with the stored length to see whether the
    // names need inflating.
    putU32(header, H_ORIGIN_NAMES_SIZE, static_cast<uint32_t>(names.size()));

    std::string data;
    for (const std::string& s : stored) data += s;
    const std::string namesStored = members.empty() ? std::string() : tableBytes(names);
    std::string out;
    if (layout.tablesFirst) {
        // A compressed entry table's size depends on the offsets in it: leave room for the
        // largest it can be, and pad.
        const size_t rawEntries = members.size() * entrySize;
        const size_t room = layout.compressTables ? compressBound(rawEntries) : rawEntries;
        // Uses the reserved room, not the real size of the entries, which is not known yet. The
        // padding added after the names makes up the difference, so the data does start here.
        const uint64_t dataStart = 128 + room + namesStored.size();
        const std::string entries = members.empty() ? std::string() : tableBytes(entriesAt(dataStart));
        putU64(header, H_ENTRY_OFFSET, 128);
        putU64(header, H_NAME_OFFSET, 128 + entries.size());
        putU32(header, H_ALL_ENTRY_SIZE, static_cast<uint32_t>(entries.size()));
        putU32(header, H_ALL_NAME_SIZE, static_cast<uint32_t>(namesStored.size()));
        out = header + entries + namesStored + std::string(room - entries.size(), '\0') + data;
    } else {
        // With the data first, it starts right behind the 128-byte header, so the offsets are
        // final before the table is compressed and no padding is needed.
        const std::string entries = members.empty() ? std::string() : tableBytes(entriesAt(128));
        putU64(header, H_ENTRY_OFFSET, 128 + data.size());
        putU64(header, H_NAME_OFFSET, 128 + data.size() + entries.size());
        putU32(header, H_ALL_ENTRY_SIZE, static_cast<uint32_t>(entries.size()));
        putU32(header, H_ALL_NAME_SIZE, static_cast<uint32_t>(namesStored.size()));
        out = header + data + entries + namesStored;
    }
    return out;
}

// Reverses encodeChunks. No value means damaged data, while an empty string is a valid empty
// member.
static std::optional<std::string> decodeMember(const std::string& bytes, const ParsedMember& m,
                                               uint32_t headerChunk) {
    if (m.byteOffset + m.packSize > bytes.size()) return std::nullopt;
    const std::string stored = bytes.substr(m.byteOffset, m.packSize);
    if ((m.flag & 2) == 0) return stored;
    const uint32_t chunk = m.chunkSize != 0 ? m.chunkSize : headerChunk;
    const size_t n = (m.originSize + chunk - 1) / chunk;
    bool ok = true;
    if (n == 0) return std::string();
    if (n == 1) {
        std::string content = zlibInflate(stored, m.originSize, ok);
        return ok ? std::optional<std::string>(content) : std::nullopt;
    }
    // The first chunk follows the table directly, so its offset must equal the table's length;
    // anything else means a wrong chunk count or damaged data.
    if (stored.size() < 4 * n || getU32(stored, 0) != 4 * n) return std::nullopt;
    std::string content;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t begin = getU32(stored, 4 * i);
        // A chunk ends where the next begins, and the last ends with the member. The check below
        // refuses empty, backward or overlong ranges before they are cut out.
        const uint32_t end = i + 1 < n ? getU32(stored, 4 * (i + 1)) : m.packSize;
        if (end <= begin || end > m.packSize) return std::nullopt;
        // All chunks but the last are full; for 9000 bytes the last is 9000 - 2 * 4096 = 808.
        const size_t length = i + 1 < n ? chunk : m.originSize - (n - 1) * chunk;
        const std::string piece = stored.substr(begin, end - begin);
        if (piece.size() == length) {
            content += piece;
        } else {
            content += zlibInflate(piece, length, ok);
            if (!ok) return std::nullopt;
        }
    }
    return content;
}

// ok is set only at the end or for an empty package, so every early return reports failure.
// Members read before the failure stay in the result.
Parsed parse(const std::string& bytes) {
    Parsed p;
    if (bytes.size() < 128 || getU32(bytes, H_SIGN) != 0x4B4C5A50) return p;
    p.version = getU32(bytes, H_VERSION);
    p.chunkSize = getU32(bytes, H_CHUNK_SIZE);
    p.fileCount = getU32(bytes, H_FILE_COUNT);
    p.entrySize = getU32(bytes, H_ENTRY_SIZE);
    // An entry size of 0 stands for the 48 bytes of the fixed fields, without user data.
    if (p.entrySize == 0) p.entrySize = 48;
    p.entryOffset = getU64(bytes, H_ENTRY_OFFSET);
    p.nameOffset = getU64(bytes, H_NAME_OFFSET);
    p.allEntrySize = getU32(bytes, H_ALL_ENTRY_SIZE);
    p.allNameSize = getU32(bytes, H_ALL_NAME_SIZE);
    p.originNamesSize = getU32(bytes, H_ORIGIN_NAMES_SIZE);
    if (p.fileCount == 0) {
        p.ok = true;
        return p;
    }
    if (p.entryOffset + p.allEntrySize > bytes.size() || p.nameOffset + p.allNameSize > bytes.size())
        return p;
    bool ok = true;
    std::string entries = bytes.substr(p.entryOffset, p.allEntrySize);
    const size_t entriesSize = static_cast<size_t>(p.fileCount) * p.entrySize;
    // Nothing in the header marks a compressed table: a stored size different from the expected
    // one is the sign.
    if (entries.size() != entriesSize) entries = zlibInflate(entries, entriesSize, ok);
    std::string names = bytes.substr(p.nameOffset, p.allNameSize);
    if (ok && names.size() != p.originNamesSize) names = zlibInflate(names, p.originNamesSize, ok);
    if (!ok) return p;
    size_t start = 0;
    for (uint32_t i = 0; i < p.fileCount; ++i) {
        const size_t e = static_cast<size_t>(i) * p.entrySize;
        ParsedMember m;
        // Names and entries are matched by position alone, one line per entry, so a missing line
        // break ends the parse as failed.
        const size_t end = names.find('\n', start);
        if (end == std::string::npos) return p;
        m.name = names.substr(start, end - start);
        start = end + 1;
        m.packSize = getU32(entries, e + E_PACK_SIZE);
        m.originSize = getU32(entries, e + E_ORIGIN_SIZE);
        m.byteOffset = getU64(entries, e + E_BYTE_OFFSET);
        m.hash = getU64(entries, e + E_NAME_HASH);
        m.contentHash = getU64(entries, e + E_CONTENT_HASH);
        m.chunkSize = getU32(entries, e + E_CHUNK_SIZE);
        m.availableSize = getU32(entries, e + E_AVAILABLE_SIZE);
        m.flag = getU32(entries, e + E_FLAG);
        m.userData = entries.substr(e + 48, p.entrySize - 48);
        // Deleted members keep their entry but are not decoded. A member that fails to decode has
        // no content and does not make the whole package fail.
        if ((m.flag & 1) == 0) m.content = decodeMember(bytes, m, p.chunkSize);
        p.members.push_back(m);
    }
    // The names must be used up exactly; text left over after the last entry's name means the two
    // tables disagree.
    p.ok = start == names.size();
    return p;
}

} // namespace zptest
