// The writer: every package it writes is read back by the tests' own byte-level reader as
// well as by the library; placement, re-adding, flushing, defragmenting, progressive
// members and user data.
#include "core/zp/IPackage.h"
#include "tests/core/zp/PackageBytes.h"
#include "tests/core/zp/ReadMember.h"
#include "tests/core/zp/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace zptest;

namespace {

// Exercises the package writer through the library's interface and then checks the result twice:
// by reading members back through the library and by parsing the raw file with a separate reader.
// The fixture gives each test its own folder with one package path and one source file in it. Most
// tests add members, then flush or destroy the package so that its tables reach the disk, and
// after that look at the bytes or reopen the file. That order matters, because a package that is
// still dirty holds changes which the file's tables do not show yet.
class PackageWriterTest : public ::testing::Test {
protected:
    // A plain string, so that tests can append "_" to it and get the name defrag uses for its new
    // file.
    std::string pkgPath() const { return _dir / "pkg.zpk"; }

    // Writes data to a source file and adds it under name.
    bool add(zp::IPackage& pkg, const std::string& name, const std::string& data, bool compress,
             zp::u32* packSize = nullptr, zp::u32* flag = nullptr, zp::u32 chunkSize = 0) {
        // One source file is rewritten for each add. Members added earlier still have to read back
        // correctly, so addFile must be done with the source by the time it returns.
        const std::string source = _dir / "source.bin";
        writeFile(source, data);
        // The size is passed separately from the path, and addFile is expected to fail if the
        // source holds fewer bytes. Null packSize and flag mean that the caller does not want
        // those results, and chunkSize 0 is what these tests pass when they ask for no particular
        // chunk size.
        return pkg.addFile(name.c_str(), source.c_str(), zp::u32(data.size()),
                           compress ? zp::FILE_COMPRESS : 0, packSize, flag, chunkSize);
    }

    // The live members as the independent reader decodes them.
    std::map<std::string, std::string> independentContents() const {
        // Keyed by exact stored name, so comparing the whole map checks names, contents and the
        // absence of extra members at once. Two live entries with the same name would collapse
        // into one, the later replacing the earlier.
        std::map<std::string, std::string> out;
        const Parsed parsed = parse(readFile(pkgPath()));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(parsed.ok);
        for (const ParsedMember& m : parsed.members) {
            // Bit 0 of the flag marks an entry as deleted; its space and entry may still be in the
            // file, but it does not count as content.
            if ((m.flag & 1) != 0) continue;
            EXPECT_TRUE(m.content.has_value()) << m.name;
            // For a finished member the recorded available size must have caught up with its
            // packed size; a smaller value would mean that part of it counts as not yet written.
            EXPECT_EQ(m.availableSize, m.packSize) << m.name;
            // A member that cannot be decoded still gets an entry with a marker text, so the later
            // map comparison shows which one it was.
            out[m.name] = m.content.value_or("<undecodable>");
        }
        return out;
    }

    TempDir _dir;
};

} // namespace

// Checks the fixed header byte by byte before anything is added. With no members the entry and
// name tables are empty, and both of their offsets point just past the 128-byte header.
TEST_F(PackageWriterTest, CreateWritesAnEmptyPackage) {
    auto pkg = zp::create(pkgPath().c_str(), 8192, 16);
    ASSERT_TRUE(pkg);
    EXPECT_FALSE(pkg->readonly());
    EXPECT_EQ(pkg->getFileCount(), 0u);
    EXPECT_EQ(pkg->getFileUserDataSize(), 16u);
    const std::string bytes = readFile(pkgPath());
    // Fatal on a wrong size, because the field reads and substr calls below rely on all 128 bytes
    // being there.
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 8), "PZLK0100");
    EXPECT_EQ(getU32(bytes, H_HEADER_SIZE), 128u);
    EXPECT_EQ(getU32(bytes, H_CHUNK_SIZE), 8192u);
    EXPECT_EQ(getU32(bytes, H_ENTRY_SIZE), 64u);
    EXPECT_EQ(getU64(bytes, H_ENTRY_OFFSET), 128u);
    EXPECT_EQ(getU64(bytes, H_NAME_OFFSET), 128u);
    // The three table sizes are unsigned, so one check that their sum is 0 covers them all.
    EXPECT_EQ(getU32(bytes, H_ALL_ENTRY_SIZE) + getU32(bytes, H_ALL_NAME_SIZE) +
                  getU32(bytes, H_ORIGIN_NAMES_SIZE),
              0u);
    // From byte 52 to the end of the header is 128 - 52 = 76 bytes, all of which must be zero in a
    // new package.
    EXPECT_EQ(bytes.substr(52), std::string(76, '\0'));
    // Closes the package first, so the open below sees the file as it is left on disk.
    pkg.reset();
    EXPECT_TRUE(zp::open(pkgPath().c_str(), 0));
    // The parent folders do not exist and create does not make them; it reports failure with an
    // empty pointer.
    EXPECT_FALSE(zp::create((_dir / "no/such/dir.zpk").c_str(), 4096, 0));
}

