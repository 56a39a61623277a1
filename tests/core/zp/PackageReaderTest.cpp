// The reader against packages made byte by byte by the tests' own maker: the name hash, the
// member kinds, reads from any position, look-up rules, malformed headers and tables, and
// damaged members.
#include "core/zp/IPackage.h"
#include "tests/core/zp/PackageBytes.h"
#include "tests/core/zp/ReadMember.h"
#include "tests/core/zp/TempDir.h"

#include <gtest/gtest.h>
#include <thread>

using namespace zptest;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own TempDir
// and with numbering at 0.
class PackageReaderTest : public ::testing::Test {
protected:
    // Goes through a real file, so the path overload of zp::open is what gets tested. The running
    // number gives each call its own path, so a test can hold several packages open without one
    // overwriting another. A refused package comes back as a null pointer; mode 0 asks for a
    // writable package.
    std::shared_ptr<zp::IPackage> openBytes(const std::string& bytes, unsigned int mode = zp::OPEN_READONLY) {
        const std::string path = _dir / ("p" + std::to_string(_count++) + ".zpk");
        writeFile(path, bytes);
        return zp::open(path.c_str(), mode);
    }

    TempDir _dir;
    int _count = 0;
};

// The string is cut to the count read() returns, so a read over the end gives a shorter string and
// a failed read gives "". Callers compare the result directly and need no separate check of the
// count. The reader is left after the bytes read.
std::string readAt(zp::IReadFile* file, zp::u32 pos, zp::u32 length) {
    std::string out(length, '\0');
    file->seek(pos);
    out.resize(file->read(reinterpret_cast<unsigned char*>(&out[0]), length));
    return out;
}

} // namespace

// Both hash functions are held against fixed numbers, not just against each other, so an error
// they share still fails. The vectors follow h = h * 131 + byte after folding: "ab" gives 97 * 131
// + 98 = 12805. Bytes above 127 count as negative (0xE9 as -23), which is why the last vector has
// its high bits set.
TEST(NameHash, MatchesTheFormatsVectors) {
    struct Case {
        const char* name;
        zp::u64 hash;
    } cases[] = {
        {"a", 97},
        {"A", 97},
        {"ab", 12805},
        {"config/AllLevelConfig.csv", 0x774443765dd4e3eaull},
        {"CONFIG\\allLevelConfig.CSV", 0x774443765dd4e3eaull},
        {"\xE9\x9F\xB3.mp3", 0xffff92db357a48c3ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zp::stringHash(c.name), c.hash) << c.name;
        EXPECT_EQ(nameHash(c.name), c.hash) << c.name;
    }
    EXPECT_EQ(zp::stringHash("config/AllLevelConfig.csv") & 255, 234u);
}

TEST_F(PackageReaderTest, EmptyPackageOpensAndFindsNothing) {
    // The three modes are read-only, read-only without the name list, and writable. A package with
    // no entries is valid in all of them, unlike one whose header or tables disagree.
    for (unsigned int mode : {zp::OPEN_READONLY, zp::OPEN_READONLY | zp::OPEN_NO_FILENAME, 0u}) {
        auto pkg = openBytes(build(Layout(), {}), mode);
        ASSERT_TRUE(pkg) << mode;
        EXPECT_EQ(pkg->getFileCount(), 0u);
        EXPECT_FALSE(pkg->hasFile(""));
        EXPECT_FALSE(pkg->hasFile("a"));
        EXPECT_EQ(pkg->openFile("a"), nullptr);
        // With a count of 0, index 0 is already out of range. The u suffix makes the argument an
        // exact unsigned index; the other overload takes a name pointer, which a plain 0 could
        // also become.
        EXPECT_FALSE(pkg->getFileInfo(0u, nullptr, 0));
    }
}

TEST_F(PackageReaderTest, LookupFoldsAsciiCaseAndBackslashOnly) {
    // The second name is UTF-8 with an accented letter on each side of the ASCII t, so one name
    // shows both what folds and what does not.
    auto pkg = openBytes(build(Layout(), {{"Config/Level_A.csv", "x"}, {"\xC3\x89t\xC3\xA9.txt", "e"}}));
    ASSERT_TRUE(pkg);
    EXPECT_TRUE(pkg->hasFile("config\\level_a.CSV"));
    EXPECT_TRUE(pkg->hasFile("CONFIG/LEVEL_A.CSV"));
    EXPECT_EQ(readAll(*pkg, "config\\LEVEL_a.csv"), "x");
    // Only the ASCII letters differ from the stored name here; the two-byte letters are repeated
    // exactly.
    EXPECT_TRUE(pkg->hasFile("\xC3\x89T\xC3\xA9.TXT"));
    EXPECT_FALSE(pkg->hasFile("\xC3\xA9t\xC3\xA9.txt")); // bytes above 127 are not folded
    // A trailing space is part of the name: nothing is trimmed before the look-up.
    EXPECT_FALSE(pkg->hasFile("config/level_a.csv "));
}

