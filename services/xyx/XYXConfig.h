// kelvo::XYXItem and kelvo::XYXConfig: one copy of the cross-promotion list, read from an
// XML file ("XYXConfig.xml": the packaged copy, the cached one, or the downloaded one).
//
//   <root>
//     <adlist><ad icon="a.png" image="http://host/a_big.png" linkUrl="http://host/a" open="x"/></adlist>
//     <extraparam><interval>30</interval></extraparam>
//   </root>
//
// An "ad" element with no attribute gives no entry; "extraparam" is optional. A copy goes
// from unloaded to loaded once and is never reloaded. Main thread.
//
//   kelvo::XYXConfig config;
//   if (config.loadFile("XYXConfig.xml")) for (auto& item : config.getItems()) ...
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {

// One entry: the button's picture, the plaque's picture (either a file name or an
// "http://" address), the link the entry leads to, and an "open" text kept for the list.
struct XYXItem {
    std::string icon;
    std::string image;
    std::string linkUrl;
    std::string open;
};

class XYXConfig {
public:
    // Reads the file through the SDK's file service; true when the copy is loaded (also
    // when it already was: nothing is read again).
    bool loadFile(const std::string& name);
    // The same from the file's contents.
    bool loadData(const std::string& content);

    bool isLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<XYXItem>>& getItems() const { return _items; }
    const std::map<std::string, std::string>& getExtraParams() const { return _extraParams; }
    // The extra parameter's value, or "".
    std::string getExtraParam(const std::string& key) const;

private:
    bool _loaded = false;
    std::vector<std::unique_ptr<XYXItem>> _items;
    std::map<std::string, std::string> _extraParams;
};

} // namespace kelvo