// Covers the size classes around the 4096-byte chunk: 5 * 4096 = 20480 bytes fill five chunks
// exactly, 3 * 4096 + 5 = 12293 bytes need a fourth chunk for the last 5, 3000 bytes fit in one,
// and empty members have none.
TEST_F(PackageWriterTest, AddedMembersReadBackThroughBothReaders) {
    const std::map<std::string, std::pair<std::string, bool>> members = {
        {"plain.txt", {sampleText(10000, 1), false}},
        {"text/multi.txt", {sampleText(5 * 4096, 2), true}},     // exact multiple
        {"bin/noise.bin", {randomBytes(3 * 4096 + 5, 3), true}}, // chunks do not shrink
        {"one.txt", {sampleText(3000, 4), true}},                // a single chunk
        {"empty.z", {"", true}},
        {"empty.txt", {"", false}},
    };
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        ASSERT_TRUE(pkg);
        for (const auto& m : members)
            ASSERT_TRUE(add(*pkg, m.first, m.second.first, m.second.second)) << m.first;
        // Reads before any flush, so lookup has to work from the tables in memory while the file's
        // own tables are still out of date.
        for (const auto& m : members) EXPECT_EQ(readAll(*pkg, m.first.c_str()), m.second.first) << m.first;
        EXPECT_TRUE(pkg->dirty());
    }
    std::map<std::string, std::string> expected;
    for (const auto& m : members) expected[m.first] = m.second.first;
    // The block above has ended and destroyed the package, which wrote the tables; without that
    // the byte-level reader would not find the new members.
    EXPECT_EQ(independentContents(), expected);

    auto pkg = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    ASSERT_TRUE(pkg);
    for (const auto& m : members) EXPECT_EQ(readAll(*pkg, m.first.c_str()), m.second.first) << m.first;
    zp::u32 flag = 0;
    // Outputs passed as null are skipped, so a caller can ask for the flag alone.
    ASSERT_TRUE(pkg->getFileInfo("empty.z", nullptr, nullptr, &flag));
    EXPECT_EQ(flag, 0u); // an empty compressed member is stored plain
    ASSERT_TRUE(pkg->getFileInfo("text/multi.txt", nullptr, nullptr, &flag));
    EXPECT_EQ(flag, zp::FILE_COMPRESS);
}

// When the only chunk gets no smaller, the compress flag is dropped and the packed size equals the
// original 3000 bytes. The text member of the same length shows that the choice follows the data
// and not the size.
TEST_F(PackageWriterTest, SingleChunkThatDoesNotShrinkIsStoredPlain) {
    auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
    zp::u32 packSize = 0, flag = 0;
    const std::string noise = randomBytes(3000, 5);
    ASSERT_TRUE(add(*pkg, "noise", noise, true, &packSize, &flag));
    // The returned flag tells how the member was really stored, which can differ from the
    // FILE_COMPRESS that was asked for.
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(packSize, noise.size());
    ASSERT_TRUE(add(*pkg, "text", sampleText(3000, 6), true, &packSize, &flag));
    EXPECT_EQ(flag, zp::FILE_COMPRESS);
    EXPECT_LT(packSize, 3000u);
    EXPECT_EQ(readAll(*pkg, "noise"), noise);
}

