// The engine's file service on real files: search-path and resolution order, absolute paths,
// missing files, the hooks that take over each look-up, and the property-list reader.
#include "platform/engine/files/FileUtils.h"
#include "tests/platform/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <map>

using namespace engine;
using testing_support::TempFolder;

namespace {

// The file service is one shared object whose hooks and paths outlive a case, so they are put back
// both before and after each one. Every case writes its real files into a temporary folder of its
// own.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        FileUtils* fu = FileUtils::getInstance();
        // Hooks go first. While they are set, setSearchPaths() is forwarded to them, and they may
        // refer to locals of a test body that has already ended.
        fu->setHooks({});
        fu->setSearchPaths({});
        fu->setSearchResolutionsOrder({""});
    }
    FileUtils* fu = FileUtils::getInstance();
    TempFolder dir;
};

TEST_F(FileUtilsTest, RelativeNamesAreTriedUnderEachSearchPathInOrder) {
    dir.write("a/x.txt", "from a");
    dir.write("b/x.txt", "from b");
    dir.write("b/only_b.txt", "b only");
    dir.write("c/x.txt", "from c");
    dir.write("a/hd/x.txt", "from a/hd");
    // "c" is written but not listed yet, so its x.txt must not be found until it is added.
    fu->setSearchPaths({dir / "a", dir / "b"});

    EXPECT_EQ(fu->fullPathForFilename("x.txt"), dir / "a/x.txt");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "from a");
    EXPECT_EQ(fu->getStringFromFile("only_b.txt"), "b only");

    // `true` puts the folder at the front of the list, so it wins over "a", which also has an
    // x.txt.
    fu->addSearchPath(dir / "c", true);
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "from c");
    fu->setSearchPaths({dir / "b", dir / "a"});
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "from b");

    // Within one search path, resolutions are tried in their order; none set means the path itself.
    fu->setSearchPaths({dir / "a"});
    // Each entry is a subfolder tried inside a search path, and the empty one stands for the path
    // itself. So a/hd/x.txt is found before a/x.txt.
    fu->setSearchResolutionsOrder({"hd", ""});
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "from a/hd");
    fu->setSearchResolutionsOrder({});
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "from a");
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyStand) {
    const std::string full = dir.write("abs/y.txt", "absolute");
    fu->setSearchPaths({dir / "abs"});
    EXPECT_EQ(fu->fullPathForFilename(full), full);
    EXPECT_EQ(fu->getStringFromFile(full), "absolute");
    // An absolute name is not joined to a search path: "/y.txt" is not dir/abs/y.txt.
    EXPECT_FALSE(fu->isFileExist("/y.txt"));
    std::string out;
    EXPECT_EQ(fu->getContents(dir / "abs/missing.txt", out), FileUtils::Status::NotExists);
}

TEST_F(FileUtilsTest, MissingFilesAreToldFromEmptyOnesAndFoldersAreNotFiles) {
    dir.write("empty.txt", "");
    // The length is given because the bytes contain zeros; without it the string would end after
    // "a". Sizes and contents below must count all five bytes.
    const std::string binary("a\0b\0\xff", 5);
    dir.write("bin.dat", binary);
    dir.write("sub/inner.txt", "x");
    fu->setSearchPaths({dir.path()});
    // Filled beforehand to show that a failed read clears the output instead of leaving old
    // contents behind.
    std::string out = "stale";

    EXPECT_FALSE(fu->isFileExist("missing.txt"));
    // -1 means that there is no such file, which keeps it apart from the 0 of an empty one.
    EXPECT_EQ(fu->getFileSize("missing.txt"), -1);
    EXPECT_EQ(fu->getContents("missing.txt", out), FileUtils::Status::NotExists);
    EXPECT_EQ(out, "");
    EXPECT_EQ(fu->fullPathForFilename("missing.txt"), "");

    EXPECT_TRUE(fu->isFileExist("empty.txt"));
    EXPECT_EQ(fu->getFileSize("empty.txt"), 0);
    EXPECT_EQ(fu->getContents("empty.txt", out), FileUtils::Status::OK);

    EXPECT_EQ(fu->getFileSize("bin.dat"), 5);
    EXPECT_EQ(fu->getStringFromFile("bin.dat"), binary);
    EXPECT_EQ(fu->getDataFromFile("bin.dat").size(), 5u);

    EXPECT_FALSE(fu->isFileExist("sub"));
    // A folder is treated like a missing file by the file calls, although isDirectoryExist() finds
    // it by relative and by absolute name.
    EXPECT_EQ(fu->getFileSize("sub"), -1);
    EXPECT_EQ(fu->getContents("sub", out), FileUtils::Status::NotExists);
    EXPECT_TRUE(fu->isDirectoryExist("sub"));
    EXPECT_TRUE(fu->isDirectoryExist(dir / "sub"));
    EXPECT_FALSE(fu->isDirectoryExist("empty.txt"));
}