TEST_F(PackageReaderTest, EveryMemberKindReadsBackWhole) {
    // 12288 bytes, so "exact.txt" fills three chunks with no remainder, while "raw.txt" with its 4
    // extra bytes needs a fourth chunk of just 4.
    const std::string text = sampleText(3 * 4096, 1);
    const std::string random = randomBytes(10000, 2);
    // With 4096-byte chunks, 3000 bytes fit one chunk and carry no offset table, and 10000 random
    // bytes make two full chunks and one of 1808. "own.txt" splits by 8192 into 8192, 8192 and
    // 3616, so using the header's chunk size for it would misplace its chunks. The two empty
    // members cover size 0 both compressed and plain.
    std::vector<Member> members = {
        {"plain.txt", "plain content"},
        {"one.txt", sampleText(3000, 3), true},
        {"exact.txt", text, true},                     // exact multiple of the chunk size
        {"tail.bin", random, true},                    // chunks stored raw where they do not shrink
        {"raw.txt", text + "tail", true, 0, true},     // every chunk raw
        {"own.txt", sampleText(20000, 4), true, 8192}, // the member's own chunk size
        {"empty.z", "", true},
        {"empty.txt", ""},
    };
    // Table compression and table position are independent, so all four combinations are built
    // from the same members.
    for (bool compressTables : {false, true}) {
        for (bool tablesFirst : {false, true}) {
            Layout layout;
            layout.compressTables = compressTables;
            layout.tablesFirst = tablesFirst;
            auto pkg = openBytes(build(layout, members));
            ASSERT_TRUE(pkg);
            EXPECT_EQ(pkg->getFileCount(), members.size());
            for (const Member& m : members) {
                EXPECT_EQ(readAll(*pkg, m.name.c_str()), m.content) << m.name;
                zp::IReadFile* file = pkg->openFile(m.name.c_str());
                ASSERT_NE(file, nullptr);
                EXPECT_EQ(file->size(), m.content.size());
                // The reader counts available bytes in decoded content, so a complete compressed
                // member reports its full content size, not its smaller stored size.
                EXPECT_EQ(file->availableSize(), m.content.size()) << m.name;
                pkg->closeFile(file);
            }
        }
    }
}

TEST_F(PackageReaderTest, ReadsFromAnyPositionGiveExactlyTheRequestedBytes) {
    // 16507 bytes: four full chunks and a last one of 123. "single" keeps 4000 of them, below one
    // chunk, and "plain" has no chunks at all, so the same ranges run through each way of reading.
    const std::string content = sampleText(4 * 4096 + 123, 5);
    auto pkg = openBytes(build(
        Layout(), {{"multi", content, true}, {"single", content.substr(0, 4000), true}, {"plain", content}}));
    ASSERT_TRUE(pkg);
    // The ranges sit on chunk borders: 4095+2 takes one byte from each side, 4096+4096 is exactly
    // chunk 1, 16383 is the last byte of chunk 3 and 16384+123 is the whole last chunk. 8000+10000
    // runs over the end and must give 8507 bytes. For the 4000-byte "single", every range from
    // 4095 on starts past the end.
    struct Range {
        zp::u32 pos, length;
    } ranges[] = {{0, 1},     {100, 5000},  {4095, 2},    {4096, 4096}, {8000, 10000},
                  {16383, 1}, {16384, 123}, {16400, 999}, {0, 100000}};
    for (const char* name : {"multi", "single", "plain"}) {
        zp::IReadFile* file = pkg->openFile(name);
        ASSERT_NE(file, nullptr);
        const std::string whole = readAll(*pkg, name);
        for (const Range& r : ranges) {
            // substr() throws when its start is greater than the size, so positions past the end
            // are handled apart; substr() itself cuts a length that is too long.
            const std::string expected = r.pos < whole.size() ? whole.substr(r.pos, r.length) : "";
            EXPECT_EQ(readAt(file, r.pos, r.length), expected) << name << " at " << r.pos << "+" << r.length;
            // A seek past the end stops at the end. For "single" at 16383 the position is
            // therefore 4000, and the empty read leaves it there.
            EXPECT_EQ(file->tell(), std::min<size_t>(r.pos, whole.size()) + expected.size());
        }
        file->seek(zp::u32(whole.size()) + 10);
        EXPECT_EQ(file->tell(), whole.size());
        EXPECT_EQ(readAt(file, zp::u32(whole.size()), 5), "");
        // Sequential reads in odd pieces.
        file->seek(0);
        std::string pieces;
        // Seeking to tell() changes nothing, so the pieces follow each other, and the first empty
        // one ends the loop. For 16507 bytes that is 21 pieces of 777 and one of 190.
        for (std::string piece; !(piece = readAt(file, file->tell(), 777)).empty();) pieces += piece;
        EXPECT_EQ(pieces, whole) << name;
        pkg->closeFile(file);
    }
}