// Uses one input that shrinks (16394 bytes, five chunks) and one that does not (8192 bytes, two
// chunks). The second add reuses the name "m", so the lookups must then answer for the new member.
TEST_F(PackageWriterTest, FinishedCompressedMemberIsWhollyAvailable) {
    auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
    for (const std::string& data : {sampleText(4 * 4096 + 10, 7), randomBytes(2 * 4096, 8)}) {
        ASSERT_TRUE(add(*pkg, "m", data, true));
        zp::u32 packSize = 0, available = 0;
        ASSERT_TRUE(pkg->getFileInfo("m", nullptr, &packSize, nullptr, &available));
        // Both numbers count stored bytes here, while the reader's availableSize below counts
        // unpacked bytes and is therefore compared with the length of the original data.
        EXPECT_EQ(available, packSize);
        zp::IReadFile* file = pkg->openFile("m");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->availableSize(), data.size());
        pkg->closeFile(file);
    }
}

// Follows one name through three contents, with a flush between them and a removal that opens a
// gap. Lookup must answer with the newest live entry wherever it lies in the file, and closing
// must leave just that one.
TEST_F(PackageWriterTest, ReaddingANameHidesTheOldMemberAtOnce) {
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        ASSERT_TRUE(add(*pkg, "a.txt", "first", false));
        ASSERT_TRUE(add(*pkg, "b.txt", "other", false));
        // Names match without regard to case, so this replaces "a.txt" instead of adding a third
        // name.
        ASSERT_TRUE(add(*pkg, "A.TXT", sampleText(9000, 9), true));
        EXPECT_EQ(readAll(*pkg, "a.txt"), sampleText(9000, 9));
        EXPECT_EQ(pkg->getFileCount(), 3u); // the old entry stays, deleted, until closing
        pkg->flush();
        // Flushing clears the dirty state but does not drop the deleted entry; lookups after it
        // must still skip the dead one.
        EXPECT_FALSE(pkg->dirty());
        EXPECT_EQ(readAll(*pkg, "a.txt"), sampleText(9000, 9));
        // A gap before the old member takes the next add, which lands before it in order.
        ASSERT_TRUE(pkg->removeFile("b.txt"));
        // The new content is only 5 bytes, small enough for a gap. Its entry then comes before the
        // one it replaces, so a lookup that relied on the later entry winning would return the
        // wrong content.
        ASSERT_TRUE(add(*pkg, "a.txt", "third", false));
        EXPECT_EQ(readAll(*pkg, "a.txt"), "third");
        pkg->flush();
        EXPECT_EQ(readAll(*pkg, "a.txt"), "third");
    }
    auto pkg = zp::open(pkgPath().c_str(), 0);
    ASSERT_TRUE(pkg);
    // Of all the entries made above, closing keeps one: "b.txt" was removed and the two earlier
    // contents were replaced.
    EXPECT_EQ(pkg->getFileCount(), 1u);
    EXPECT_EQ(readAll(*pkg, "a.txt"), "third");
    // The stored name is spelled as in the last add, "a.txt", and not as in the "A.TXT" before it.
    EXPECT_EQ(independentContents(), (std::map<std::string, std::string>{{"a.txt", "third"}}));
}

