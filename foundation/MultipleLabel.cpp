// The multi-line label's line breaking and line labels (see the header).
#include "foundation/MultipleLabel.h"

#include <cstring>

namespace {

// Turns one string into a column of single-line labels. The factories store the tabs, font, size
// and anchor, then setString() drops the old children, has setStringSize() cut the text into byte
// ranges, and makes one label for each range. Widths come from throwaway labels in the same font,
// so the settings must be in place before the text is broken. A setting changed later shows only
// after the next setString().
const char* const kDefaultFont = "黑体";
const char* const kReference = "中国";
// Full-width marks measured on their own; any other non-ASCII character is half of "中国".
const char* const kFullWidthMarks[] = {"《", "》", "？", "“", "”", "：", "。", "，", "、"};

// Bytes of the UTF-8 character whose lead byte is `c`: 1 to 4; a stray continuation byte or
// an invalid lead counts as one, so the walk always advances.
int utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xF0 && c <= 0xF7) return 4;
    // F0 to F7 have already returned, so a value above EF here is F8 to FF, which leads no valid
    // character.
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

} // namespace

MultipleLabel* MultipleLabel::create(const char* text, float width, float lineSpacing, float fontSize, int autoTab,
                                     int firstLineTab) {
    // The size carries two unrelated values: the wrap width and the extra space between lines. The
    // anchor's x of 0 is also what allows autoTab to indent.
    return labelWithString(text, engine::Size(width, lineSpacing), engine::Vec2(0, 0.5f), kDefaultFont, fontSize,
                           autoTab, firstLineTab);
}

MultipleLabel* MultipleLabel::labelWithString(const char* text, engine::Size size, engine::Vec2 anchor,
                                              const char* fontName, float fontSize, int autoTab, int firstLineTab) {
    auto* label = new MultipleLabel();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    // Both tabs are set before InitLabel() because it breaks the text at once.
    label->_autoTab = autoTab;
    label->_firstLineTab = firstLineTab;
    label->InitLabel(text, size, anchor, fontName, fontSize);
    return label;
}

void MultipleLabel::InitLabel(const char* text, engine::Size size, engine::Vec2 anchor, const char* fontName,
                              float fontSize) {
    _fontName = fontName ? fontName : kDefaultFont;
    _fontSize = fontSize;
    _size = size;
    _anchor = anchor;
    _labelMode = true;
    setString(text);
}

engine::Label* MultipleLabel::makeLabel(const std::string& text) const {
    return engine::Label::createWithTTF(text, _fontName ? _fontName : kDefaultFont, _fontSize, engine::Size::ZERO,
                                        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
}

int MultipleLabel::measure(const std::string& text) const {
    engine::Label* label = makeLabel(text);
    return label ? static_cast<int>(label->getContentSize().width) : 0;
}

// Greedy breaking: L is the width used on the current line and T its indent. A wrap leaves p where
// it is, so the character that did not fit is measured again on the new line. With W = 100, R = 40
// and a first-line indent, three 20-wide characters fit exactly (40 + 60) and the fourth wraps.
void MultipleLabel::setStringSize(const char* text) {
    _lines.clear();
    const std::string s = text ? text : "";
    const int n = static_cast<int>(s.size());
    const float W = _size.width;
    const int R = measure(kReference);
    const int H = R / 2;
    const int F = _firstLineTab ? R : 0;
    const int A = (_autoTab && _anchor.x == 0) ? R : 0;

    int p = 0, start = 0, L = 0, T = A;
    bool firstLine = true;
    auto append = [&](int end, int tab) { _lines.push_back(INDEX_STRU{start, end - start, tab}); };
    while (p < n) {
        unsigned char c = static_cast<unsigned char>(s[p]);
        int breakLength = 0;
        if (c == '\r')
            breakLength = (p + 1 < n && s[p + 1] == '\n') ? 2 : 1;
        else if (c == '\n')
            breakLength = 1;
        else if (_transMeanCharN && c == '\\' && p + 1 < n && s[p + 1] == 'n')
            breakLength = 2;
        if (breakLength) {
            // The line ends before the break characters, so they are not shown. The next line
            // takes the hard-break indent A, whereas a wrapped line gets 0.
            append(p, firstLine ? F : T);
            p += breakLength;
            start = p;
            L = 0;
            firstLine = false;
            T = A;
            continue;
        }

        int w, k;
        if (c < 0x80) {
            // Takes what the character adds to the reference text: if "中国" is 40 wide and "中国i" is
            // 45, the width is 5. The clamp keeps a negative difference out of L.
            w = std::max(0, measure(std::string(kReference) + static_cast<char>(c)) - R);
            k = 1;
        } else {
            // Limits a character cut off at the end of the text to the bytes that remain.
            k = std::min(utf8Length(c), n - p);
            std::string ch = s.substr(p, k);
            w = H;
            for (const char* mark : kFullWidthMarks) {
                if (ch == mark) {
                    w = measure(mark);
                    break;
                }
            }
        }

        if (firstLine) {
            if (L + w + F > W) {
                append(p, F);
                start = p;
                L = 0;
                firstLine = false;
                T = 0;
                // If even the first character does not fit beside the indent, this leaves an empty
                // first line and goes on without indent.
                continue;
            }
        } else if (L + w + T > W && !(L == 0 && T == 0)) {
            append(p, T);
            start = p;
            L = 0;
            T = 0;
            continue;
        }
        L = static_cast<int>(L + w);
        p += k;
    }
    // Runs for every text, so an empty string gives one empty line and a trailing newline gives an
    // empty last line.
    append(n, firstLine ? F : T);

    setContentSize(engine::Size(W, _lines.size() * (_fontSize + _size.height)));
    setAnchorPoint(engine::Vec2(0, 0));
}

void MultipleLabel::setString(const char* text) {
    _text = text ? text : "";
    removeAllChildrenWithCleanup(true);
    _lines.clear();
    // These pointers are not retained here and their labels have just been removed, so they must
    // go too.
    _lineLabels.clear();
    setStringSize(_text.c_str());

    const float x0 = _size.width * _anchor.x;
    const float step = _fontSize + _size.height;
    // In label mode the first line is highest and the last sits at y = 0: three lines with a step
    // of 24 stand at 48, 24 and 0. Otherwise they run down from 0: 0, -24, -48.
    float y = _labelMode ? (static_cast<float>(_lines.size()) - 1) * step : 0;
    for (const INDEX_STRU& line : _lines) {
        engine::Label* label = makeLabel(_text.substr(line.start, line.length));
        if (!label) continue;
        label->setAnchorPoint(_anchor);
        label->setPosition(x0 + line.tab, _labelMode ? y : -y);
        label->setColor(_color);
        _lineLabels.push_back(label);
        addChild(label);
        y += _labelMode ? -step : step;
    }
}

void MultipleLabel::setColor(const engine::Color3B& color) {
    // Kept so that labels made by a later setString() get the same colour.
    _color = color;
    for (engine::Label* label : _lineLabels) label->setColor(color);
}

void MultipleLabel::setOpacity(uint8_t opacity) {
    for (engine::Label* label : _lineLabels) label->setOpacity(opacity);
}
