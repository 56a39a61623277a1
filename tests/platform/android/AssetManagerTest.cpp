// The asset manager over a folder: reading assets, refused names, directory listings.
#include "platform/android/AssetManager.h"
#include "tests/platform/android/AssetFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks reading, name refusal and listing against real files in a temporary folder. Each test
// gets a fresh folder and the manager for it, and two helpers drain an asset or a listing to its
// end while checking the end condition on the way. The tests then compare the drained results with
// the known sample files.
class AssetManagerTest : public ::testing::Test {
protected:
    android_test::AssetFolder folder;
    // Members are initialised in order of declaration, so the folder must stay above this line:
    // its root has to exist by now.
    AAssetManager* mgr = ndk::assetManagerForFolder(folder.root());

    std::string readAll(const char* name, size_t chunk = 7) {
        AAsset* asset = AAssetManager_open(mgr, name, AASSET_MODE_STREAMING);
        EXPECT_NE(asset, nullptr) << name;
        // ASSERT_NE cannot be used in a function that returns a value, so a null asset is reported
        // above and left here.
        if (!asset) return "";
        std::string out;
        std::vector<char> buf(chunk);
        int n;
        while ((n = AAsset_read(asset, buf.data(), buf.size())) > 0)
            out.append(buf.data(), static_cast<size_t>(n));
        // The loop stops on 0 and on a negative result alike; only 0 is a proper end of the asset.
        EXPECT_EQ(n, 0);
        // The length is still the whole size after everything has been read, not what remains.
        EXPECT_EQ(AAsset_getLength(asset), static_cast<off_t>(out.size()));
        AAsset_close(asset);
        return out;
    }

    std::vector<std::string> list(const char* dirName) {
        AAssetDir* dir = AAssetManager_openDir(mgr, dirName);
        EXPECT_NE(dir, nullptr) << dirName;
        std::vector<std::string> names;
        if (!dir) return names;
        while (const char* name = AAssetDir_getNextFileName(dir)) names.push_back(name);
        // A finished listing goes on answering null instead of starting again.
        EXPECT_EQ(AAssetDir_getNextFileName(dir), nullptr);
        AAssetDir_close(dir);
        return names;
    }
};

TEST_F(AssetManagerTest, ReadsAssetsWholeInChunks) {
    EXPECT_EQ(readAll("a.txt"), "hello");
    EXPECT_EQ(readAll("empty.txt"), "");
    std::string bytes = readAll("dir/b.bin", 100);
    ASSERT_EQ(bytes.size(), 512u);
    // The bytes count up to 255 and then wrap to 0. The cast matters because plain char may be
    // signed, which would turn 255 into -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[255]), 255);
    EXPECT_EQ(static_cast<unsigned char>(bytes[256]), 0);
}

TEST_F(AssetManagerTest, LengthIsKnownBeforeReading) {
    AAsset* asset = AAssetManager_open(mgr, "dir/b.bin", AASSET_MODE_BUFFER);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(AAsset_getLength(asset), 512);
    char buf[600];
    // The buffer has room for 600 bytes, so the read returns the 512 there are, and the next one
    // returns 0.
    EXPECT_EQ(AAsset_read(asset, buf, sizeof buf), 512);
    EXPECT_EQ(AAsset_read(asset, buf, sizeof buf), 0);
    AAsset_close(asset);
}

TEST_F(AssetManagerTest, MissingRefusedAndDirectoryNamesOpenNothing) {
    // This file really exists beside the assets folder, so its null below comes from the refused
    // name and not from a missing file. Likewise "dir/../a.txt" would lead to an existing asset.
    folder.write("../outside.txt", "secret");
    for (const char* name : {"", "missing.txt", "dir", "dir/sub", "/etc/hostname", "../outside.txt",
                             "dir/../a.txt", "..", "dir/.."}) {
        EXPECT_EQ(AAssetManager_open(mgr, name, AASSET_MODE_UNKNOWN), nullptr) << name;
    }
    EXPECT_EQ(AAssetManager_open(nullptr, "a.txt", 0), nullptr);
    EXPECT_EQ(AAssetManager_open(mgr, nullptr, 0), nullptr);
}

TEST_F(AssetManagerTest, ListsRegularFilesOnlyInOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(list(""), (Names{"a.txt", "empty.txt"}));
    EXPECT_EQ(list("dir"), (Names{"b.bin", "c.txt"}));
    EXPECT_EQ(list("dir/"), (Names{"b.bin", "c.txt"}));
    EXPECT_EQ(list("dir/sub"), (Names{"d.txt"}));
    // This folder holds just a subfolder, which is left out. A missing folder also gives an empty
    // listing, while the refused names below give no listing at all.
    EXPECT_EQ(list("onlydirs"), Names{});
    EXPECT_EQ(list("missing"), Names{});
    EXPECT_EQ(AAssetManager_openDir(mgr, "../"), nullptr);
    EXPECT_EQ(AAssetManager_openDir(mgr, "/"), nullptr);
}

TEST_F(AssetManagerTest, OneManagerPerFolder) {
    // A trailing slash does not make a second manager for the same folder.
    EXPECT_EQ(ndk::assetManagerForFolder(folder.root() + "/"), mgr);
    EXPECT_NE(ndk::assetManagerForFolder(folder.root() + "/dir"), mgr);
    EXPECT_EQ(ndk::assetManagerForFolder(""), nullptr);
    AAssetManager* dirMgr = ndk::assetManagerForFolder(folder.root() + "/dir");
    AAsset* asset = AAssetManager_open(dirMgr, "c.txt", 0);
    ASSERT_NE(asset, nullptr);
    AAsset_close(asset);
}

TEST_F(AssetManagerTest, NullHandlesAreHarmless) {
    EXPECT_EQ(AAsset_getLength(nullptr), 0);
    char c;
    EXPECT_LT(AAsset_read(nullptr, &c, 1), 0);
    AAsset_close(nullptr);
    EXPECT_EQ(AAssetDir_getNextFileName(nullptr), nullptr);
    AAssetDir_close(nullptr);
    EXPECT_EQ(AAssetManager_openDir(nullptr, ""), nullptr);
}

} // namespace