// Tests placement by the real stored size. The gap is 3 * 4096 = 12288 bytes, and an
// incompressible member of that same length needs more than that once its chunk table is added.
TEST_F(PackageWriterTest, IncompressibleMemberInAGapLeavesItsNeighbourIntact) {
    const std::string a = randomBytes(3 * 4096, 10), b = sampleText(5000, 11);
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        ASSERT_TRUE(add(*pkg, "a", a, false));
        ASSERT_TRUE(add(*pkg, "b", b, false));
        pkg->flush();
        ASSERT_TRUE(pkg->removeFile("a"));
    } // closing drops "a": a gap of exactly its size at offset 128
    {
        auto pkg = zp::open(pkgPath().c_str(), 0);
        ASSERT_TRUE(pkg);
        // Same length as "a" but a different seed, so it matches the gap by its original size and
        // misses it by its stored size. Placing it there by the original size would run into "b",
        // which starts right after the gap.
        const std::string c = randomBytes(a.size(), 12); // three raw chunks plus their table
        ASSERT_TRUE(add(*pkg, "c", c, true));
        EXPECT_EQ(readAll(*pkg, "b"), b);
        EXPECT_EQ(readAll(*pkg, "c"), c);
        // A member that fits the gap is placed there.
        ASSERT_TRUE(add(*pkg, "d", sampleText(4000, 13), false));
        // Finds the position of "d" in entry order. If the name is not found, index ends equal to
        // the file count, which is not 0, so the check after the loop still fails.
        zp::u32 index = 0;
        for (; index < pkg->getFileCount(); ++index) {
            // Room for the one-letter names used here and their terminator.
            char name[4];
            pkg->getFileInfo(index, name, sizeof(name));
            if (std::string(name) == "d") break;
        }
        // Entries are ordered by their place in the file, so index 0 means that "d" lies before
        // "b", in the space "a" left.
        EXPECT_EQ(index, 0u);
    }
    const auto contents = independentContents();
    EXPECT_EQ(contents.at("b"), b);
    // The same length and seed produce the same bytes again, so the content can be checked after
    // the block that held it has ended.
    EXPECT_EQ(contents.at("c"), randomBytes(a.size(), 12));
}

// Tables are written to a new place and not over those the header points at, so the old ones stay
// whole while the new ones are being written. The test compares the old table bytes before and
// after, once for a flush and once for closing.
TEST_F(PackageWriterTest, FlushWritesNewTablesPastOldOnesItWouldOverlap) {
    auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
    ASSERT_TRUE(add(*pkg, "big", sampleText(1000, 14), false));
    ASSERT_TRUE(add(*pkg, "small", "0123456789", false));
    pkg->flush();
    std::string before = readFile(pkgPath());
    const uint64_t oldEntries = getU64(before, H_ENTRY_OFFSET);
    // The name table follows the entries, so the range from the entry offset to the end of the
    // names covers both.
    const uint64_t oldEnd = getU64(before, H_NAME_OFFSET) + getU32(before, H_ALL_NAME_SIZE);
    const std::string oldTables = before.substr(oldEntries, oldEnd - oldEntries);
    ASSERT_TRUE(pkg->removeFile("small"));
    ASSERT_TRUE(add(*pkg, "new", "n", false)); // fits nowhere before the tables: goes after them
    pkg->flush();
    const std::string after = readFile(pkgPath());
    EXPECT_EQ(after.substr(oldEntries, oldTables.size()), oldTables) << "old tables overwritten";
    // Together with the byte comparison this shows that the new tables were moved past the old
    // ones, not that the old ones happened to be rewritten with equal bytes.
    EXPECT_GE(getU64(after, H_ENTRY_OFFSET), oldEnd);
    // Closing drops "small": the tables would go at the end of "new", where the current
    // ones start, so they go right after the current ones, which stay intact.
    const uint64_t currentEntries = getU64(after, H_ENTRY_OFFSET);
    const uint64_t currentEnd = getU64(after, H_NAME_OFFSET) + getU32(after, H_ALL_NAME_SIZE);
    // Makes sure that the range compared after closing is not empty; comparing two empty strings
    // would prove nothing.
    ASSERT_LT(currentEntries, currentEnd);
    pkg.reset();
    const std::string closed = readFile(pkgPath());
    // "big" and "new" remain; the removed "small" was still an entry until now.
    EXPECT_EQ(getU32(closed, H_FILE_COUNT), 2u);
    EXPECT_EQ(getU64(closed, H_ENTRY_OFFSET), currentEnd);
    EXPECT_EQ(closed.substr(currentEntries, currentEnd - currentEntries),
              after.substr(currentEntries, currentEnd - currentEntries))
        << "the tables in use were overwritten";
    // Intact old tables are not enough: the header must also lead to the new ones, which both
    // readers confirm.
    EXPECT_EQ(independentContents(),
              (std::map<std::string, std::string>{{"big", sampleText(1000, 14)}, {"new", "n"}}));
    EXPECT_TRUE(zp::open(pkgPath().c_str(), zp::OPEN_READONLY));
}

