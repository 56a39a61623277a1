// Pn_Utils_Static: price texts in the player's local currency, and a few device operations
// that do nothing in this system.
//
// An offer's price is given in cents of the base price; it maps to a price level (a row of
// the pricing matrix "common/PricingMatrix_android.csv"), the device's country to a column,
// and the cell is the text to show. A text found for a country and price is kept in the
// stored settings under "CachePrice_<country>_<cents>" (the SDK's base64), so later look-ups
// answer it even when the matrix changes.
//
//   label->setString(Pn_Utils_Static::getPriceStringByPrice(600));
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

class Pn_Utils_Static {
public:
    // The matrix row of a price in cents; 3 for a price the table lacks.
    static int getPriceLevelByPrice(int price);
    // The matrix column of the device's country: 2k + 1 for the k-th listed code, else 1.
    static int getCountryIndex();
    static int getCountryIndex(const std::string& country);

    // The cell at row `level` in the country's column; "" when the matrix has none. The file
    // is read at each call.
    static std::string getPriceStringByLevel(int level);
    // The cached text of the price for this country, else the matrix's (then cached).
    static std::string getPriceStringByPrice(int price);
    // The texts of all prices in order, from one reading of the matrix, without the cache.
    static std::vector<std::string> getPriceStringByPrice(std::vector<int> prices);

    // True when the window's shorter side over its longer side is above 0.66.
    static bool isIPad();

    static void showCommentLayer(engine::Node* layer) { (void)layer; }
    static void openURL(const std::string& url) { (void)url; }
    static void openActivityDialog() {}
    static void openHeadlineDialog() {}
    static void vibrateStart(int milliseconds) { (void)milliseconds; }
};