// Two readers share one package, so each must keep its own position whatever was read through the
// other or through itself just before.
TEST_F(PackageReaderTest, SeekMovesTheNextReadEvenRightAfterOwnRead) {
    const std::string a = sampleText(5000, 6), b = sampleText(5000, 7);
    auto pkg = openBytes(build(Layout(), {{"a", a}, {"b", b}}));
    ASSERT_TRUE(pkg);
    zp::IReadFile* ra = pkg->openFile("a");
    zp::IReadFile* rb = pkg->openFile("b");
    unsigned char buf[10];
    ASSERT_EQ(ra->read(buf, 10), 10u);
    // Without this seek the next read would go on at 10. The same ten bytes must come back, so a
    // reader may not assume that the package file still stands where its last read ended.
    ra->seek(0);
    ASSERT_EQ(ra->read(buf, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), a.substr(0, 10));
    ra->seek(2000);
    ASSERT_EQ(ra->read(buf, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), a.substr(2000, 10));
    // Interleaved readers each continue where they were.
    ASSERT_EQ(rb->read(buf, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), b.substr(0, 10));
    // Reader a stood at 2010 when b read. Carrying on there shows that b's read did not move it.
    ASSERT_EQ(ra->read(buf, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), a.substr(2010, 10));
    pkg->closeFile(ra);
    pkg->closeFile(rb);
}

// The two names differ only in case and so are one name to the look-up. That is allowed because
// the first entry is deleted; two live entries like this make the whole package fail to open.
TEST_F(PackageReaderTest, DeletedEntryDoesNotHideALaterLiveOneOfTheSameName) {
    Member old{"dup.txt", "old"};
    old.deleted = true;
    auto pkg = openBytes(build(Layout(), {old, {"DUP.txt", "new"}}));
    ASSERT_TRUE(pkg);
    EXPECT_TRUE(pkg->hasFile("dup.txt"));
    EXPECT_EQ(readAll(*pkg, "dup.txt"), "new");
    zp::u32 flag = 0;
    // Deletion hides an entry from look-up by name but does not remove it: it keeps its index, and
    // its flag tells the caller that it is deleted.
    ASSERT_TRUE(pkg->getFileInfo(0u, nullptr, 0, nullptr, nullptr, &flag));
    EXPECT_EQ(flag & zp::FILE_DELETE, zp::FILE_DELETE);
}

// With no live entry of the name left, all three look-ups by name must agree that it is absent.
TEST_F(PackageReaderTest, DeletedOnlyMemberIsNotFound) {
    Member gone{"gone", "x"};
    gone.deleted = true;
    auto pkg = openBytes(build(Layout(), {gone}));
    ASSERT_TRUE(pkg);
    EXPECT_FALSE(pkg->hasFile("gone"));
    EXPECT_EQ(pkg->openFile("gone"), nullptr);
    EXPECT_FALSE(pkg->getFileInfo("gone"));
}

