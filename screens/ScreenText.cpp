// The screens' texts.
#include "screens/ScreenText.h"

#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/LabelAtlas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"

#include <cstdio>

// Fills numbers into layout texts, formats times and reads or writes the text of a node whatever
// its widget class. The text is scanned once from left to right, and what is put in is not scanned
// again. For example "100%% %d/%d" with 7 gives "100% 7/%d". getText and setText try the same four
// classes in the same order, so a new text class has to be added to both.
std::string ScreenText::fillNumber(const std::string& format, long long value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            // Taken before the "%d" test and skipping both characters, so "%%d" comes out as "%d"
            // and does not use up the number.
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && !filled) {
                out += std::to_string(value);
                filled = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Numbers padded with zeros, as the phone's C library pads "%02d".
std::string ScreenText::clock(long long seconds, bool withHours) {
    // A countdown already past its end shows as zero. 3725 seconds give "01:02:05" with hours and
    // "62:05" without, as the minutes then run on past 59.
    if (seconds < 0) seconds = 0;
    // Room for the largest long long: its hours take 16 digits, so the longest text stays well
    // below 48.
    char text[48];
    if (withHours)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string ScreenText::getText(const engine::Node* node) {
    if (auto* t = dynamic_cast<const engine::ui::Text*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::ui::TextBMFont*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::ui::TextAtlas*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::Label*>(node)) return t->getString();
    return "";
}

// A null node matches none of the casts and gives false, like a node of another class.
bool ScreenText::setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) {
        t->setString(text);
    } else if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        b->setString(text);
    } else if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(node)) {
        a->setString(text);
    } else if (auto* l = dynamic_cast<engine::Label*>(node)) {
        l->setString(text);
    } else {
        return false;
    }
    return true;
}
