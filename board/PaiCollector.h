// PaiCollector: what a colour collector piece needs and has: its required colours (two-digit
// fruit numbers, in the order its blades show them) and the ones already collected.
#pragma once

#include <set>
#include <string>
#include <vector>

class PaiCollector {
public:
    // Colours given as numbers ("1" or "01") become two-digit fruit numbers; repeats and
    // empty entries are dropped.
    explicit PaiCollector(const std::vector<std::string>& colours);

    const std::vector<std::string>& getColors() const { return _colours; }
    bool isRequired(const std::string& colour) const;
    bool isCollected(const std::string& colour) const { return _collected.count(colour) != 0; }
    // Counts a colour when it is required and not yet collected; answers whether it counted.
    bool collect(const std::string& colour);
    bool isComplete() const { return !_colours.empty() && _collected.size() == _colours.size(); }
    // The picture suffix of the blades, by the number of required colours: 4 "_02.png",
    // 5 "_03.png", 6 (and any other count) "_01.png".
    std::string suffix() const;

private:
    std::vector<std::string> _colours;
    std::set<std::string> _collected;
};