// Defrag writes the package anew under its own path plus "_" and then puts that file in place of
// the old one. Each refusal here must leave the package usable, its file byte for byte as it was
// and no new file behind.
TEST_F(PackageWriterTest, DefragIsRefusedWhereItCannotBeDoneSafely) {
    auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
    ASSERT_TRUE(add(*pkg, "a", "alpha", false));
    // Changes must be flushed before a defrag; the same call gets past this condition once flush
    // has run.
    EXPECT_FALSE(pkg->defrag(nullptr, nullptr)) << "dirty";
    pkg->flush();
    const std::string flushed = readFile(pkgPath());

    // A folder already holds the new file's name, so opening that name for writing fails.
    std::filesystem::create_directory(pkgPath() + "_"); // the new file cannot be created
    EXPECT_FALSE(pkg->defrag(nullptr, nullptr));
    std::filesystem::remove(pkgPath() + "_");

    int calls = 0;
    // Returning false from the callback stops the defrag. The lambda captures nothing, so it
    // converts to a plain function pointer, and the counter has to travel through param.
    auto refuse = [](const char*, zp::u32, void* param) {
        ++*static_cast<int*>(param);
        return false;
    };
    EXPECT_FALSE(pkg->defrag(refuse, &calls));
    // The package has one member, so the callback runs once before the refusal takes effect.
    EXPECT_EQ(calls, 1);
    // The new file had been started by then, so a refused defrag has to remove it again.
    EXPECT_FALSE(std::filesystem::exists(pkgPath() + "_"));
    EXPECT_EQ(readFile(pkgPath()), flushed);
    EXPECT_EQ(readAll(*pkg, "a"), "alpha");
    pkg.reset();

    auto readonly = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    EXPECT_FALSE(readonly->defrag(nullptr, nullptr));
    // Opened from a bare file: no name to rewrite the package under.
    auto bare = zp::open(fopen(pkgPath().c_str(), "r+b"), 0);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->defrag(nullptr, nullptr));
    // With an empty package name the new file's name would be just "_" in the working folder.
    EXPECT_FALSE(std::filesystem::exists(std::string("_")));
    bare.reset();
    // Compared after closing, so a write made while the package shuts down would show up as well.
    EXPECT_EQ(readFile(pkgPath()), flushed);
}

// Twelve members and one empty one go in, and m1, m5 and m9 are removed after a flush. All three
// are odd and therefore stored plain, so they leave holes of 1700 + 4500 + 300000 = 306200 bytes
// for defrag to close.
TEST_F(PackageWriterTest, DefragDropsHolesAndKeepsEveryMember) {
    std::map<std::string, std::string> kept;
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        for (int i = 0; i < 12; ++i) {
            const std::string name = "m" + std::to_string(i);
            // Multiples of three get 300000 bytes that do not compress, and the others text of
            // growing length. Even numbers ask for compression, so both kinds of data occur with
            // and without it.
            const std::string data = i % 3 == 0 ? randomBytes(300000, i) : sampleText(1000 + 700 * i, i);
            ASSERT_TRUE(add(*pkg, name, data, i % 2 == 0));
            // Keeps the numbers whose remainder by 4 is not 1, the exact complement of those
            // removed by the loop below.
            if (i % 4 != 1) kept[name] = data;
        }
        ASSERT_TRUE(add(*pkg, "zero", "", false));
        kept["zero"] = "";
        pkg->flush();
        for (int i = 1; i < 12; i += 4) ASSERT_TRUE(pkg->removeFile(("m" + std::to_string(i)).c_str()));
    }
    // Measured after closing, so it includes the final tables and is comparable with the size
    // after the defrag.
    const auto sizeBefore = std::filesystem::file_size(pkgPath());
    auto pkg = zp::open(pkgPath().c_str(), 0);
    ASSERT_TRUE(pkg);
    std::vector<std::string> seen;
    auto record = [](const char* name, zp::u32, void* param) {
        static_cast<std::vector<std::string>*>(param)->push_back(name);
        return true;
    };
    ASSERT_TRUE(pkg->defrag(record, &seen));
    // One callback for each live member, 9 + 1 = 10 here; the empty member is reported too, and
    // removed ones are not.
    EXPECT_EQ(seen.size(), kept.size());
    EXPECT_LT(std::filesystem::file_size(pkgPath()), sizeBefore);
    EXPECT_FALSE(std::filesystem::exists(pkgPath() + "_"));
    // Read through the same open package, which must have switched to the new file and to the new
    // offsets.
    for (const auto& m : kept) EXPECT_EQ(readAll(*pkg, m.first.c_str()), m.second) << m.first;
    EXPECT_EQ(independentContents(), kept);
    // The package stays usable on its new file.
    ASSERT_TRUE(add(*pkg, "after", "defrag", true));
    // Closing writes the tables with "after" in them; the independent reader looks at the file
    // only then.
    pkg.reset();
    kept["after"] = "defrag";
    EXPECT_EQ(independentContents(), kept);
}