// A prefix read gives the first bytes, fewer of a short file; a file service with whole
// reads only has them cut.
TEST_F(FileUtilsTest, PrefixReadsGiveTheFirstBytes) {
    dir.write("long.txt", "0123456789");
    fu->setSearchPaths({dir.path()});
    std::string out;
    EXPECT_EQ(fu->getContentsPrefix("long.txt", 4, out), FileUtils::Status::OK);
    EXPECT_EQ(out, "0123");
    // Asking for more than the file holds is not an error: the whole ten bytes come back with OK.
    EXPECT_EQ(fu->getContentsPrefix("long.txt", 64, out), FileUtils::Status::OK);
    EXPECT_EQ(out, "0123456789");
    EXPECT_EQ(fu->getContentsPrefix("missing.txt", 4, out), FileUtils::Status::NotExists);
    EXPECT_EQ(out, "");

    FileUtils::Hooks wholeOnly;
    // This hook ignores the name and the wanted length, so "any" need not exist. The service cuts
    // the six bytes it gets down to the two asked for.
    wholeOnly.readFile = [](const std::string&, std::string& o) {
        o = "abcdef";
        return FileUtils::Status::OK;
    };
    fu->setHooks(wholeOnly);
    EXPECT_EQ(fu->getContentsPrefix("any", 2, out), FileUtils::Status::OK);
    EXPECT_EQ(out, "ab");
}

