#include "platform/engine/ui/TextBMFont.h"

#include "platform/engine/base/TextUtils.h"
#include "platform/engine/scene/Label.h"

namespace engine {
namespace ui {

TextBMFont* TextBMFont::create() {
    return initOrNull(new TextBMFont(), [](TextBMFont* t) { return t->init(); });
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return initOrNull(new TextBMFont(), [&](TextBMFont* t) {
        if (!t->init()) return false;
        t->setFntFile(fntFile);
        t->setString(text);
        return true;
    });
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    _measure = Label::create();
    _measure->retain();
    return true;
}

TextBMFont::~TextBMFont() {
    safeRelease(_measure);
}

void TextBMFont::remeasure() {
    if (!_measure) return;
    if (!_fntFile.empty()) _measure->setBMFontFilePath(_fntFile);
    _measure->setString(_text);
    _measured = _measure->getContentSize();
    updateSizeFromRenderer();
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    _fntFile = fntFile;
    remeasure();
}

void TextBMFont::setString(const std::string& text) {
    _text = text;
    remeasure();
}

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<TextBMFont*>(model);
    if (!t) return;
    _fntFile = t->_fntFile;
    _text = t->_text;
    remeasure();
}

std::string TextBMFont::getDescription() const {
    return Widget::getDescription() + " text=" + quotedForDump(_text);
}

} // namespace ui
} // namespace engine
