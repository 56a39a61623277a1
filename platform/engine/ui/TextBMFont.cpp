/*
 * Measures its text through a private label and keeps the result, so asking for the natural size
 * costs nothing. Both setters and the copy end in remeasure, the one place that writes _measured.
 */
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
    return Widget::init();
}

void TextBMFont::remeasure() {
    // A label of its own per text: a bitmap font's metrics come from its file, read once.
    if (_fntFile.empty()) {
        _measured = Size::ZERO;
    } else {
        // The label is kept for as long as the font path stays the same; a new text only changes
        // its string.
        if (!_measure || _measure->getBMFontFilePath() != _fntFile) {
            Label* label = Label::createWithBMFont(_fntFile, "");
            // When no label can be made, the last measured size and the old label stay, and the
            // widget's size is not updated.
            if (!label) return;
            setRetained(_measure, label);
        }
        _measure->setString(_text);
        _measured = _measure->getContentSize();
    }
    updateSizeFromRenderer();
}

TextBMFont::~TextBMFont() {
    safeRelease(_measure);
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
    // Measures with a label of this widget's own; the model's label is not shared.
    remeasure();
}

std::string TextBMFont::getDescription() const {
    return Widget::getDescription() + " text=" + quotedForDump(_text);
}

} // namespace ui
} // namespace engine
