// ScreenText: texts of the screens' widgets. A layout's own text may hold a number's place
// ("第%d关"); it is filled by plain substitution, never handed to printf, so a layout with
// other or more specifiers shows them as they are instead of reading missing arguments.
//
//   title->setString(ScreenText::fillNumber(title->getString(), level));
//   ScreenText::setText(ScreenKit::findNode(root, "EnergyCount"), "12");
#pragma once

#include <string>

namespace engine {
class Node;
}

class ScreenText {
public:
    // `format` with its first "%d" replaced by `value` and each "%%" by "%"; anything else
    // is kept as written.
    static std::string fillNumber(const std::string& format, long long value);
    // "%02d:%02d" of whole minutes and seconds; hours first ("%02d:%02d:%02d") when asked.
    static std::string clock(long long seconds, bool withHours);

    // The text of a text, bitmap-text, atlas or label node; "" for any other node.
    static std::string getText(const engine::Node* node);
    // Sets it; other nodes are left alone. False when the node shows no text.
    static bool setText(engine::Node* node, const std::string& text);
};
