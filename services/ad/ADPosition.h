// kelvo::ad::ADPosition: one named place of the game where an ad may show ("banner",
// "level_win", ...), as the ad configuration describes it: the ad type shown there, the show
// rate, the start delay, the agents (ad networks) allowed to serve it with their shares, and
// free extra parameters. kelvo::ad::ADPositionList is the configuration's list of them.
//
//   auto pos = std::make_shared<kelvo::ad::ADPosition>();
//   pos->setAgent("netA,netB");            // agents {"netA", "netB"}
//   pos->setAgentPercent("30,70");         // shares {30, 70}, parallel by index
//   pos->getValue("startLevel");           // an extra parameter, "" when absent
//
// A position is filled once, while its configuration is read, and only read afterwards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace ad {

class ADPosition {
public:
    std::string name;
    std::string type; // "plaque", "banner", "video", or any other text as given
    int rate = 0;      // percent; an open goes ahead when a draw 0..99 is below it
    int delaytime = 0; // seconds since the ad module started before the position may show
    std::vector<std::string> agents;
    std::vector<int> agentPercents; // parallel to agents; the lengths may differ
    std::map<std::string, std::string> params;

    // The extra parameter's value, "" when absent.
    std::string getValue(const std::string& key) const;
    void setValue(const std::string& key, const std::string& value);
    // The agents from a text split at "," (empty text: none; empty pieces are kept).
    void setAgent(const std::string& text);
    // The shares from a text split at ","; a piece without a leading number is 0.
    void setAgentPercent(const std::string& text);
};

class ADPositionList {
public:
    // The first position of that name, or null.
    std::shared_ptr<ADPosition> getAdPosition(std::string name) const;

    std::vector<std::shared_ptr<ADPosition>> list; // configuration order
};

} // namespace ad
} // namespace kelvo
