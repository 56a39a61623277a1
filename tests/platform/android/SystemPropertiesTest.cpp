// The system-property table behind __system_property_get.
#include "platform/android/SystemProperties.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the property table through the C call that reads it. The table is shared by the process,
// so it is emptied before each test. A helper returns the reported length together with the text,
// so that both are compared at once.
class SystemPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { ndk::SystemProperties::clear(); }

    static std::pair<int, std::string> get(const char* name) {
        char value[PROP_VALUE_MAX];
        // Filling the buffer first shows whether the call writes its own terminator, also for an
        // unknown name; a fresh buffer might hold a zero by chance.
        std::memset(value, 'z', sizeof value);
        int n = __system_property_get(name, value);
        return {n, value};
    }
};

TEST_F(SystemPropertiesTest, AnswersWhatWasSet) {
    ndk::SystemProperties::set("ro.product.model", "Pixel Desk");
    ndk::SystemProperties::set("ro.build.version.sdk", "28");
    // The count leaves out the terminator: "Pixel Desk" gives 10.
    EXPECT_EQ(get("ro.product.model"), std::make_pair(10, std::string("Pixel Desk")));
    EXPECT_EQ(get("ro.build.version.sdk"), std::make_pair(2, std::string("28")));
    ndk::SystemProperties::set("ro.build.version.sdk", "33");
    EXPECT_EQ(get("ro.build.version.sdk").second, "33");
}

TEST_F(SystemPropertiesTest, UnknownNullAndClearedGiveEmpty) {
    EXPECT_EQ(get("ro.product.model"), std::make_pair(0, std::string()));
    EXPECT_EQ(get(nullptr), std::make_pair(0, std::string()));
    ndk::SystemProperties::set("a", "1");
    ndk::SystemProperties::clear();
    EXPECT_EQ(get("a"), std::make_pair(0, std::string()));
    EXPECT_EQ(__system_property_get("a", nullptr), 0);
}

TEST_F(SystemPropertiesTest, LongValuesAreCutToTheCallersRoom) {
    ndk::SystemProperties::set("long", std::string(200, 'v'));
    auto [n, value] = get("long");
    // One byte of the buffer is kept for the terminator.
    EXPECT_EQ(n, PROP_VALUE_MAX - 1);
    EXPECT_EQ(value, std::string(PROP_VALUE_MAX - 1, 'v'));
}

} // namespace
