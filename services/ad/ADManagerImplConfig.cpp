// The ad configuration: reading the document, choosing the saved copy or the asset, and
// the download from the address the channel configuration names under "apiGet".
//
//   <root>
//     <adsources>
//       <adsource agent="netA" appid="..." appkey="...">
//         <placement type="video" code="v1" limitname="home_mfzs,rotary_mfzs"><extraparam k="v"/></placement>
//       </adsource>
//     </adsources>
//     <adpositions>
//       <adposition name="pause" type="plaque" rate="100" delaytime="0" agent="netA,netB" agentpecent="50,50"/>
//     </adpositions>
//     <VideoLimitNum>10</VideoLimitNum><Debug>0</Debug><clickLimitNum>3</clickLimitNum>
//   </root>
//
// A downloaded copy is kept (settings key "ConfigAD") only when it reads as a usable
// configuration, so a bad reply never replaces the last good one; it is adopted at once only
// when nothing was adopted yet, else at the next start. The copy names the networks' keys:
// the log gives its length, never its text. The request carries the device's identity, so
// it goes only to a host on the allow-list (ADServerSettings).
#include "services/ad/ADManagerImpl.h"

#include "core/Base64.h"
#include "core/FileUtils.h"
#include "core/Http.h"
#include "core/Log.h"
#include "core/MMChnl.h"
#include "core/MMChnlManager.h"
#include "core/Preferences.h"
#include "core/SysConfig.h"
#include "core/Thread.h"
#include "core/Worker.h"
#include "services/ad/ADServerSettings.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <sstream>

