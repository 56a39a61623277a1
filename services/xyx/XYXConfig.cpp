// Reading a copy of the cross-promotion list.
#include "services/xyx/XYXConfig.h"

#include "core/FileUtils.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <sstream>

namespace kelvo {

namespace pt = boost::property_tree;

// Turns an XML list into entries and extra parameters, with loadFile only fetching the text for
// loadData. Parsing fills local containers, and the members and the loaded flag change together at
// the end, so a failed attempt can be repeated with other content. Once loaded, both methods
// return true without looking at their argument, which keeps pointers to the entries valid for as
// long as the copy lives.
bool XYXConfig::loadFile(const std::string& name) {
    if (_loaded) return true;
    FileUtils* files = FileUtils::getInstance();
    return loadData(files->getFileData(files->fullPathForFilename(name)));
}

bool XYXConfig::loadData(const std::string& content) {
    if (_loaded) return true;
    if (content.empty()) return false;
    pt::ptree doc;
    try {
        std::istringstream in(content);
        pt::read_xml(in, doc);
    } catch (const pt::ptree_error&) {
        return false;
    }
    auto root = doc.get_child_optional("root");
    auto adlist = root ? root->get_child_optional("adlist") : boost::none;
    // The element must exist but may be empty: such a list loads with no entries, and
    // MenuItemAD::create then answers null.
    if (!adlist) return false;

    // Read whole before anything is kept: a copy is either loaded or untouched.
    std::vector<std::unique_ptr<XYXItem>> items;
    for (const auto& child : *adlist) {
        if (child.first != "ad") continue;
        // The parser puts an element's attributes under a child with this special name.
        auto attributes = child.second.get_child_optional("<xmlattr>");
        if (!attributes) continue;
        auto item = std::make_unique<XYXItem>();
        const std::pair<const char*, std::string XYXItem::*> fields[] = {
            {"icon", &XYXItem::icon}, {"image", &XYXItem::image}, {"linkUrl", &XYXItem::linkUrl}, {"open", &XYXItem::open}};
        for (const auto& field : fields) {
            // A missing attribute reads as "", so the field stays empty; an entry with just a link
            // is still kept.
            std::string value = attributes->get<std::string>(field.first, "");
            if (!value.empty()) (*item).*field.second = value;
        }
        items.push_back(std::move(item));
    }
    std::map<std::string, std::string> extra;
    if (auto params = root->get_child_optional("extraparam")) {
        for (const auto& child : *params) {
            // The parser lists attributes and comments beside real elements, and they must not
            // become parameters.
            if (child.first == "<xmlattr>" || child.first == "<xmlcomment>") continue;
            // A repeated name keeps its last value: 30 followed by 60 gives 60.
            extra[child.first] = child.second.data();
        }
    }
    _items = std::move(items);
    _extraParams = std::move(extra);
    _loaded = true;
    return true;
}

std::string XYXConfig::getExtraParam(const std::string& key) const {
    auto it = _extraParams.find(key);
    return it == _extraParams.end() ? std::string() : it->second;
}

} // namespace kelvo
