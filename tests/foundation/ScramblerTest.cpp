// The byte scrambler and the scrambled typed settings.
#include "foundation/StoredJson.h"
#include "foundation/UserEncryptDefault.h"
#include "foundation/XORCrypto.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/ProfileFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

TEST(XORCrypto, InPlaceScrambleIsItsOwnInverseAndStopsAtTheFirstZero) {
    const int key[3] = {0, 0x105, 7}; // only the low byte counts; a zero key byte keeps its byte
    char text[] = "profile\0tail";
    XORCrypto::instance()->encode(text, key, 3);
    EXPECT_EQ(text[0], 'p');
    EXPECT_EQ(text[1], 'r' ^ 5);
    EXPECT_EQ(text[2], 'o' ^ 7);
    EXPECT_EQ(text[3], 'f');
    EXPECT_STREQ(text + 8, "tail"); // after the zero byte nothing changes
    XORCrypto::instance()->decode(text, key, 3);
    EXPECT_STREQ(text, "profile");
    EXPECT_EQ(XORCrypto::instance()->decodeChar(XORCrypto::instance()->encodeChar('a', 0x1FF), 0xFF), 'a');
}

TEST(XORCrypto, FileScramble) {
    foundation_test::TableFiles files;
    files.write("blob.bin", std::string("ab\0c", 4));
    const int key[2] = {1, 2};
    unsigned long size = 99;
    unsigned char* bytes = XORCrypto::instance()->encode((files.dir() + "/blob.bin").c_str(), &size, key, 2);
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(size, 4u); // the whole file, zero bytes included
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), std::string("``\x01"
                                                                          "a",
                                                                          4));
    delete[] bytes;

    EXPECT_EQ(XORCrypto::instance()->decode((files.dir() + "/none").c_str(), &size, key, 2), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(XORCrypto::instance()->decode(nullptr, &size, key, 2), nullptr);
}

// Every byte a player's name may hold survives scrambling: the stored JSON is ASCII (other
// bytes escaped), so no scrambled byte is zero.
TEST(StoredJson, TextOfEveryByteRoundTripsThroughTheScrambledForm) {
    std::string name;
    for (int b = 1; b < 0x80; ++b) name += static_cast<char>(b);
    name += "\xe7\x8c\xab \xf0\x9f\x8d\x8e"; // UTF-8
    Json::Value root(Json::objectValue);
    root["username"] = name;
    const std::string scrambled = StoredJson::scramble(StoredJson::write(root));
    EXPECT_EQ(strlen(scrambled.c_str()), scrambled.size());
    Json::Value back;
    ASSERT_TRUE(StoredJson::parse(StoredJson::unscramble(scrambled), back));
    EXPECT_EQ(back["username"].asString(), name);
}

using UserEncryptDefaultTest = foundation_test::ProfileFixture;

TEST_F(UserEncryptDefaultTest, TypedValuesReadBack) {
    UserEncryptDefault* store = UserEncryptDefault::shareUserEncryptDefault();
    store->setBoolForKey("b", true);
    store->setIntegerForKey("i", -42);
    store->setDoubleForKey("d", 0.1);
    store->setFloatForKey("f", 2.5f);
    store->setStringForKey("s", "héllo");
    restart(); // each set flushes
    store = UserEncryptDefault::shareUserEncryptDefault();
    EXPECT_TRUE(store->getBoolForKey("b", false));
    EXPECT_EQ(store->getIntegerForKey("i", 0), -42);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("d", 0), static_cast<double>(0.1f));
    EXPECT_FLOAT_EQ(store->getFloatForKey("f", 0), 2.5f);
    EXPECT_EQ(store->getStringForKey("s", ""), "héllo");
    EXPECT_NE(engine::UserDefault::getInstance()->getStringForKey("s"), "héllo"); // kept scrambled

    // Missing keys give the defaults; a text without a number gives false and the defaults.
    EXPECT_TRUE(store->getBoolForKey("missing", true));
    EXPECT_EQ(store->getStringForKey("missing", "dflt"), "dflt");
    store->setStringForKey("word", "abc");
    EXPECT_FALSE(store->getBoolForKey("word", true));
    EXPECT_EQ(store->getIntegerForKey("word", 7), 7);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("word", 1.5), 1.5);
    store->setIntegerForKey("two", 2);
    EXPECT_FALSE(store->getBoolForKey("two", true)); // true exactly for 1
}

} // namespace