namespace kelvo {
namespace ad {

namespace {

using boost::property_tree::ptree;

constexpr const char* kTag = "ADLog";
constexpr const char* kSavedKey = "ConfigAD";
constexpr std::chrono::seconds kRetryInterval(120);

// Each attribute of the element's first "extraparam" child, as name and value.
template <typename Target>
void readExtraParams(const ptree& element, Target& target) {
    auto extra = element.get_child_optional("extraparam");
    if (!extra) return;
    auto attrs = extra->get_child_optional("<xmlattr>");
    if (!attrs) return;
    for (const auto& attr : *attrs) target.setValue(attr.first, attr.second.data());
}

bool parseText(const std::string& text, ptree& doc) {
    try {
        std::istringstream in(text);
        boost::property_tree::read_xml(in, doc);
        return true;
    } catch (const boost::property_tree::ptree_error&) {
        return false;
    }
}

} // namespace

bool ADManagerImpl::parseAdSourcesXml(void* node, ADSourceList& out) {
    const ptree& element = *static_cast<const ptree*>(node);
    for (const auto& child : element) {
        if (child.first != "adsource") continue;
        auto attrs = child.second.get_child_optional("<xmlattr>");
        if (!attrs) continue;
        auto source = std::make_shared<ADSource>(attrs->get<std::string>("agent", ""),
                                                 attrs->get<std::string>("appid", ""),
                                                 attrs->get<std::string>("appkey", ""));
        out.list.push_back(source);
        for (const auto& sub : child.second) {
            if (sub.first != "placement") continue;
            auto p = std::make_shared<ADSource::placement>();
            source->insertPlacement(p);
            p->type = sub.second.get<std::string>("<xmlattr>.type", "");
            p->code = sub.second.get<std::string>("<xmlattr>.code", "");
            p->limitname = sub.second.get<std::string>("<xmlattr>.limitname", "");
            readExtraParams(sub.second, *p);
        }
    }
    return true;
}

bool ADManagerImpl::parseAdPositions(void* node, ADPositionList& out) {
    const ptree& element = *static_cast<const ptree*>(node);
    for (const auto& child : element) {
        if (child.first != "adposition") continue;
        auto attrs = child.second.get_child_optional("<xmlattr>");
        if (!attrs) continue;
        auto pos = std::make_shared<ADPosition>();
        out.list.push_back(pos);
        pos->name = attrs->get<std::string>("name", "");
        pos->type = attrs->get<std::string>("type", "");
        pos->rate = attrs->get_optional<int>("rate").value_or(0);
        pos->delaytime = attrs->get_optional<int>("delaytime").value_or(0);
        pos->setAgent(attrs->get<std::string>("agent", ""));
        pos->setAgentPercent(attrs->get<std::string>("agentpecent", ""));
        readExtraParams(child.second, *pos);
    }
    return true;
}

bool ADManagerImpl::readDocument(const std::string& text, ADSourceList& outSources, ADPositionList& outPositions,
                                 int& limit, std::optional<int>& debugMet, std::optional<int>& clickLimitMet) {
    limit = 0;
    ptree doc;
    if (!parseText(text, doc)) return false;
    auto root = doc.get_child_optional("root");
    if (!root) return false;
    bool haveSources = false;
    bool havePositions = false;
    ADManagerImpl* self = getInstance();
    for (auto& child : *root) {
        const std::string& name = child.first;
        try {
            if (name == "adsources") {
                haveSources = self->parseAdSourcesXml(&child.second, outSources) || haveSources;
            } else if (name == "adpositions") {
                havePositions = self->parseAdPositions(&child.second, outPositions) || havePositions;
            } else if (name == "VideoLimitNum") {
                limit = child.second.get_value<int>();
            } else if (name == "Debug") {
                debugMet = child.second.get_value<int>();
            } else if (name == "clickLimitNum") {
                clickLimitMet = child.second.get_value<int>();
            }
        } catch (const boost::property_tree::ptree_error&) {
            break; // a global number that is not a decimal integer ends the reading here
        }
    }
    return haveSources && havePositions;
}

bool ADManagerImpl::parseAdConfigXml(const std::string& text, ADSourceList& outSources,
                                     ADPositionList& outPositions, int& limit) {
    std::optional<int> debugMet;
    std::optional<int> clickLimitMet;
    const bool usable = readDocument(text, outSources, outPositions, limit, debugMet, clickLimitMet);
    if (debugMet) debug.store(*debugMet);
    if (clickLimitMet) clickLimit.store(*clickLimitMet);
    return usable;
}

void ADManagerImpl::adopt(ADSourceList&& newSources, ADPositionList&& newPositions, int limit) {
    std::lock_guard<std::mutex> lock(_lock);
    sources = std::move(newSources);
    positions = std::move(newPositions);
    videoLimit.store(limit);
    configAdopted.store(true);
}

void ADManagerImpl::initConfig() {
    if (configAdopted.load()) {
        loadAdInitial();
    } else {
        bool adopted = false;
        const std::string saved = Preferences::getInstance()->getValue<std::string>(kSavedKey, "");
        ADSourceList readSources;
        ADPositionList readPositions;
        int limit = 0;
        if (!saved.empty() && parseAdConfigXml(saved, readSources, readPositions, limit)) {
            adopt(std::move(readSources), std::move(readPositions), limit);
            adopted = true;
            log2(kTag, "ADConfig Use Local Saved");
        } else {
            const std::string asset = FileUtils::getInstance()->getFileData("ConfigAD.xml");
            ADSourceList assetSources;
            ADPositionList assetPositions;
            if (!asset.empty() && parseAdConfigXml(asset, assetSources, assetPositions, limit)) {
                adopt(std::move(assetSources), std::move(assetPositions), limit);
                adopted = true;
                log2(kTag, "ADConfig Use Local Default");
            }
        }
        if (adopted) loadAdInitial();
    }
    // Every call adds a listener: two starts make two downloads per server configuration.
    MMChnlManager::getInstance()->addMMChnlChangedListener(
        [this](MMChnl* configuration) { onMMChnlChanged(configuration); });
}

void ADManagerImpl::onMMChnlChanged(MMChnl* configuration) {
    if (!dynamic_cast<MMChnlNet*>(configuration)) return;
    if (const char* url = configuration->getValueForKey("apiGet")) setApiGet(url);
}

void ADManagerImpl::setApiGet(const std::string& url) {
    if (url.empty()) return;
    {
        std::lock_guard<std::mutex> lock(_lock);
        apiGetUrl = url;
    }
    if (!ADServerSettings::isAllowedUrl(url)) {
        log2(kTag, "ADConfig apiGet refused: the host \"%s\" is not on the allow-list",
             ADServerSettings::hostOf(url).c_str());
        return;
    }

    // The identity, each value as it is, in the server's order ("child" is the channel id).
    SysConfig* sys = SysConfig::getInstance();
    std::string request = "appid=" + sys->getAppid();
    request += "&pid=" + sys->getPrjid();
    request += "&lsn=" + sys->getLsn();
    request += "&imei=" + sys->getImei();
    request += "&imsi=" + sys->getImsi();
    request += "&child=" + sys->getMmid();
    request += "&mmappid=" + sys->getMmAppid();
    const std::string agents = getSupportAgents();
    if (!agents.empty()) request += "&adagents=" + agents;
    ptree kelvoConfig;
    const std::string kelvoText = FileUtils::getInstance()->getFileData("ConfigKelvo.xml");
    if (!kelvoText.empty() && parseText(kelvoText, kelvoConfig)) {
        auto names = kelvoConfig.get_optional<std::string>("ConfigKelvo.SupportAdPositions");
        if (names && !names->empty()) request += "&adnames=" + *names;
    }
    const std::string body = base64_encode(request);
    log2(kTag, "ADConfig request: %zu bytes", body.size());

    Worker::start([this, url, body] {
        http::options opts;
        opts.timeout = 120;
        opts.connect_timeout = 30;
        http::response reply;
        while (true) {
            reply = http::post(url, body, opts);
            if (reply.code == 200) break;
            // Tries start one interval apart; a try that took longer is followed at once.
            const auto wait = Worker::remaining(kRetryInterval, std::chrono::nanoseconds(reply.elapsed));
            if (!Worker::sleepFor(wait)) return; // the process is exiting
        }
        Worker::Section section;
        if (!section) return;
        if (debug.load() == 1) return;
        std::string text = std::move(reply.body);
        Thread::runOnAppMainThread([this, text] { onApiGetReply(text); });
    });
}

void ADManagerImpl::onApiGetReply(const std::string& body) {
    ADSourceList readSources;
    ADPositionList readPositions;
    int limit = 0;
    const bool adoptNow = !configAdopted.load();
    bool usable;
    if (adoptNow) {
        usable = parseAdConfigXml(body, readSources, readPositions, limit);
    } else {
        // Only checked: the adopted copy serves this run, the saved one the next.
        std::optional<int> debugMet;
        std::optional<int> clickLimitMet;
        usable = readDocument(body, readSources, readPositions, limit, debugMet, clickLimitMet);
    }
    if (!usable) {
        log2(kTag, "ADConfig Net reply refused (%zu bytes): the saved copy is kept", body.size());
        return;
    }
    Preferences* prefs = Preferences::getInstance();
    prefs->setValue<std::string>(kSavedKey, body);
    prefs->flush();
    log2(kTag, "ADConfig Save Net %zu bytes", body.size());
    if (!adoptNow) return;
    adopt(std::move(readSources), std::move(readPositions), limit);
    log2(kTag, "ADConfig Use Net");
    loadAdInitial();
}

} // namespace ad
} // namespace kelvo
