// Price levels, country columns, the pricing matrix and the stored cache of price texts.
#include "foundation/Pn_Utils_Static.h"

#include "core/Base64.h"
#include "foundation/CSVParser.h"
#include "foundation/SdkBridge.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/GLView.h"
#include "platform/engine/files/UserDefault.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns an offer's price into the text shown to the player: the price picks a matrix row, the
// country picks a column, and the cell where they meet is the answer. A single price goes through
// the stored settings first and reads the matrix only on a miss. A list of prices skips that store
// and shares one parsed matrix. The window-shape test at the end is independent of all this.
const char* const kPricingMatrix = "common/PricingMatrix_android.csv";

// The order is part of the matrix format, because a code's position here decides its column.
// Inserting or moving a code shifts the column of each code after it.
const char* const kCountries[] = {"US", "CA", "MX", "AU", "NZ", "JP", "CN", "SG", "HK", "TW", "ID",
                                  "IN", "RU", "TR", "IL", "ZA", "SA", "AE", "GB", "DK", "SE", "CH",
                                  "NO", "LU", "MT", "CY", "DE", "FR", "AT", "BG", "EE", "SK", "BE",
                                  "CZ", "LV", "LT", "NL", "ES", "IT", "SI", "GR", "IE", "PL", "PT",
                                  "FI", "RO", "HU", "KR", "TH", "IS", "HR", "AL"};

std::string cellAt(const CSVParser& matrix, int level, int column) {
    return CSVParser::cellOf(matrix[level], static_cast<size_t>(column));
}

std::string cacheKey(const std::string& country, int price) {
    return "CachePrice_" + country + "_" + std::to_string(price);
}

} // namespace

// Prices match exactly, with no rounding to a neighbour: 2400 and 2500 both give 11, while 2450
// gives 3.
int Pn_Utils_Static::getPriceLevelByPrice(int price) {
    switch (price) {
    case 100:
        return 4;
    case 1200:
        return 7;
    case 1800:
        return 9;
    case 2400:
    case 2500:
        return 11;
    case 2900:
    case 3000:
        return 13;
    case 4000:
        return 15;
    case 5000:
        return 17;
    case 6000:
        return 18;
    case 6800:
        return 19;
    case 7300:
        return 20;
    case 7800:
        return 21;
    case 8800:
        return 22;
    case 9800:
        return 24;
    default:
        return 3;
    }
}

int Pn_Utils_Static::getCountryIndex() {
    return getCountryIndex(SdkBridge::getCountry());
}

int Pn_Utils_Static::getCountryIndex(const std::string& country) {
    auto it = std::find(std::begin(kCountries), std::end(kCountries), country);
    // An unlisted or empty code gets column 1, the same one "US" gets from position 0.
    if (it == std::end(kCountries)) return 1;
    // Listed countries are two columns apart: "JP" is at position 5, so its column is 2 * 5 + 1 =
    // 11.
    return 2 * static_cast<int>(it - std::begin(kCountries)) + 1;
}

std::string Pn_Utils_Static::getPriceStringByLevel(int level) {
    return cellAt(CSVParser(kPricingMatrix), level, getCountryIndex());
}

std::string Pn_Utils_Static::getPriceStringByPrice(int price) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string key = cacheKey(SdkBridge::getCountry(), price);
    std::string cached = store->getStringForKey(key, "");
    // An absent entry and an empty one both count as a miss.
    if (!cached.empty()) return kelvo::base64_decode(cached);
    std::string text = getPriceStringByLevel(getPriceLevelByPrice(price));
    store->setStringForKey(key, kelvo::base64_encode(text));
    return text;
}

std::vector<std::string> Pn_Utils_Static::getPriceStringByPrice(std::vector<int> prices) {
    CSVParser matrix(kPricingMatrix);
    const int column = getCountryIndex();
    std::vector<std::string> texts;
    for (int price : prices) texts.push_back(cellAt(matrix, getPriceLevelByPrice(price), column));
    return texts;
}

bool Pn_Utils_Static::isIPad() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const engine::Size& size = view->getFrameSize();
    float shorter = std::min(size.width, size.height), longer = std::max(size.width, size.height);
    // Testing the longer side first avoids dividing by zero. A 1536 x 2048 window gives 0.75 and
    // passes; 1080 x 1920 gives 0.5625 and doesn't.
    return longer > 0 && shorter / longer > 0.66f;
}