// The old entry may be hidden only once the new content is completely in. Each failing add here
// reuses the name "keep", and the old content must still be found, both at once and after
// reopening.
TEST_F(PackageWriterTest, FailedAddKeepsTheOldMember) {
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        ASSERT_TRUE(add(*pkg, "keep", "old", false));
        EXPECT_FALSE(pkg->addFile("keep", (_dir / "missing").c_str(), 3, 0));
        // The source is shorter than the size given.
        writeFile(_dir / "short", "ab");
        EXPECT_FALSE(pkg->addFile("keep", (_dir / "short").c_str(), 100, 0));
        // 100000 bytes would be 25 chunks of 4096, but the source ends after 2 bytes. The
        // compressed path reads chunk by chunk and has to notice the short read by itself.
        EXPECT_FALSE(pkg->addFile("keep", (_dir / "short").c_str(), 100000, zp::FILE_COMPRESS));
        EXPECT_EQ(readAll(*pkg, "keep"), "old");
        // A line break in a name is refused.
        EXPECT_FALSE(add(*pkg, "bad\nname", "x", false));
        EXPECT_FALSE(add(*pkg, std::string(1024, 'n'), "x", false));
        // The longest accepted name has 1023 characters; one more is refused above.
        EXPECT_TRUE(add(*pkg, std::string(1023, 'n'), "x", false));
    }
    auto pkg = zp::open(pkgPath().c_str(), 0);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(readAll(*pkg, "keep"), "old");
}

// Fills a package to its limit of 262144 entries. Replacing a member needs a free entry as well,
// because the old one stays until closing, so even adding an existing name must fail here.
TEST_F(PackageWriterTest, AddBeyondTheEntryLimitFailsAndKeepsTheOldMember) {
    Layout layout;
    layout.compressTables = true;
    // Built directly as bytes, because that many single adds would be slow. Apart from "keep" the
    // members have names but no content.
    std::vector<Member> members(262144);
    for (size_t i = 0; i < members.size(); ++i) members[i].name = "f" + std::to_string(i);
    members[7] = Member("keep", "old");
    writeFile(pkgPath(), build(layout, members));
    auto pkg = zp::open(pkgPath().c_str(), 0);
    ASSERT_TRUE(pkg);
    EXPECT_FALSE(add(*pkg, "keep", "new", false));
    // Creating a member to be written later counts against the same limit.
    EXPECT_EQ(pkg->createFile("other", 1, 1), nullptr);
    EXPECT_EQ(readAll(*pkg, "keep"), "old");
    EXPECT_EQ(pkg->getFileCount(), 262144u);
    ASSERT_TRUE(pkg->removeFile("f0"));
    // Closes the writable package before the path is opened again; this is also when the removed
    // entry goes, giving 262144 - 1 = 262143.
    pkg.reset();
    pkg = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->getFileCount(), 262143u);
    EXPECT_EQ(readAll(*pkg, "keep"), "old");
}

