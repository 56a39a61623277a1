/*
 * Keeps the text, the character map and the cell size as plain fields and works the natural size
 * out of them on demand. The setters store first and call updateSizeFromRenderer last, so
 * getVirtualRendererSize already sees the new values.
 */
#include "platform/engine/ui/TextAtlas.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {

TextAtlas* TextAtlas::create() {
    return initOrNull(new TextAtlas(), [](TextAtlas* t) { return t->init(); });
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    return initOrNull(new TextAtlas(), [&](TextAtlas* t) {
        if (!t->init()) return false;
        t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
        return true;
    });
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    // The picture is loaded only when the file name differs from the current one, so a new text or
    // cell size on the same map costs no second load.
    if (charMapFile != _charMap.file) _charMap.load(charMapFile, TextureResType::LOCAL);
    _itemWidth = itemWidth < 0 ? 0 : itemWidth;
    _itemHeight = itemHeight < 0 ? 0 : itemHeight;
    _startChar = startCharMap;
    _text = text;
    updateSizeFromRenderer();
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    updateSizeFromRenderer();
}

Size TextAtlas::getVirtualRendererSize() const {
    // The length is in bytes, which equals characters for ASCII text: "120" in cells of 18 by 26
    // gives 54 by 26.
    return Size(float(_itemWidth) * float(_text.size()), float(_itemHeight));
}

void TextAtlas::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<TextAtlas*>(model);
    if (!t) return;
    _text = t->_text;
    _charMap = t->_charMap;
    _itemWidth = t->_itemWidth;
    _itemHeight = t->_itemHeight;
    _startChar = t->_startChar;
}

std::string TextAtlas::getDescription() const {
    return Widget::getDescription() + " charMap=" + quotedForDump(_charMap.file) + " text=" + quotedForDump(_text);
}

} // namespace ui
} // namespace engine
