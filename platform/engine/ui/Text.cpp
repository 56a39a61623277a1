/*
 * Keeps a text's style and works out its size by laying it out in a label shared by all texts.
 * Setters that affect the size store their value and call remeasure, which sets up the label,
 * reads its size into _measured and refreshes the widget's size. Outline and shadow setters only
 * store their values.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {
namespace {

bool isFontFile(const std::string& name) {
    // The match is case-sensitive and needs something before the extension: "a.ttf" is a font
    // file, "arial" and a bare ".ttf" are not.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
}

} // namespace

Text* Text::create() {
    return initOrNull(new Text(), [](Text* t) { return t->init(); });
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return initOrNull(new Text(), [&](Text* t) {
        if (!t->init()) return false;
        // The font goes straight into the fields so that setString measures once, with the final
        // style.
        t->_fontName = fontName;
        t->_fontSize = fontSize;
        t->setString(text);
        return true;
    });
}

bool Text::init() {
    return Widget::init();
}

// One label measures every text: a TTF one for font files, a system-font one for the others
// (each is set whole before it measures, so no text's style leaks into another's size).
static Label* measurer(bool fontFile) {
    static Label* ttf = nullptr;
    static Label* system = nullptr;
    // A reference to the chosen static pointer, so the label created below is stored for later
    // calls.
    Label*& label = fontFile ? ttf : system;
    if (!label) {
        label = Label::create();
        label->retain(); // lives for the process
    }
    return label;
}

void Text::remeasure() {
    // While this flag is set, setters only store values and _measured keeps its old size, so
    // remeasure has to be called once it is cleared.
    if (_deferMeasure) return;
    const bool fontFile = isFontFile(_fontName);
    Label* label = measurer(fontFile);
    if (fontFile) {
        label->setTTFConfig(TTFConfig(_fontName, _fontSize));
    } else {
        label->setSystemFontName(_fontName);
        label->setSystemFontSize(_fontSize);
    }
    // Set on every pass, even when zero, because the shared label still holds the previous text's
    // area.
    label->setDimensions(_areaSize.width, _areaSize.height);
    label->setString(_text);
    // Must be stored before the size refresh, since getVirtualRendererSize answers _measured.
    _measured = label->getContentSize();
    updateSizeFromRenderer();
}

void Text::setString(const std::string& text) {
    // An unchanged text is skipped only if it already has a size; one not measured yet, such as
    // after a deferred measure, still goes through.
    if (text == _text && _measured != Size::ZERO) return;
    _text = text;
    remeasure();
}

size_t Text::getStringLength() const {
    // Counts decoded characters, not bytes: "é" takes two bytes in UTF-8 but counts as one.
    return decodeUtf8(_text).size();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    remeasure();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    remeasure();
}

void Text::setTextAreaSize(const Size& size) {
    _areaSize = size;
    remeasure();
}

void Text::enableOutline(const Color4B& color, int size) {
    _outline = true;
    _outlineColor = color;
    _outlineSize = size;
}

void Text::enableShadow(const Color4B& color, const Size& offset, int) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

// Only the switches are cleared; colours, outline size and shadow offset keep their values.
void Text::disableEffect() {
    _outline = false;
    _shadow = false;
}

Size Text::getVirtualRendererSize() const {
    return _measured;
}

void Text::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<Text*>(model);
    if (!t) return;
    // Fields are assigned directly and measured once at the end, where the setters would measure
    // half-copied styles along the way.
    _fontName = t->_fontName;
    _fontSize = t->_fontSize;
    _textColor = t->_textColor;
    _areaSize = t->_areaSize;
    _hAlignment = t->_hAlignment;
    _vAlignment = t->_vAlignment;
    _outline = t->_outline;
    _shadow = t->_shadow;
    _outlineColor = t->_outlineColor;
    _shadowColor = t->_shadowColor;
    _outlineSize = t->_outlineSize;
    _shadowOffset = t->_shadowOffset;
    _text = t->_text;
    remeasure();
}

std::string Text::getDescription() const {
    return Widget::getDescription() + " text=" + quotedForDump(_text);
}

} // namespace ui
} // namespace engine
