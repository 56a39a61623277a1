// Base64 round trips of every length class, and the texts the decoder must refuse.
#include "platform/engine/base/Base64.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Encodes byte strings and decodes them again, with base64Decode filling its out parameter on
// success and returning false for text it refuses.
TEST(Base64Test, RoundTripsAnyBytesAndSkipsWhitespace) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Lengths leaving 0, 1 or 2 bytes over a multiple of three end in no, two or one padding
    // signs.
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 256u}) {
        SCOPED_TRACE(n);
        std::string out;
        ASSERT_TRUE(base64Decode(base64Encode(all.substr(0, n)), out));
        EXPECT_EQ(out, all.substr(0, n));
    }
    EXPECT_EQ(base64Encode("Man"), "TWFu");
    EXPECT_EQ(base64Encode("Ma"), "TWE=");
    EXPECT_EQ(base64Encode("M"), "TQ==");
    std::string out;
    // Whitespace is skipped even inside a group of four.
    ASSERT_TRUE(base64Decode("\n   TW\tFu\r\n  TWE=  \n", out));
    EXPECT_EQ(out, "ManMa");
}

TEST(Base64Test, RefusesMalformedText) {
    // Among these are incomplete groups, padding in the wrong place, data after padding and a
    // character outside the alphabet.
    for (const char* bad : {"T", "TWF", "TWFuT", "T===", "TW=u", "TQ==TQ==", "TW!u", "TWFu====", "=AAA"}) {
        SCOPED_TRACE(bad);
        std::string out;
        EXPECT_FALSE(base64Decode(bad, out));
    }
}

} // namespace