// Three chunks need a table of three 32-bit offsets, 12 bytes, counted from the start of the
// stored bytes. The first offset must be 12, each later one must be greater than the one before,
// and all must lie below packSize. Each case breaks one of these rules or cuts the table short.
TEST_F(PackageReaderTest, MultiChunkMemberWithBadOffsetTableDoesNotOpen) {
    const std::string content = sampleText(3 * 4096, 8);
    const std::string good = encodeChunks(content, 4096, false);
    // Works on a fresh copy of the good encoding each time, so changes do not pile up from one
    // case to the next.
    auto withTable = [&](std::function<void(std::string&)> change) {
        std::string s = good;
        change(s);
        return s;
    };
    struct Case {
        const char* what;
        Member member;
    };
    Member shortAvailable{"m", content, true};
    shortAvailable.availableSize = 11; // below 4n = 12
    Member firstOffset{"m", content, true};
    // 16 would leave a gap of 4 bytes after the 12-byte table.
    firstOffset.stored = withTable([](std::string& s) { putU32(s, 0, 16); });
    Member notIncreasing{"m", content, true};
    // Offset 2 is set equal to offset 1, which would leave chunk 1 with no stored bytes.
    notIncreasing.stored = withTable([](std::string& s) { putU32(s, 8, getU32(s, 4)); });
    Member pastPackSize{"m", content, true};
    // The offset equals the stored size, the smallest value that is already out of range.
    pastPackSize.stored = withTable([&](std::string& s) { putU32(s, 8, static_cast<uint32_t>(s.size())); });
    Member tableMissing{"m", content, true};
    // Only the first offset is present, and it is the correct 12, so the missing rest of the table
    // is what must be noticed. The explicit length 4 keeps the zero bytes, at which the string
    // constructor would otherwise stop.
    tableMissing.stored = std::string("\x0c\0\0\0", 4);
    for (const Case& c : {Case{"availableSize < 4n", shortAvailable}, Case{"first offset", firstOffset},
                          Case{"not increasing", notIncreasing}, Case{"offset >= packSize", pastPackSize},
                          Case{"table cut", tableMissing}}) {
        auto pkg = openBytes(build(Layout(), {c.member}));
        ASSERT_TRUE(pkg) << c.what;
        // The package opens and the name is found, since the table belongs to the member's data;
        // only openFile() refuses.
        EXPECT_TRUE(pkg->hasFile("m")) << c.what;
        EXPECT_EQ(pkg->openFile("m"), nullptr) << c.what;
    }
}

// The offset tables and sizes here are all plausible, so the members open and the mismatch appears
// only when a chunk is decoded.
TEST_F(PackageReaderTest, ChunkThatInflatesToAnotherLengthFailsTheRead) {
    const std::string content = sampleText(3 * 4096, 9);
    // Chunk 1 holds a valid zlib stream of 10 bytes too few.
    std::string table(12, '\0');
    std::string c0 = zlibCompress(content.substr(0, 4096));
    std::string c1 = zlibCompress(content.substr(4096, 4086));
    std::string c2 = zlibCompress(content.substr(8192));
    // Offsets are built from the actual stream sizes, so the short chunk 1 is framed correctly and
    // only its decoded length, 4086 instead of 4096, is wrong.
    putU32(table, 0, 12);
    putU32(table, 4, static_cast<uint32_t>(12 + c0.size()));
    putU32(table, 8, static_cast<uint32_t>(12 + c0.size() + c1.size()));
    Member shortChunk{"short", content, true};
    shortChunk.stored = table + c0 + c1 + c2;
    // A single-chunk member whose stream holds one byte more than its size.
    Member longWhole{"long", "abcdef", true};
    longWhole.stored = zlibCompress("abcdefg");
    Member garbage{"garbage", content.substr(0, 100), true};
    garbage.stored = randomBytes(60, 10);
    auto pkg = openBytes(build(Layout(), {shortChunk, longWhole, garbage}));
    ASSERT_TRUE(pkg);

    zp::IReadFile* file = pkg->openFile("short");
    ASSERT_NE(file, nullptr);
    std::string out(content.size(), '\0');
    // All or nothing: chunk 0 decodes, yet a read that also needs chunk 1 returns 0 and leaves the
    // position where it was.
    EXPECT_EQ(file->read(reinterpret_cast<unsigned char*>(&out[0]), zp::u32(out.size())), 0u);
    EXPECT_EQ(file->tell(), 0u);
    EXPECT_EQ(readAt(file, 0, 4096), content.substr(0, 4096)); // chunk 0 is sound
    // Position 5000 lies in chunk 1, which covers 4096 to 8191.
    EXPECT_EQ(readAt(file, 5000, 10), "");
    pkg->closeFile(file);
    EXPECT_EQ(readAll(*pkg, "long"), "<short read>");
    EXPECT_EQ(readAll(*pkg, "garbage"), "<short read>");
    file = pkg->openFile("long");
    // Bytes 2 and 3 exist in the stream, but the whole chunk must decode to exactly 6 bytes before
    // any of it is handed out.
    EXPECT_EQ(readAt(file, 2, 2), "");
    pkg->closeFile(file);
}

