// MultipleLabel: a multi-line label that breaks its text into lines by measured width (CJK
// full-width characters and punctuation in mind) and shows each line as a TTF label child.
//
//   auto* label = MultipleLabel::create("long text", 300, 4, 20, 0, 0);
//   parent->addChild(label);
//
// Lines break at CR, LF, CR LF and (while escaped newline is on) at the two characters "\n",
// and before a character that would pass the wrap width. The first line can be indented by
// one reference width (the width of "中国"), and so can each line after a hard break.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Node.h"

// One line of the broken text: its first byte, its length in bytes and its indent in points.
struct INDEX_STRU {
    int start = 0;
    int length = 0;
    int tab = 0;
};

class MultipleLabel : public engine::Node {
public:
    static MultipleLabel* create(const char* text, float width, float lineSpacing, float fontSize, int autoTab,
                                 int firstLineTab);
    // `fontName` is not copied: it must outlive the label.
    static MultipleLabel* labelWithString(const char* text, engine::Size size, engine::Vec2 anchor,
                                          const char* fontName, float fontSize, int autoTab, int firstLineTab);
    void InitLabel(const char* text, engine::Size size, engine::Vec2 anchor, const char* fontName, float fontSize);

    // Rebuilds every line label.
    void setString(const char* text);
    const std::string& getString() const { return _text; }
    // The line breaking alone: fills the lines, the content size and the anchor (0, 0).
    void setStringSize(const char* text);
    const std::vector<INDEX_STRU>& getLines() const { return _lines; }
    const std::vector<engine::Label*>& getLineLabels() const { return _lineLabels; }

    void setLabelMode(bool mode) { _labelMode = mode; }
    bool getLabelMode() const { return _labelMode; }

    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;

    virtual int getAutoTab() const { return _autoTab; }
    virtual void setAutoTab(int tab) { _autoTab = tab; }
    virtual int getFirstLineTab() const { return _firstLineTab; }
    virtual void setFirstLineTab(int tab) { _firstLineTab = tab; }
    virtual int getTransMeanCharN() const { return _transMeanCharN; }
    virtual void setTransMeanCharN(int on) { _transMeanCharN = on; }

private:
    // The integer width of `text` in this label's font and size.
    int measure(const std::string& text) const;
    engine::Label* makeLabel(const std::string& text) const;

    int _autoTab = 0;
    int _firstLineTab = 0;
    int _transMeanCharN = 1;
    const char* _fontName = nullptr;
    float _fontSize = 0;
    engine::Size _size;
    engine::Vec2 _anchor;
    engine::Color3B _color{255, 255, 255};
    std::vector<INDEX_STRU> _lines;
    std::vector<engine::Label*> _lineLabels;
    std::string _text;
    bool _labelMode = false;
};
