// The prize claim: "/exchange?value=" and the base64 of the identity and the claim, each
// value percent-encoded; "content" and "state" read at the top level of the XML reply.
#include "services/dhm/ExchangeData.h"

#include "core/Base64.h"
#include "services/share/ServerRequest.h"
#include "services/share/ServiceServers.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <exception>
#include <sstream>

namespace kelvo {
namespace exchange {
namespace {

void readReply(const std::string& body, ExchangeData& data) {
    namespace pt = boost::property_tree;
    try {
        std::istringstream in(body);
        pt::ptree doc;
        pt::read_xml(in, doc);
        if (doc.empty()) return;
        data.content = doc.get<std::string>("content", "");
        data.state = doc.get_optional<int>("state").value_or(-1);
    } catch (const std::exception&) {
        // The result as it stands.
    }
}

} // namespace

ExchangeData use(const std::string& prizeName, const std::string& name, const std::string& tel,
                 const std::string& address) {
    ExchangeData data;
    std::string query = ServerRequest::identityQuery() + "&name=" + ServerRequest::escape(name) +
                        "&tel=" + ServerRequest::escape(tel) + "&address=" + ServerRequest::escape(address) +
                        "&prizename=" + ServerRequest::escape(prizeName);
    std::string url = "http://" + ServiceServers::adServer() + "/exchange?value=" + base64_encode(query);
    std::string body;
    if (!ServerRequest::get(url, body)) {
        data.state = -100;
        return data;
    }
    readReply(body, data);
    return data;
}

void use(const std::string& prizeName, const std::string& name, std::string tel, const std::string& address,
         const std::function<void(ExchangeData)>& callback) {
    ServerRequest::answerOnMainThread<ExchangeData>(
        [prizeName, name, tel = std::move(tel), address] { return use(prizeName, name, tel, address); }, callback);
}

} // namespace exchange
} // namespace kelvo