// Packages of under 200 bytes whose one entry claims what the file cannot hold: the member
// fails to open at once, with its reason, before any reader or caller sizes a buffer by it.
TEST_F(PackageReaderTest, MemberThatCannotFitTheFileFailsAtOnceWithItsReason) {
    const std::string content = sampleText(3 * 4096, 11);
    struct Case {
        const char* what;
        Member member;
        size_t field;
        uint64_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"plain member of 4 GiB", {"m", "abc"}, E_PACK_SIZE, 0xFFFFFFFFull, "data beyond the end of the package"},
        {"plain member far away", {"m", "abc"}, E_BYTE_OFFSET, 1ull << 40, "data beyond the end of the package"},
        {"compressed member stored over 4 GiB", {"m", "abc", true}, E_PACK_SIZE, 0xFFFFFFFFull,
         "data beyond the end of the package"},
        {"one chunk inflating to 4 GiB", {"m", "abc", true}, E_ORIGIN_SIZE, 0xFFFFFFFFull,
         "content larger than its stored bytes can hold"},
    };
    // Each package is built valid and then has one entry field overwritten, so the claim is the
    // only thing wrong with it.
    for (const Case& c : cases) {
        std::string bytes = build(Layout(), {c.member});
        // With a single member and uncompressed tables, the entry table's offset is also the
        // offset of the member's entry.
        const uint64_t entry = getU64(bytes, H_ENTRY_OFFSET);
        // The byte offset is the one 64-bit field among the cases. Writing 8 bytes to either
        // 32-bit size would also overwrite the field after it.
        if (c.field == E_BYTE_OFFSET)
            putU64(bytes, entry + c.field, c.value);
        else
            putU32(bytes, entry + c.field, static_cast<uint32_t>(c.value));
        EXPECT_LT(bytes.size(), 200u) << c.what;
        auto pkg = openBytes(bytes);
        ASSERT_TRUE(pkg) << c.what;
        EXPECT_TRUE(pkg->hasFile("m")) << c.what;
        EXPECT_EQ(pkg->openFile("m"), nullptr) << c.what;
        EXPECT_EQ(zp::memberError(*pkg, "m"), c.reason) << c.what;
        // Opened for writing, the package itself is refused: new members would go after it.
        std::string error;
        const std::string path = _dir / "w.zpk";
        writeFile(path, bytes);
        // In the origin size case the stored bytes do lie inside the file, so this refusal does
        // not apply to it.
        if (c.field != E_ORIGIN_SIZE) {
            EXPECT_FALSE(zp::open(path.c_str(), 0, &error)) << c.what;
            EXPECT_EQ(error, "an entry's data lies beyond the end of the file") << c.what;
        }
    }

    // A damaged member leaves its neighbours readable.
    std::string bytes = build(Layout(), {{"z", content, true}, {"p", "plain"}});
    // Entries stand in the order the members were given, so the first one belongs to "z"; the
    // entry of "p" stays as built.
    putU32(bytes, getU64(bytes, H_ENTRY_OFFSET) + E_PACK_SIZE, 0xFFFFFF00u);
    auto pkg = openBytes(bytes);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->openFile("z"), nullptr);
    EXPECT_EQ(readAll(*pkg, "p"), "plain");
    // An empty reason means the member is fine; an unknown name has a reason of its own.
    EXPECT_EQ(zp::memberError(*pkg, "p"), "");
    EXPECT_EQ(zp::memberError(*pkg, "absent"), "no such member");
}

