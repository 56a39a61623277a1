#include "platform/engine/ui/Text.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {
namespace {

bool isFontFile(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
}

} // namespace

Text* Text::create() {
    return initOrNull(new Text(), [](Text* t) { return t->init(); });
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return initOrNull(new Text(), [&](Text* t) {
        if (!t->init()) return false;
        t->_fontName = fontName;
        t->_fontSize = fontSize;
        t->setString(text);
        return true;
    });
}

bool Text::init() {
    if (!Widget::init()) return false;
    _measure = Label::create();
    _measure->retain();
    return true;
}

Text::~Text() {
    safeRelease(_measure);
}

void Text::remeasure() {
    if (!_measure) return;
    if (isFontFile(_fontName))
        _measure->setTTFConfig(TTFConfig(_fontName, _fontSize));
    else {
        _measure->setSystemFontName(_fontName);
        _measure->setSystemFontSize(_fontSize);
    }
    _measure->setDimensions(_areaSize.width, _areaSize.height);
    _measure->setString(_text);
    _measured = _measure->getContentSize();
    updateSizeFromRenderer();
}

void Text::setString(const std::string& text) {
    if (text == _text && _measured != Size::ZERO) return;
    _text = text;
    remeasure();
}

size_t Text::getStringLength() const {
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
