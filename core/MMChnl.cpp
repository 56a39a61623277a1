// The channel configuration copies.
#include "core/MMChnl.h"

#include "core/Base64.h"
#include "core/FileUtils.h"
#include "core/Http.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/ServerSettings.h"
#include "core/SysConfig.h"
#include "core/Worker.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cstdlib>
#include <sstream>

namespace kelvo {

namespace {

// Fills channel configurations from XML text. initParam parses the text and passes its "response"
// element to initWithElement, which puts the children in a key map and then copies known keys into
// typed fields. The local copy feeds it the packaged file and the saved reply, the net copy the
// body of a download. genUrl has to run before the net copy's genMMChnl, which gives up at once on
// an empty address.
const char kTag[] = "MMChannelLog";
const char kSavedKey[] = "MMChnl";
// Atomic because workers read it between tries while setRetryInterval may change it from another
// thread.
std::atomic<int64_t> s_retryIntervalNanos{std::chrono::nanoseconds(std::chrono::seconds(120)).count()};

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\f\v";
    size_t first = s.find_first_not_of(blanks);
    // Text of blanks only becomes empty, and past this test a last non-blank character surely
    // exists. For "  a b" and a newline, first is 2 and the last is 4, so three characters remain.
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool MMChnl::initParam(const std::string& text) {
    if (text.empty()) return false;
    _raw = text;
    namespace pt = boost::property_tree;
    pt::ptree document;
    try {
        std::istringstream in(text);
        pt::read_xml(in, document, pt::xml_parser::no_comments);
    } catch (const std::exception&) {
        return false;
    }
    const auto response = document.get_child_optional("response");
    if (!response) return false;
    // A new reply replaces the whole key map, but the typed fields are not reset: a field whose
    // key is absent keeps its earlier value. Text that fails to parse returns above and leaves the
    // map alone.
    _keys.clear();
    return initWithElement(*response);
}

bool MMChnl::initWithElement(const boost::property_tree::ptree& element) {
    for (const auto& child : element) {
        // The reader keeps attributes and loose text under names in angle brackets.
        if (child.first.empty() || child.first[0] == '<') continue;
        // When a name occurs twice, the later element wins. Only the element's own text is kept,
        // not that of elements nested in it.
        _keys[child.first] = trimmed(child.second.data());
    }

    // A missing "resultCode" counts as accepted, and so does one that atoi reads as 0. A refused
    // reply leaves the typed fields untouched.
    const char* result = getValueForKey("resultCode");
    if (result && std::atoi(result) != 0) {
        log2(kTag, "init MMChnlNet Fail, resultCode = %d", std::atoi(result));
        return false;
    }
    auto number = [this](const char* key, int& field) {
        // An element that is present but empty sets the number to 0, while an absent one keeps the
        // old value.
        if (const char* v = getValueForKey(key)) field = std::atoi(v);
    };
    auto text = [this](const char* key, std::string& field) {
        if (const char* v = getValueForKey(key)) field = v;
    };
    number("mm", mm);
    number("tesmo", tesmo);
    number("more", more);
    number("gift", gift);
    number("audit", audit);
    text("headline", headline);
    text("bonus", bonus);
    text("activity", activity);
    number("wxshare", wxshare);
    // The field has 64 bits, so it bypasses the int helper.
    if (const char* v = getValueForKey("timestamp")) timestamp = std::atoll(v);
    text("timesegment", timesegment);
    text("giftSequence", giftSequence);
    text("adSequence", adSequence);
    number("freeBtn", freeBtn);
    number("lottery", lottery);
    number("wxpay", wxpay);
    number("wxred", wxred);
    number("ad", ad);
    return true;
}

// The pointer leads into the key map and is valid only until the next initParam clears it.
const char* MMChnl::getValueForKey(const char* key) const {
    if (!key) return nullptr;
    auto it = _keys.find(key);
    return it == _keys.end() ? nullptr : it->second.c_str();
}

bool MMChnlLocal::genMMChnl() {
    if (isInited()) return true;
    std::string packaged = FileUtils::getInstance()->getFileData("MMChnl.xml");
    if (!packaged.empty() && initParam(packaged)) {
        _inited.store(true, std::memory_order_release);
        // Read before the saved reply is parsed, since that would replace the packaged keys. With
        // 1, the saved reply is not used.
        const char* debug = getValueForKey("Debug");
        if (debug && std::atoi(debug) == 1) return true;
    }
    // With nothing saved, the empty default is turned away by initParam before it touches the
    // copy, so the packaged values stand.
    if (initParam(Preferences::getInstance()->getValue<std::string>(kSavedKey, ""))) {
        _inited.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

// Preferences has no lock, so this belongs on the main thread; initNet posts its call there.
void MMChnlLocal::saveMMChnlToFile(const std::string& text) {
    Preferences* prefs = Preferences::getInstance();
    prefs->setValue<std::string>(kSavedKey, text);
    prefs->flush();
}

void MMChnlNet::genUrl() {
    SysConfig* sys = SysConfig::getInstance();
    // One value after the other: the Java side is asked in the parameters' order.
    std::string params = "pid=" + sys->getPrjid();
    params += "&lsn=" + sys->getLsn();
    params += "&imsi=" + sys->getImsi();
    params += "&chlid=" + sys->getMmid();
    params += "&imei=" + sys->getImei();
    params += "&appid=" + sys->getAppid();
    params += "&mmappid=" + sys->getMmAppid();
    params += "&cyclepays=" + std::to_string(sys->getPayTimes());
    params += std::string("&wx=") + (sys->get_app_installed("com.tencent.mm") ? "1" : "0");
    params += "&adid=" + sys->getAdvertisingId();
    std::string server = "http://" + ServerSettings::channelServer() + "/MmChnl?";
    // The whole parameter string is encoded, so its "&" and "=" signs stay inside the one query
    // parameter "value".
    std::string query = "value=" + base64_encode(params);
    _url = server + query;
    // The parameters are the device's identity: the log tells only what was built.
    log2(kTag, "%s", ("channel request parameters: " + std::to_string(params.size()) + " bytes").c_str());
    log2(kTag, "%s",
         ("channel request: " + server + " (" + std::to_string(query.size()) + " bytes of query)").c_str());
}

bool MMChnlNet::genMMChnl() {
    if (_url.empty()) return false;
    http::options opts;
    opts.timeout = 120;
    opts.connect_timeout = 30;
    while (true) {
        http::response r = http::get(_url, opts);
        // Any other code leads to another try, with no limit on their number.
        if (r.code == 200) {
            // Entered before the copy is changed; if it is refused, the reply is dropped unparsed.
            Worker::Section section;
            if (!section) return false;
            if (initParam(r.body)) _inited.store(true, std::memory_order_release);
            // A 200 ends the loop even when initParam refuses the body, and isInited then tells
            // the caller which of the two happened.
            break;
        }
        // Tries start one interval apart; a try that took longer is followed at once.
        std::chrono::nanoseconds wait = Worker::remaining(
            std::chrono::nanoseconds(s_retryIntervalNanos.load()), std::chrono::nanoseconds(r.elapsed));
        if (!Worker::sleepFor(wait)) return false;
    }
    return isInited();
}

void MMChnlNet::setRetryInterval(std::chrono::nanoseconds interval) {
    s_retryIntervalNanos = interval.count();
}

} // namespace kelvo