TEST_F(PackageReaderTest, MalformedHeadersAndTablesDoNotOpen) {
    const std::vector<Member> members = {{"a.txt", "alpha"}, {"b.txt", sampleText(5000, 13), true}};
    const std::string good = build(Layout(), members);
    // Compressed tables are needed for the cases where a table inflates to another size than the
    // header claims; the uncompressed package covers the same rule for raw tables.
    Layout packedLayout;
    packedLayout.compressTables = true;
    const std::string packed = build(packedLayout, members);
    const uint64_t entries = getU64(good, H_ENTRY_OFFSET);

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Takes the package by value and returns the changed copy, so the good bytes serve every case.
    auto patched = [](std::string bytes, size_t at, uint32_t value) {
        putU32(bytes, at, value);
        return bytes;
    };
    auto patched64 = [](std::string bytes, size_t at, uint64_t value) {
        putU64(bytes, at, value);
        return bytes;
    };
    Layout extraName;
    extraName.nameList = "a.txt\nb.txt\nc.txt\n";
    Layout missingName;
    missingName.nameList = "a.txt\n";
    Layout unterminated;
    unterminated.nameList = "a.txt\nb.txt";
    Layout longName;
    longName.nameList = "a.txt\n" + std::string(1024, 'n') + "\n";
    // "x" and "X" fold to the same name, and both entries are live.
    std::string sameHash = build(Layout(), {{"x", "1"}, {"X", "2"}});

    // Each case breaks one thing, because the exact reason is compared. A file count of 3 claims 3
    // * 48 = 144 bytes where the raw table has 96. The offsets of ~0ull - 4 test overflow: adding
    // the table's 96 bytes wraps round to 91, so a plain check of offset + size against the file
    // size would accept them. 127 bytes is one short of a header.
    const std::vector<Case> cases = {
        {"shorter than a header", good.substr(0, 127), "shorter than a package header"},
        {"sign", patched(good, H_SIGN, 0x4B4C5A51), "bad magic"},
        {"header size", patched(good, H_HEADER_SIZE, 64), "header size is not 128"},
        {"chunk size below 4096", patched(good, H_CHUNK_SIZE, 4095), "chunk size below 4096"},
        {"entry size below 48", patched(good, H_ENTRY_SIZE, 40), "entry size below 48"},
        {"entry table before 128", patched64(good, H_ENTRY_OFFSET, 64), "entry table inside the header"},
        {"entry table past the end", patched64(good, H_ENTRY_OFFSET, good.size() - 10), "entry table beyond the end"},
        {"entry table offset huge", patched64(good, H_ENTRY_OFFSET, ~0ull - 4), "entry table beyond the end"},
        {"name list past the end", patched(good, H_ALL_NAME_SIZE, 1000), "name list beyond the end"},
        {"name list offset huge", patched64(good, H_NAME_OFFSET, ~0ull - 4), "name list beyond the end"},
        {"tables overlap", patched64(good, H_NAME_OFFSET, entries + 10), "entry table overlaps the name list"},
        {"entry table inflates short", patched(packed, H_FILE_COUNT, 3), "entry table does not inflate to its size"},
        {"raw entry table of the wrong size", patched(good, H_FILE_COUNT, 3), "entry table does not inflate to its size"},
        {"name list inflates short",
         patched(packed, H_ORIGIN_NAMES_SIZE, getU32(packed, H_ORIGIN_NAMES_SIZE) + 1),
         "name list does not inflate to its size"},
        {"no name list", patched(good, H_ALL_NAME_SIZE, 0), "no name list"},
        {"more names than entries", build(extraName, members), "more names than entries"},
        {"fewer names than entries", build(missingName, members), "fewer names than entries"},
        {"last name unterminated", build(unterminated, members), "last name not terminated"},
        {"name over 1023 characters", build(longName, members), "name longer than 1023 characters"},
        {"two live entries of one name", sameHash, "two live entries of one name"},
        {"too many entries claimed", patched(good, H_FILE_COUNT, 262145), "more than 262144 entries"},
    };
    for (const Case& c : cases) {
        const std::string path = _dir / "bad.zpk";
        writeFile(path, c.bytes);
        // Opening for writing must refuse the same packages, and for the same reason.
        for (unsigned int mode : {zp::OPEN_READONLY, 0u}) {
            std::string error;
            EXPECT_FALSE(zp::open(path.c_str(), mode, &error)) << c.what;
            EXPECT_EQ(error, c.reason) << c.what << " in mode " << mode;
        }
    }
    std::string error;
    EXPECT_FALSE(zp::open((_dir / "absent.zpk").c_str(), zp::OPEN_READONLY, &error));
    // When the file cannot be opened, the reason is the system's own error text.
    EXPECT_EQ(error, "No such file or directory");
    // The unpatched packages do open, so the refusals above come from the patches and not from the
    // maker.
    EXPECT_TRUE(openBytes(good));
    EXPECT_TRUE(openBytes(packed));
    // Names are not read in this mode, so only the entry table counts.
    EXPECT_TRUE(openBytes(build(extraName, members), zp::OPEN_READONLY | zp::OPEN_NO_FILENAME));
}

