// The sample replies of the maker's servers (data/servers/), and the request values as
// the servers read them: base64 first, then the fields, each percent-decoded.
//
//   std::string body = services_test::reply("dhvm-valid.xml");
//   auto fields = services_test::queryFields(services_test::valueOf(target));
#pragma once

#include <httplib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Base64.h"

namespace services_test {

inline std::string reply(const std::string& name) {
    std::ifstream in(std::string(GAME_DATA_DIR) + "/servers/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("no sample reply " + name);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The decoded base64 after "value=" in a raw request target.
inline std::string valueOf(const std::string& target) {
    size_t at = target.find("value=");
    if (at == std::string::npos) return std::string();
    return kelvo::base64_decode(target.substr(at + 6));
}

inline std::string decoded(const std::string& text) {
    return httplib::detail::decode_url(text, false);
}

// "a=1&b=2" as a servlet reads it: split at "&", then at the first "=", then decoded.
inline std::vector<std::pair<std::string, std::string>> queryFields(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        size_t eq = pair.find('=');
        out.emplace_back(decoded(pair.substr(0, eq)), eq == std::string::npos ? "" : decoded(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

// "a#b#c" split at "#", each piece decoded.
inline std::vector<std::string> hashFields(const std::string& value) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = value.find('#', start);
        out.push_back(decoded(value.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

} // namespace services_test
