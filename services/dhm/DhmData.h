// kelvo::dhm: redeem codes. use(code) asks the redeem-code server what a code typed by the
// player is worth (a coin price or a list of items, a message and a state), blocking the
// caller up to 10 s; the callback form asks on a worker thread and hands the result to the
// main thread, and is the one for screens:
//
//   kelvo::dhm::use(code, [](kelvo::dhm::DhmData d) {
//       if (d.state == 1) ...;  else if (d.state == -100) ... "error_net" ...
//   });
#pragma once

#include <functional>
#include <map>
#include <string>

namespace kelvo {
namespace dhm {

struct DhmData {
    int price = 0;   // the coin price, when "price" is a plain number
    std::string msg; // the server's message
    // 1: accepted; other server values passed through; -1: no readable state; -100: the
    // request did not answer with status 200.
    int state = -1;
    std::map<std::string, int> items; // item name to count, when "price" is a list
};

bool isSupport();
DhmData use(const std::string& code);
void use(const std::string& code, const std::function<void(DhmData)>& callback);

} // namespace dhm
} // namespace kelvo
