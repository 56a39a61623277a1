// The redeem-code look-up: "/dhvm?value=" and the base64 of the identity and the code,
// each field percent-encoded; the XML reply read with Boost's property-tree reader.
#include "services/dhm/DhmData.h"

#include "core/Base64.h"
#include "core/Utils.h"
#include "services/share/ServerRequest.h"
#include "services/share/ServiceServers.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <cstdlib>
#include <exception>
#include <sstream>

namespace kelvo {
namespace dhm {
namespace {

namespace pt = boost::property_tree;

// "coin:100,energy:5": pieces of exactly two parts; the first count of a name stays.
void readItems(const std::string& price, std::map<std::string, int>& items) {
    for (const std::string& piece : utils::splitString(price, ",")) {
        std::vector<std::string> parts = utils::splitString(piece, ":");
        if (parts.size() == 2) items.emplace(parts[0], std::atoi(parts[1].c_str()));
    }
}

void readReply(const std::string& body, DhmData& data) {
    try {
        std::istringstream in(body);
        pt::ptree doc;
        pt::read_xml(in, doc);
        if (doc.empty()) return;
        const pt::ptree& root = doc.front().second;
        std::string price = root.get<std::string>("price", "");
        if (price.find(':') == std::string::npos)
            data.price = std::atoi(price.c_str());
        else
            readItems(price, data.items);
        data.msg = root.get<std::string>("msg", "");
        data.state = root.get_optional<int>("state").value_or(-1);
    } catch (const std::exception&) {
        // The result as it stands.
    }
}

} // namespace

bool isSupport() {
    return true;
}

DhmData use(const std::string& code) {
    DhmData data;
    std::string url = "http://" + ServiceServers::redeemServer() + "/dhvm?value=" +
                      base64_encode(ServerRequest::codeValue(code));
    std::string body;
    if (!ServerRequest::get(url, body)) {
        data.state = -100;
        return data;
    }
    readReply(body, data);
    return data;
}

void use(const std::string& code, const std::function<void(DhmData)>& callback) {
    ServerRequest::answerOnMainThread<DhmData>([code] { return use(code); }, callback);
}

} // namespace dhm
} // namespace kelvo
