// kelvo::exchange: prize claims. use(prizeName, name, tel, address) sends the player's
// name, phone number and address for a prize to the maker's ad server and answers its
// content text and state, blocking the caller up to 10 s; the callback form asks on a
// worker thread and hands the result to the main thread:
//
//   kelvo::exchange::use("Gift", name, tel, address, [](kelvo::exchange::ExchangeData d) { ... });
//
// Each text is percent-encoded inside the request, so that an address holding "&" or "#"
// reaches the server as typed. The player's texts are never logged.
#pragma once

#include <functional>
#include <string>

namespace kelvo {
namespace exchange {

struct ExchangeData {
    std::string content;
    // The server's state; -1: no state in a readable reply; -100: status not 200; -2: the
    // reply could not be read or held no element.
    int state = -2;
};

ExchangeData use(const std::string& prizeName, const std::string& name, const std::string& tel,
                 const std::string& address);
void use(const std::string& prizeName, const std::string& name, std::string tel, const std::string& address,
         const std::function<void(ExchangeData)>& callback);

} // namespace exchange
} // namespace kelvo