TEST_F(PackageReaderTest, EntrySizeZeroReadsAs48) {
    std::string bytes = build(Layout(), {{"a", "alpha"}});
    // Zero is the one exception to the lower limit: an entry size of 40 is refused, while 0 stands
    // for 48 and so leaves no room for user data.
    putU32(bytes, H_ENTRY_SIZE, 0);
    auto pkg = openBytes(bytes);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(readAll(*pkg, "a"), "alpha");
    EXPECT_EQ(pkg->getFileUserDataSize(), 0u);
}

TEST_F(PackageReaderTest, OtherVersionOpensOnlyReadOnly) {
    Layout layout;
    layout.version = 0x30303230; // "0200"
    const std::string bytes = build(layout, {{"a", "alpha"}});
    auto pkg = openBytes(bytes);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(readAll(*pkg, "a"), "alpha");
    // The same bytes that just opened read-only are refused when write access is asked for.
    EXPECT_FALSE(openBytes(bytes, 0));
}

// Checks both sides of the limit: one entry too many is refused, and exactly 262144 opens with its
// first and last names found. The members have no content, so the package is little more than its
// tables, which are compressed to keep the file small.
TEST_F(PackageReaderTest, EntryCountLimitIs262144) {
    Layout layout;
    layout.compressTables = true;
    std::vector<Member> members(262145);
    for (size_t i = 0; i < members.size(); ++i) members[i].name = "f" + std::to_string(i);
    EXPECT_FALSE(openBytes(build(layout, members)));
    members.pop_back();
    auto pkg = openBytes(build(layout, members));
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->getFileCount(), 262144u);
    EXPECT_TRUE(pkg->hasFile("f262143"));
    EXPECT_TRUE(pkg->hasFile("f0"));
}

TEST_F(PackageReaderTest, FileInfoByIndexAndByName) {
    Member m{"dir/member.txt", sampleText(9000, 14), true};
    m.contentHash = 0x1122334455667788ull;
    const std::string bytes = build(Layout(), {{"plain", "p"}, m});
    auto pkg = openBytes(bytes);
    ASSERT_TRUE(pkg);
    // Deliberately shorter than the name: 8 bytes hold "dir/mem" and the terminator.
    char name[8];
    zp::u32 origin = 0, pack = 0, flag = 0, available = 0;
    zp::u64 hash = 0;
    ASSERT_TRUE(pkg->getFileInfo(1u, name, sizeof(name), &origin, &pack, &flag, &available, &hash));
    EXPECT_STREQ(name, "dir/mem"); // cut to the buffer, terminated
    EXPECT_EQ(origin, 9000u);
    EXPECT_EQ(flag, zp::FILE_COMPRESS);
    // Here availability is counted in stored bytes, so a complete member gives its pack size. The
    // reader's availableSize() counts content bytes instead.
    EXPECT_EQ(available, pack);
    EXPECT_EQ(hash, m.contentHash);
    // The name buffer and the outputs are optional, so this only asks whether the index exists.
    // Index 2 below equals the count and is the first one out of range.
    EXPECT_TRUE(pkg->getFileInfo(0u, nullptr, 0));
    EXPECT_FALSE(pkg->getFileInfo(2u, name, sizeof(name)));
    zp::u32 byName = 0;
    ASSERT_TRUE(pkg->getFileInfo("DIR/member.txt", &byName));
    EXPECT_EQ(byName, 9000u);

    auto nameless = openBytes(bytes, zp::OPEN_READONLY | zp::OPEN_NO_FILENAME);
    ASSERT_TRUE(nameless);
    // Without the name list there is no name to return, so asking for one by index fails. Look-up
    // by name still works, because entries carry the hash of their name.
    EXPECT_FALSE(nameless->getFileInfo(0u, name, sizeof(name)));
    EXPECT_EQ(readAll(*nameless, "dir/member.txt"), m.content);
}

