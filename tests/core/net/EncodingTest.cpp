// Base64, MD5 and the request signature against published and independently computed vectors.
#include "core/Base64.h"
#include "core/MD5.h"
#include "core/ServerSettings.h"
#include "core/Signature.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Base64, Rfc4648VectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(kelvo::base64_encode(v.first), v.second);
        EXPECT_EQ(kelvo::base64_decode(v.second), v.first) << v.second;
    }
    std::string bytes;
    for (int i = 0; i < 256; i++) bytes += static_cast<char>(i);
    std::string encoded = kelvo::base64_encode(bytes);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(kelvo::base64_decode(encoded), bytes);
}

TEST(Base64, LenientDecoding) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zg", "f"},              // padding left out
        {"Zm8", "fo"},            //
        {"Zm9vYg", "foob"},       //
        {"QQ==QUJD", "A"},        // the first "=" in a third place ends decoding
        {"QUI=QUJD", "AB"},       // and in a fourth place
        {"Q", "\x43"},            // a lone character: its partner counts as 63 (Q=16: 0x40 | 0x03)
        {"*A==", "\xFC"},         // a foreign character counts as 63 in the first place
        {"QUJ*", "AB\xFF"},       // in the fourth place it makes the third byte 0xFF
        {"Q*JD", "\x43\xF2\x43"}, // in the second place it counts 63 as well
    };
    for (const auto& c : cases) EXPECT_EQ(kelvo::base64_decode(c.first), c.second) << c.first;
}

TEST(MD5, Rfc1321VectorsAndCheck) {
    EXPECT_EQ(kelvo::MD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(kelvo::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(
        kelvo::MD5String("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_TRUE(kelvo::MD5Check("900150983cd24fb0d6963f7d28e17f72", "abc"));
    EXPECT_FALSE(kelvo::MD5Check("900150983CD24FB0D6963F7D28E17F72", "abc"));
}

TEST(MD5, ThreadsDigestAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; t++)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; i++)
                if (kelvo::MD5String(t % 2 ? "abc" : "") !=
                    (t % 2 ? "900150983cd24fb0d6963f7d28e17f72" : "d41d8cd98f00b204e9800998ecf8427e"))
                    wrong[t]++;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

// MD5hex(data + MD5hex(decimal(n) + salt)), computed apart from this code with salt 12345678.
TEST(Signature, VectorsWithTheTestSalt) {
    kelvo::ServerSettings::setSignSalt("12345678");
    EXPECT_EQ(kelvo::utils::generateSign("", 0), "02c275998fbbb9a9eaa6b70c84759c68");
    EXPECT_EQ(kelvo::utils::generateSign("data", -5), "644bdab4ced0befff267ce1482125bd4");
    EXPECT_EQ(kelvo::utils::generateSign("abc", 7), "ecaa083011ac128c9adfde83b44fd202");
}

TEST(Signature, SaltIsABuildSettingWithADummyDefault) {
    EXPECT_EQ(kelvo::ServerSettings::signSalt().size(), 8u);
    std::string before = kelvo::utils::generateSign("abc", 7);
    kelvo::ServerSettings::setSignSalt("87654321");
    EXPECT_NE(kelvo::utils::generateSign("abc", 7), before);
}

} // namespace