// A packaged file service: "packed.*" exists only in memory, "real.txt" only on disk.
TEST_F(FileUtilsTest, EachHookTakesOverItsLookUp) {
    dir.write("real.txt", "on disk");
    fu->setSearchPaths({dir.path()});
    const std::map<std::string, std::string> packed = {
        {"packed.txt", "in package"},
        {"packed.plist", "<plist><dict><key>k</key><integer>7</integer></dict></plist>"}};
    std::vector<std::string> forwardedPaths;
    std::vector<std::pair<std::string, bool>> forwardedAdds;

    FileUtils::Hooks hooks;
    // The "pkg:" prefix cannot come from the engine's own search, so seeing it proves that the
    // hook gave the answer.
    hooks.fullPathForFilename = [&](const std::string& n) { return packed.count(n) ? "pkg:" + n : ""; };
    hooks.isFileExist = [&](const std::string& n) { return packed.count(n) > 0; };
    hooks.getFileSize = [&](const std::string& n) {
        return packed.count(n) ? long(packed.at(n).size()) : -1L;
    };
    hooks.readFile = [&](const std::string& n, std::string& out) {
        if (!packed.count(n)) return FileUtils::Status::NotExists;
        out = packed.at(n);
        return FileUtils::Status::OK;
    };
    hooks.setSearchPaths = [&](const std::vector<std::string>& p) { forwardedPaths = p; };
    hooks.addSearchPath = [&](const std::string& p, bool front) { forwardedAdds.emplace_back(p, front); };
    fu->setHooks(hooks);

    std::string out;
    EXPECT_EQ(fu->fullPathForFilename("packed.txt"), "pkg:packed.txt");
    // real.txt does lie under the search path, yet it is not found: a hook that is set replaces
    // the look-up, with no second try on disk.
    EXPECT_EQ(fu->fullPathForFilename("real.txt"), "");
    EXPECT_TRUE(fu->isFileExist("packed.txt"));
    EXPECT_FALSE(fu->isFileExist("real.txt"));
    EXPECT_EQ(fu->getFileSize("packed.txt"), 10);
    EXPECT_EQ(fu->getFileSize("real.txt"), -1);
    EXPECT_EQ(fu->getContents("packed.txt", out), FileUtils::Status::OK);
    EXPECT_EQ(out, "in package");
    EXPECT_EQ(fu->getContents("real.txt", out), FileUtils::Status::NotExists);
    // The property-list reader gets its text through the readFile hook too, so packaged lists work
    // without a hook of their own.
    EXPECT_EQ(fu->getValueMapFromFile("packed.plist").at("k").asInt(), 7);

    fu->setSearchPaths({"one", "two"});
    fu->addSearchPath("front", true);
    EXPECT_EQ(forwardedPaths, (std::vector<std::string>{"one", "two"}));
    ASSERT_EQ(forwardedAdds.size(), 1u);
    EXPECT_EQ(forwardedAdds[0], std::make_pair(std::string("front"), true));
    // The service also keeps its own list up to date while forwarding. The addition is forwarded
    // as an addition, so `forwardedPaths` still holds just the two paths set before.
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"front", "one", "two"}));

    // A hook left empty keeps the engine's own look-up.
    FileUtils::Hooks readOnly;
    // Copies a single hook. Existence is then answered from disk and reading from memory, so
    // real.txt exists but reads as empty.
    readOnly.readFile = hooks.readFile;
    fu->setHooks(readOnly);
    fu->setSearchPaths({dir.path()});
    EXPECT_TRUE(fu->isFileExist("real.txt"));
    EXPECT_EQ(fu->getStringFromFile("real.txt"), "");
    EXPECT_EQ(fu->getStringFromFile("packed.txt"), "in package");
}

TEST_F(FileUtilsTest, PlistReadsEveryKindAndNesting) {
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>text</key><string> a &lt;b&gt; &amp; c </string>
    <key>empty</key><string></string>
    <key>count</key><integer>-42</integer>
    <key>ratio</key><real>0.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>list</key>
    <array>
        <integer>1</integer>
        <string>two</string>
        <dict><key>deep</key><array><real>3.5</real></array></dict>
        <array/>
    </array>
    <key>nested</key>
    <dict>
        <key>frames</key><dict><key>a.png</key><dict><key>rotated</key><true/></dict></dict>
    </dict>
</dict>
</plist>)";
    dir.write("all.plist", plist);
    fu->setSearchPaths({dir.path()});
    ValueMap m = fu->getValueMapFromFile("all.plist");

    // Counts the eight keys at the top level; those inside the list and the nested dictionary
    // belong to their own containers.
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m["text"].getType(), Value::Type::STRING);
    // Entities are decoded, and the spaces at both ends are kept.
    EXPECT_EQ(m["text"].asString(), " a <b> & c ");
    EXPECT_EQ(m["empty"].asString(), "");
    EXPECT_EQ(m["count"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(m["count"].asInt(), -42);
    EXPECT_EQ(m["ratio"].getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(m["ratio"].asDouble(), 0.25);
    EXPECT_EQ(m["on"], Value(true));
    EXPECT_EQ(m["off"], Value(false));

    const ValueVector& list = m["list"].asValueVector();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value("two"));
    EXPECT_DOUBLE_EQ(list[2].asValueMap().at("deep").asValueVector().at(0).asDouble(), 3.5);
    // An empty array element still reads as a list with no entries, not as null.
    EXPECT_EQ(list[3].getType(), Value::Type::VECTOR);
    EXPECT_TRUE(list[3].asValueVector().empty());
    EXPECT_TRUE(
        m["nested"].asValueMap().at("frames").asValueMap().at("a.png").asValueMap().at("rotated").asBool());

    // The same text from memory, and an array root.
    EXPECT_EQ(fu->getValueMapFromData(plist, std::strlen(plist)), m);
    dir.write("list.plist", "<plist><array><integer>5</integer><true/></array></plist>");
    ValueVector v = fu->getValueVectorFromFile("list.plist");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], Value(5));
    EXPECT_EQ(v[1], Value(true));
}