TEST_F(PackageReaderTest, OpensFromAnOpenFile) {
    const std::string path = _dir / "f.zpk";
    writeFile(path, build(Layout(), {{"a", "alpha"}}));
    // The FILE* is handed over: the test keeps no copy of it to close. As no path was given, the
    // package's file name is empty.
    auto pkg = zp::open(fopen(path.c_str(), "rb"), zp::OPEN_READONLY);
    ASSERT_TRUE(pkg);
    EXPECT_STREQ(pkg->packageFilename(), "");
    EXPECT_EQ(readAll(*pkg, "a"), "alpha");
    // These 45 bytes are fewer than the 128 of a header. The package opened above is not used
    // again after its file is overwritten.
    writeFile(path, "not a package at all, but longer than nothing");
    EXPECT_FALSE(zp::open(fopen(path.c_str(), "rb"), zp::OPEN_READONLY));
    // The cast selects the FILE* overload; a bare nullptr would fit the path overload just as
    // well.
    EXPECT_FALSE(zp::open(static_cast<FILE*>(nullptr), zp::OPEN_READONLY));
    EXPECT_FALSE(zp::open((_dir / "missing.zpk").c_str(), zp::OPEN_READONLY));
}

TEST_F(PackageReaderTest, ProgressiveCompressedMemberReportsWholeChunksPresent) {
    const std::string content = sampleText(3 * 4096, 15);
    // Chunks stored raw keep their 4096 bytes, so the offsets are 12, 4108 and 8204, whatever the
    // text.
    const std::string stored = encodeChunks(content, 4096, true);
    Member partial{"m", content, true};
    partial.stored = stored;
    partial.availableSize = getU32(stored, 8) + 1; // offsets 1 and 2 are below it
    Member barely{"n", content, true};
    barely.stored = stored;
    // Just the offset table has arrived. That is enough to open the member, where 11 bytes would
    // not be, but no chunk is there yet.
    barely.availableSize = 12;
    auto pkg = openBytes(build(Layout(), {partial, barely}));
    ASSERT_TRUE(pkg);
    zp::IReadFile* file = pkg->openFile("m");
    // 8205 stored bytes are present: chunks 0 and 1 completely and one byte of chunk 2. The
    // partial chunk cannot be decoded, so it does not count.
    EXPECT_EQ(file->availableSize(), 2u * 4096);
    pkg->closeFile(file);
    file = pkg->openFile("n");
    EXPECT_EQ(file->availableSize(), 0u);
    pkg->closeFile(file);
}

TEST_F(PackageReaderTest, UserDataIsReadPerMember) {
    Layout layout;
    layout.userDataSize = 6;
    Member a{"a", "alpha"};
    a.userData = "ud-one";
    auto pkg = openBytes(build(layout, {a, {"b", "beta"}}));
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->getFileUserDataSize(), 6u);
    // One byte more than the user data, so the refused request for 7 bytes would still fit the
    // buffer.
    unsigned char data[7] = {};
    ASSERT_TRUE(pkg->readFileUserData("a", data, 6));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 6), "ud-one");
    EXPECT_FALSE(pkg->readFileUserData("a", data, 7));
    EXPECT_FALSE(pkg->readFileUserData("c", data, 1));
    // The entry of "b" follows one enlarged by user data, so finding it shows that the reader
    // steps by the header's entry size.
    EXPECT_EQ(readAll(*pkg, "b"), "beta");
}

// The package is shared, while each thread opens its own readers. One member is plain and the
// other compressed, so both ways of reading run against each other.
TEST_F(PackageReaderTest, ThreadsReadingOneContainerGetTheirOwnBytes) {
    const std::string a = randomBytes(50000, 16), b = sampleText(50000, 17);
    auto pkg = openBytes(build(Layout(), {{"a", a}, {"b", b, true}}));
    ASSERT_TRUE(pkg);
    // Reports through a flag that the main thread checks after joining. A mismatch in any of the
    // 20 rounds keeps it false for the rest.
    auto reader = [&](const char* name, const std::string& expected, bool* ok) {
        *ok = true;
        for (int round = 0; round < 20; ++round) {
            zp::IReadFile* file = pkg->openFile(name);
            std::string got;
            unsigned char piece[1000];
            // Reads of 1000 bytes give 50 pieces a round, so the threads have many chances to
            // interleave. A return of 0 ends the loop.
            for (zp::u32 n; (n = file->read(piece, sizeof(piece))) > 0;)
                got.append(reinterpret_cast<char*>(piece), n);
            pkg->closeFile(file);
            *ok = *ok && got == expected;
        }
    };
    bool okA = false, okB = false;
    // std::thread copies its arguments, so std::cref is needed to pass the expected text by
    // reference. The strings and flags outlive the threads because both are joined before the test
    // ends.
    std::thread ta(reader, "a", std::cref(a), &okA);
    std::thread tb(reader, "b", std::cref(b), &okB);
    ta.join();
    tb.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
}