// Writes a member piece by piece while a reader has it open. The reader's available size must grow
// with the writes, and a writer must be stopped at its reserved space and after its member is
// removed.
TEST_F(PackageWriterTest, ProgressiveMemberGrowsItsAvailableSize) {
    const std::string data = sampleText(10000, 15);
    auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
    ASSERT_TRUE(add(*pkg, "neighbour", "next door", false));
    zp::IWriteFile* writer = pkg->createFile("p", zp::u32(data.size()), zp::u32(data.size()), 0, 0, 42);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->size(), data.size());
    zp::IReadFile* reader = pkg->openFile("p");
    ASSERT_NE(reader, nullptr);
    // The full size is known from the start, but nothing can be read until it has been written.
    EXPECT_EQ(reader->availableSize(), 0u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    EXPECT_EQ(writer->write(bytes, 4000), 4000u);
    EXPECT_EQ(reader->availableSize(), 4000u);
    writer->seek(1000); // going back does not make written bytes absent
    // Rewrites bytes 1000 to 1009. The available size keeps the highest end reached, 4000, and
    // does not fall back to 1010.
    EXPECT_EQ(writer->write(bytes + 1000, 10), 10u);
    EXPECT_EQ(reader->availableSize(), 4000u);
    writer->seek(4000);
    // Only 10000 - 4000 = 6000 bytes are left, in the member and in the source buffer alike, so
    // without the clamp the write would read past the buffer and run over what follows the member.
    EXPECT_EQ(writer->write(bytes + 4000, 100000), 6000u); // clamped to the reserved size
    EXPECT_EQ(writer->tell(), data.size());
    EXPECT_EQ(reader->availableSize(), data.size());
    pkg->closeFile(reader);
    pkg->closeFile(writer);
    // Closing a null file is allowed. The cast picks the overload, since closeFile takes both
    // readers and writers.
    pkg->closeFile(static_cast<zp::IWriteFile*>(nullptr));
    EXPECT_EQ(readAll(*pkg, "p"), data);
    EXPECT_EQ(readAll(*pkg, "neighbour"), "next door");

    // An existing member can be opened for writing, again without regard to case.
    writer = pkg->openFileToWrite("P");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->write(reinterpret_cast<const unsigned char*>("XY"), 2), 2u);
    ASSERT_TRUE(pkg->removeFile("p"));
    // The member is gone but the writer is still open. It must now write nothing and report size
    // 0, or it could spoil space that another member may take.
    EXPECT_EQ(writer->write(reinterpret_cast<const unsigned char*>("Z"), 1), 0u);
    EXPECT_EQ(writer->size(), 0u);
    // A writer whose member was removed must still be closed by its owner.
    pkg->closeFile(writer);
    EXPECT_EQ(pkg->openFileToWrite("p"), nullptr);
    EXPECT_EQ(readAll(*pkg, "neighbour"), "next door");
}

// Each member has a fixed block of user data, 8 bytes here, set when the package is created.
// Writes may not exceed it, and a block that was not written reads as zeros.
TEST_F(PackageWriterTest, UserDataRoundTrips) {
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 8);
        ASSERT_TRUE(add(*pkg, "a", "alpha", false));
        ASSERT_TRUE(add(*pkg, "b", "beta", false));
        // Clears the dirty state, so the check below shows that writing user data alone sets it
        // again.
        pkg->flush();
        EXPECT_TRUE(pkg->writeFileUserData("a", reinterpret_cast<const unsigned char*>("12345678"), 8));
        EXPECT_TRUE(pkg->dirty());
        EXPECT_FALSE(pkg->writeFileUserData("a", reinterpret_cast<const unsigned char*>("123456789"), 9));
        EXPECT_FALSE(pkg->writeFileUserData("c", reinterpret_cast<const unsigned char*>("1"), 1));
    }
    auto pkg = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    unsigned char data[8];
    ASSERT_TRUE(pkg->readFileUserData("a", data, 8));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 8), "12345678");
    ASSERT_TRUE(pkg->readFileUserData("b", data, 8));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 8), std::string(8, '\0'));
    const Parsed parsed = parse(readFile(pkgPath()));
    ASSERT_EQ(parsed.members.size(), 2u);
    // Joining the name and the data checks in one comparison that the bytes belong to "a" and not
    // to its neighbour.
    EXPECT_EQ(parsed.members[0].name + parsed.members[0].userData, "a12345678");
}