TEST_F(FileUtilsTest, DictionaryKeysWithoutValuesReadNullAndKeepTheirNeighbours) {
    // "a" is followed directly by another key, "c" by an element the reader does not know, and "d"
    // by the end of the dictionary. All three read null, and "b" must still get its own "x".
    const char* plist = "<plist><dict><key>a</key><key>b</key><string>x</string><key>c</key><comment/"
                        "><key>d</key></dict></plist>";
    ValueMap m = fu->getValueMapFromData(plist, std::strlen(plist));
    ASSERT_EQ(m.size(), 4u);
    EXPECT_TRUE(m["a"].isNull());
    EXPECT_EQ(m["b"].asString(), "x");
    EXPECT_TRUE(m["c"].isNull()); // an unknown element reads null
    EXPECT_TRUE(m["d"].isNull());
}

TEST_F(FileUtilsTest, MalformedOrMissingPlistsGiveEmptyResults) {
    // Kept as an array so that sizeof sees past the zero byte inside the key. Below, 1 is
    // subtracted to leave out just the closing terminator.
    const char withNul[] = "<plist><dict><key>a\0b</key></dict></plist>";
    const std::vector<std::string> bad = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        "<plist><dict><key>a</key>",
        "<plist><array><string>a</string></array></plist>", // not a dictionary
        "<plist></plist>",
        std::string(withNul, sizeof withNul - 1),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // The same bytes are read once from memory and once from a file, as both ways must turn
        // bad input into an empty map.
        EXPECT_TRUE(fu->getValueMapFromData(bad[i].data(), bad[i].size()).empty());
        dir.write("bad.plist", bad[i]);
        fu->setSearchPaths({dir.path()});
        EXPECT_TRUE(fu->getValueMapFromFile("bad.plist").empty());
    }
    EXPECT_TRUE(fu->getValueMapFromData(nullptr, 0).empty());
    EXPECT_TRUE(fu->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(fu->getValueVectorFromFile("missing.plist").empty());
    dir.write("dict.plist", "<plist><dict/></plist>");
    // A valid list with a dictionary at its root gives an empty vector when an array is asked for.
    EXPECT_TRUE(fu->getValueVectorFromFile("dict.plist").empty());
}

TEST(ValueTest, MovedFromValuesAreNullAndSafeToUse) {
    ValueMap inner{{"k", Value(1)}};
    Value map(inner);
    // The contents move to the new value and the source becomes null. It can still be compared and
    // copied, and as a map it reads empty.
    Value moved(std::move(map));
    EXPECT_TRUE(map.isNull());  // NOLINT(bugprone-use-after-move): the point of the test
    EXPECT_EQ(map, Value());    // NOLINT(bugprone-use-after-move)
    Value copyOfMovedFrom(map); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(copyOfMovedFrom.isNull());
    EXPECT_TRUE(static_cast<const Value&>(map).asValueMap().empty());
    EXPECT_EQ(moved.asValueMap().at("k"), Value(1));

    Value vec(ValueVector{Value("a")});
    Value target;
    // Move assignment must leave the source null just as move construction does.
    target = std::move(vec);
    EXPECT_TRUE(vec.isNull()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(vec, Value());   // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(target.asValueVector().size(), 1u);
}

TEST(ValueTest, NumbersOutsideIntReadAsTheNearestEnd) {
    // 1e20 does not fit an int, and a plain cast of it would be undefined behaviour in C++, so the
    // reading stops at the nearest limit. Strings of digits are limited in the same way.
    EXPECT_EQ(Value(1e20).asInt(), INT_MAX);
    EXPECT_EQ(Value(-1e20).asInt(), INT_MIN);
    // NaN has no nearest end and reads as 0.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(Value("-12").asInt(), -12);
    // Fractions are cut off, not rounded, so 2.9 gives 2.
    EXPECT_EQ(Value(2.9).asInt(), 2);
}

} // namespace
