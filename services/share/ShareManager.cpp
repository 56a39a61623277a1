// The share facade and the share server's request (its XML reply read with Boost's
// property-tree reader).
#include "services/share/ShareManager.h"

#include "core/Base64.h"
#include "core/Http.h"
#include "core/Thread.h"
#include "core/Worker.h"
#include "services/share/ServerRequest.h"
#include "services/share/ServiceServers.h"
#include "services/share/ShareManagerImpl.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <exception>
#include <sstream>

namespace kelvo {
namespace share {
namespace {

// Forwards the share, invite and query calls to the single ShareManagerImpl instance, and talks to
// the share server over HTTP itself. The blocking submitWXShare builds a query, sends it as one
// base64 value and lets readShareReply fill a WXShareData from the XML. The callback form runs
// that same method on a worker, then posts the record to the main thread. No state is kept here:
// the instance holds the share callback, and its init must run before a share can reach Java.
ShareManagerImpl* impl() {
    return ShareManagerImpl::getInstance();
}

// The share server's reply: the five fields are children of the document's root element.
void readShareReply(const std::string& body, WXShareData& data) {
    namespace pt = boost::property_tree;
    try {
        std::istringstream in(body);
        pt::ptree doc;
        // Malformed XML throws here, before a field is assigned, so the record keeps its empty
        // strings.
        pt::read_xml(in, doc);
        // front() needs at least one child, so a document without elements ends here.
        if (doc.empty()) return;
        // The root's own name is not checked. A missing child gives "": a root holding only
        // resultCode 0 yields "0" and four empty texts.
        const pt::ptree& root = doc.front().second;
        data.resultCode = root.get<std::string>("resultCode", "");
        data.resultMsg = root.get<std::string>("resultMsg", "");
        data.url = root.get<std::string>("url", "");
        data.title = root.get<std::string>("title", "");
        data.content = root.get<std::string>("content", "");
    } catch (const std::exception&) {
        // Fields read so far are kept; the rest stay "".
    }
}

} // namespace

void ShareManager::init() {
    impl()->init();
}
void ShareManager::share(ShareInfo& info, const ShareCallback& callback) {
    impl()->share(info, callback);
}
void ShareManager::invite(ShareInfo& info) {
    impl()->invite(info);
}
bool ShareManager::inviteEnable(ShareInfo& info) {
    return impl()->inviteEnable(info);
}
bool ShareManager::isShareAvailable(ShareInfo& info) {
    return impl()->isShareAvailable(info);
}
void ShareManager::getInvitableFriendsId(ShareInfo& info, const FriendsCallback& callback) {
    impl()->getInvitableFriendsId(info, callback);
}
void ShareManager::invitePeopleById(std::vector<std::string> ids) {
    impl()->invitePeopleById(std::move(ids));
}

WXShareData ShareManager::submitWXShare(int level, int score) {
    // Level 3 and score 1200 append "&level=3&score=1200". The whole text is then base64-encoded,
    // so its & signs do not start further URL parameters.
    std::string query = ServerRequest::identityQuery() + "&level=" + std::to_string(level) +
                        "&score=" + std::to_string(score);
    std::string url = "http://" + ServiceServers::adServer() + "/AloneShareServlet?value=" + base64_encode(query);
    http::options opts;
    opts.timeout = 3;
    opts.connect_timeout = 30;
    http::response reply = http::get(url, opts);
    WXShareData data;
    // Another status leaves the record empty, just as an unreadable 200 reply does; the caller
    // sees no difference.
    if (reply.code == 200) readShareReply(reply.body, data);
    return data;
}

void ShareManager::submitWXShare(int level, int score, const WXShareCallback& callback) {
    Worker::start([level, score, callback] {
        WXShareData data = submitWXShare(level, score);
        Worker::Section section;
        if (!section || !callback) return;
        // The lambda owns copies of the callback and the record, because the worker's locals are
        // gone when it runs.
        Thread::runOnAppMainThread([callback, data] { callback(data); });
    });
}

std::string ShareManager::_submitGameParam(const std::string& servlet, const std::string& query) {
    std::string url = "http://" + ServiceServers::adServer() + "/" + servlet + "?value=" + base64_encode(query);
    return http::get(url).body;
}

std::string ShareManager::_getValue(const std::string& text, const std::string& openTag,
                                    const std::string& closeTag) {
    size_t open = text.find(openTag);
    if (open == std::string::npos) return std::string();
    size_t start = open + openTag.size();
    // The search starts behind the opening tag, so an earlier closing tag is ignored. In
    // "<a>5</a>" the content starts at 3 and closes at 4, giving "5".
    size_t close = text.find(closeTag, start);
    if (close == std::string::npos) return std::string();
    return text.substr(start, close - start);
}

} // namespace share
} // namespace kelvo
