// Reading a copy of the cross-promotion list: which "ad" elements give entries, the extra
// parameters, what does not load, and a loaded copy that is never read again.
#include "services/xyx/XYXConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using kelvo::XYXConfig;

// Three of the five "ad" elements become entries: the bare one without attributes is passed over,
// and so is the "other" element even though it has an icon. The ad with an empty icon stays, with
// its image.
TEST(XYXConfigTest, EntriesAndExtraParameters) {
    XYXConfig config;
    ASSERT_TRUE(config.loadData(R"(<?xml version="1.0"?>
<root>
  <adlist>
    <ad/>
    <!-- a comment -->
    <other icon="x.png"/>
    <ad icon="i.png"/>
    <ad icon="a.png" image="http://h.test/b.png" linkUrl="https://h.test/c" open="o"><x/></ad>
    <ad icon="" image="only.png"/>
  </adlist>
  <extraparam>
    <showLevel>5</showLevel>
    <!-- skipped -->
    <interval>30</interval>
    <showLevel>7</showLevel>
  </extraparam>
</root>)"));
    EXPECT_TRUE(config.isLoaded());
    // An assert rather than an expect, because the lines below index the entries up to 2.
    ASSERT_EQ(config.getItems().size(), 3u);
    const kelvo::XYXItem& iconOnly = *config.getItems()[0];
    EXPECT_EQ(iconOnly.icon, "i.png");
    EXPECT_EQ(iconOnly.image, "");
    EXPECT_EQ(iconOnly.linkUrl, "");
    EXPECT_EQ(iconOnly.open, "");
    const kelvo::XYXItem& full = *config.getItems()[1];
    EXPECT_EQ(full.icon, "a.png");
    EXPECT_EQ(full.image, "http://h.test/b.png");
    EXPECT_EQ(full.linkUrl, "https://h.test/c");
    EXPECT_EQ(full.open, "o");
    EXPECT_EQ(config.getItems()[2]->icon, "");
    EXPECT_EQ(config.getItems()[2]->image, "only.png");
    EXPECT_EQ(config.getExtraParam("showLevel"), "7"); // a later duplicate wins
    EXPECT_EQ(config.getExtraParam("interval"), "30");
    EXPECT_EQ(config.getExtraParam("missing"), "");
    // Three values were given under two names, so two remain. As this check follows the lookup of
    // "missing", it also shows that asking for an unknown name adds no key.
    EXPECT_EQ(config.getExtraParams().size(), 2u);
}

TEST(XYXConfigTest, WhatLoadsAndWhatDoesNot) {
    struct Case {
        const char* text;
        bool loads;
        size_t entries;
    };
    const Case cases[] = {
        {"<root><adlist><ad icon=\"a\"/></adlist></root>", true, 1}, // no extraparam
        {"<root><adlist/></root>", true, 0},                        // loaded, but empty
        {"<root><extraparam><a>1</a></extraparam></root>", false, 0},
        {"<other><adlist><ad icon=\"a\"/></adlist></other>", false, 0},
        {"<html><body>Sign in to the network</body></html>", false, 0},
        {"<root><adlist><ad icon=\"a\"/></adlist>", false, 0}, // cut off
        {"garbage \x01\x02", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // A new object for each row, so that neither the loaded state nor the entries of one text
        // can carry over into the next.
        XYXConfig config;
        EXPECT_EQ(config.loadData(c.text), c.loads) << c.text;
        EXPECT_EQ(config.isLoaded(), c.loads) << c.text;
        EXPECT_EQ(config.getItems().size(), c.entries) << c.text;
        // Parameters may be present only after a successful load: the third row does hold a
        // parameter, but it fails for want of an adlist and must leave the map empty.
        EXPECT_TRUE(config.getExtraParams().empty() || c.loads) << c.text;
    }
}

// A loaded copy answers true at once and keeps its entries; the file is not read again.
TEST(XYXConfigTest, LoadedCopyIsNotReadAgain) {
    const std::string path = (std::filesystem::temp_directory_path() / "xyx-config-test.xml").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(path) << "<root><adlist><ad icon=\"first.png\"/></adlist></root>";
    XYXConfig config;
    ASSERT_TRUE(config.loadFile(path));
    // The new text differs in both count and icon, so a second read would show below as two
    // entries, the first with icon "x".
    std::ofstream(path) << "<root><adlist><ad icon=\"x\"/><ad icon=\"y\"/></adlist></root>";
    EXPECT_TRUE(config.loadFile(path));
    std::remove(path.c_str());
    EXPECT_TRUE(config.loadFile(path));
    ASSERT_EQ(config.getItems().size(), 1u);
    EXPECT_EQ(config.getItems()[0]->icon, "first.png");
    // The same path fails for a fresh object, which proves that the true above came from the
    // loaded state and not from the file.
    XYXConfig missing;
    EXPECT_FALSE(missing.loadFile(path));
}

} // namespace