// Tries each changing call on a package opened read-only and then compares the whole file with its
// earlier bytes.
TEST_F(PackageWriterTest, ReadOnlyPackageRefusesEveryChange) {
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 4);
        ASSERT_TRUE(add(*pkg, "a", "alpha", false));
    }
    const std::string before = readFile(pkgPath());
    auto pkg = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    ASSERT_TRUE(pkg);
    EXPECT_TRUE(pkg->readonly());
    // The source exists and has the stated size, so the refusal below can only come from the
    // package being read-only.
    writeFile(_dir / "src", "x");
    EXPECT_FALSE(pkg->addFile("b", (_dir / "src").c_str(), 1, 0));
    EXPECT_EQ(pkg->createFile("b", 1, 1), nullptr);
    EXPECT_EQ(pkg->openFileToWrite("a"), nullptr);
    EXPECT_FALSE(pkg->removeFile("a"));
    EXPECT_FALSE(pkg->writeFileUserData("a", reinterpret_cast<const unsigned char*>("1234"), 4));
    EXPECT_FALSE(pkg->defrag(nullptr, nullptr));
    // Flush has no result to check; here it must do nothing, which the byte comparison after
    // closing confirms.
    pkg->flush();
    EXPECT_FALSE(pkg->dirty());
    pkg.reset();
    EXPECT_EQ(readFile(pkgPath()), before);
    EXPECT_FALSE(zp::open(pkgPath().c_str(), zp::OPEN_NO_FILENAME)) << "writable needs the names";
}

TEST_F(PackageWriterTest, AddingToAForeignLayoutKeepsItsMembers) {
    // Tables first, members after them: new space must come after the last member.
    Layout layout;
    layout.tablesFirst = true;
    const std::string a = sampleText(20000, 16), b = randomBytes(9000, 17);
    // With the tables at the front, their end is not the end of the used space. A writer that took
    // it for that would put new members over "a" and "b".
    writeFile(pkgPath(), build(layout, {{"a", a, true}, {"b", b}}));
    {
        auto pkg = zp::open(pkgPath().c_str(), 0);
        ASSERT_TRUE(pkg);
        // One larger and one small add, so that a wrong starting point would damage the members
        // read back below.
        ASSERT_TRUE(add(*pkg, "c", sampleText(50000, 18), true));
        ASSERT_TRUE(add(*pkg, "d", "small", false));
        EXPECT_EQ(readAll(*pkg, "a"), a);
        EXPECT_EQ(readAll(*pkg, "b"), b);
    }
    EXPECT_EQ(independentContents(), (std::map<std::string, std::string>{
                                         {"a", a}, {"b", b}, {"c", sampleText(50000, 18)}, {"d", "small"}}));
}

// Adds enough names to outgrow the table a new package starts with. Entries put in before each
// growth must still be found afterwards.
TEST_F(PackageWriterTest, ManyMembersGrowTheHashTable) {
    {
        auto pkg = zp::create(pkgPath().c_str(), 4096, 0);
        for (int i = 0; i < 700; ++i)
            ASSERT_TRUE(add(*pkg, "dir/f" + std::to_string(i), std::to_string(i), i % 2));
        // Looks up eight members spread from 0 to 679, in upper case, so the hash must ignore case
        // just as the comparison does.
        for (int i = 0; i < 700; i += 97)
            EXPECT_EQ(readAll(*pkg, ("DIR/F" + std::to_string(i)).c_str()), std::to_string(i));
    }
    auto pkg = zp::open(pkgPath().c_str(), zp::OPEN_READONLY);
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->getFileCount(), 700u);
    // The map is keyed by name, so 700 entries also means that the names stayed distinct.
    EXPECT_EQ(independentContents().size(), 700u);
}
