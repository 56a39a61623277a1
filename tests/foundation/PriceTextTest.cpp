// Price texts: price levels, country columns, the matrix look-up and the stored cache.
#include "core/Base64.h"
#include "foundation/Pn_Utils_Static.h"
#include "foundation/SdkBridge.h"
#include "platform/engine/base/Base64.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"

#include <gtest/gtest.h>

namespace {

// The source holds its own copy of `code`, as it is called after this function has returned. It is
// not put back at the end of a test, so a test that depends on the country sets its own.
void setCountry(const std::string& code) {
    SdkBridge::setCountrySource([code] { return code; });
}

TEST(PriceText, LevelsAndCountryColumns) {
    // Neighbouring prices can share a level (2400 and 2500 give 11), and levels do not simply rise
    // with the price: 100 gives 4 but 600 gives 3, as do zero and a negative price.
    const std::pair<int, int> levels[] = {{100, 4},   {1200, 7},  {1800, 9},  {2400, 11}, {2500, 11},
                                          {2900, 13}, {3000, 13}, {4000, 15}, {5000, 17}, {6000, 18},
                                          {6800, 19}, {7300, 20}, {7800, 21}, {8800, 22}, {9800, 24},
                                          {600, 3},   {0, 3},     {-100, 3}};
    for (auto [price, level] : levels)
        EXPECT_EQ(Pn_Utils_Static::getPriceLevelByPrice(price), level) << price;

    // The look-up is case-sensitive: "gb" falls back to column 1 just as an unknown or empty code
    // does.
    const std::pair<const char*, int> columns[] = {{"US", 1}, {"CA", 3}, {"GB", 37}, {"AL", 103},
                                                   {"XX", 1}, {"", 1},   {"gb", 1}};
    for (auto [code, column] : columns) EXPECT_EQ(Pn_Utils_Static::getCountryIndex(code), column) << code;
    setCountry("GB");
    EXPECT_EQ(Pn_Utils_Static::getCountryIndex(), 37);
}

TEST(PriceText, SampleMatrixByCountry) {
    foundation_test::useSampleData();
    foundation_test::StoredSettings settings;
    setCountry("US");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "$2.99"); // level 3
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(8800), "$21.99");
    // The cache key includes the country, so the text just stored for US and 600 does not answer
    // for GB.
    setCountry("GB");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "£2.39");
    setCountry("JP");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(std::vector<int>{100, 1200}),
              (std::vector<std::string>{"¥598", "¥1048"}));
    setCountry("ZZ"); // unlisted: the first column
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByLevel(4), "$3.99");
}

TEST(PriceText, CacheHoldsTheFirstTextPerCountryAndPrice) {
    foundation_test::TableFiles files;
    foundation_test::StoredSettings settings;
    const std::string path = "common/PricingMatrix_android.csv";
    // 600 is level 3 and 100 is level 4, so these two rows are the ones read. US is column 1 and
    // CA column 3, with the level itself at 0; the quotes keep the comma of "$1,00" inside one
    // cell.
    files.write(path, "level,US,x,CA\n1,a\n2,b\n3,\"$1,00\",,C$1\n4,$4\n");
    setCountry("US");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "$1,00");
    std::string stored;
    ASSERT_TRUE(engine::base64Decode(engine::UserDefault::getInstance()->getStringForKey("CachePrice_US_600"),
                                     stored));
    EXPECT_EQ(stored, "$1,00");

    files.write(path, "level,US,x,CA\n1,a\n2,b\n3,$9,,C$9\n4,$8\n");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "$1,00"); // cached
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(std::vector<int>{600, 100}),
              (std::vector<std::string>{"$9", "$8"})); // the list form reads the file
    setCountry("CA");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "C$9");

    // A price with no cell gives "", which is not kept: a later matrix fills it.
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(9800), "");
    // For CA only 600 has been cached, so 100 has to go to the table; with the file gone the
    // answer is an empty text, not an error.
    files.remove(path);
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(100), "");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByLevel(3), "");
    // The heading names no country, yet CA still finds its cell: the column comes from the
    // country's number, 3, and not from the heading.
    files.write(path, "level\n1\n2\n3\n4,$4,,C$4\n");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(100), "C$4");
}

// The cache is read and written with the SDK's base64, which also reads a text cut short of
// its padding (as its servers and older clients write it).
TEST(PriceText, CacheUsesTheSdksBase64) {
    foundation_test::TableFiles files;
    foundation_test::StoredSettings settings;
    files.write("common/PricingMatrix_android.csv", "level,US\n1\n2\n3,$2.99\n4,$3.99\n");
    setCountry("US");
    // The five bytes of "$1.99" take eight base64 characters with padding, and this text has
    // seven. The table says $3.99 for level 4, so reading $1.99 shows that the stored text was
    // decoded and used.
    engine::UserDefault::getInstance()->setStringForKey("CachePrice_US_100", "JDEuOTk");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(100), "$1.99");
    EXPECT_EQ(Pn_Utils_Static::getPriceStringByPrice(600), "$2.99");
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey("CachePrice_US_600");
    EXPECT_EQ(stored, kelvo::base64_encode("$2.99"));
    EXPECT_EQ(kelvo::base64_decode(stored), "$2.99");
}

TEST(PriceText, IPadByWindowShape) {
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(Pn_Utils_Static::isIPad()); // no window yet
    engine::GLView* view = engine::GLView::create("test");
    director->setOpenGLView(view);
    // The shorter side over the longer decides, whichever way the window is turned: 660/1000 =
    // 0.660 is not an iPad, 661/1000 = 0.661 is, and 1536/2048 = 0.75 is in both orientations.
    const std::pair<engine::Size, bool> windows[] = {{{640, 1136}, false},
                                                     {{1536, 2048}, true},
                                                     {{2048, 1536}, true},
                                                     {{660, 1000}, false},
                                                     {{661, 1000}, true}};
    for (auto [size, iPad] : windows) {
        view->setFrameSize(size.width, size.height);
        EXPECT_EQ(Pn_Utils_Static::isIPad(), iPad) << size.width << "x" << size.height;
    }
}

} // namespace
