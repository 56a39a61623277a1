// kelvo::ad::ADSource: one ad network account of the ad configuration (agent, application id
// and key) with the placements it delivers; kelvo::ad::ADSource::placement is one kind of ad
// the account can load (type, the network's code, the positions it may serve).
// kelvo::ad::ADSourceList is the configuration's list of accounts.
//
//   auto source = std::make_shared<kelvo::ad::ADSource>("netA", "app-1", "key-1");
//   source->insertPlacement(placement);
//   source->getValueMap();                 // {"agent", "appid", "appkey"}: sent to Java
//   sources.getSourceList("video");        // the accounts that deliver videos
//
// Sources are filled once, while their configuration is read, and only read afterwards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvo {
namespace ad {

using ValueMap = std::unordered_map<std::string, std::string>;

class ADSource {
public:
    class placement {
    public:
        std::string type;      // "plaque", "banner", "video", ...
        std::string code;      // the network's code of the placement
        std::string limitname; // the position names it may serve, joined by ","; "" for all
        std::map<std::string, std::string> params;

        std::string getValue(const std::string& key) const;
        void setValue(const std::string& key, const std::string& value);
        // The extra parameters plus "type" and "code"; an extra parameter of either name
        // keeps its own value.
        ValueMap getValueMap() const;
    };

    ADSource() = default;
    ADSource(const std::string& agent, const std::string& appid, const std::string& appkey);

    // {"agent", "appid", "appkey"}.
    ValueMap getValueMap() const;
    void insertPlacement(std::shared_ptr<placement> p);
    bool havePlacement(std::string type) const;
    // The first placement of that type, or null.
    std::shared_ptr<placement> getPlacement(std::string type) const;

    std::string agent;
    std::string appid;
    std::string appkey;
    std::vector<std::shared_ptr<placement>> placements; // configuration order
};

class ADSourceList {
public:
    // A new list of the sources that have a placement of that type, in list order.
    ADSourceList getSourceList(std::string type) const;

    std::vector<std::shared_ptr<ADSource>> list; // configuration order
};

} // namespace ad
} // namespace kelvo
