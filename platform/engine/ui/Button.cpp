/*
 * Keeps a button's three pictures and picks which one counts as shown from the current look,
 * falling back to the normal picture. The normal picture alone sets the natural size, so loading
 * it also updates the widget's size. Press and enabled changes arrive through the widget's state
 * hooks, which only set the look; the picture is worked out from it on each ask.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {

Button* Button::create() {
    return initOrNull(new Button(), [](Button* b) { return b->init(); });
}

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type) {
    return initOrNull(new Button(), [&](Button* b) {
        // The base set-up comes before the textures, because loading the normal one already
        // updates the widget's size.
        if (!b->init()) return false;
        b->loadTextures(normal, selected, disabled, type);
        return true;
    });
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    _normal.load(file, type);
    // The size is refreshed for this picture only, since getVirtualRendererSize reads nothing from
    // the pressed or disabled one.
    updateSizeFromRenderer();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    _pressed.load(file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    _disabled.load(file, type);
}

const std::string& Button::getShownFile() const {
    // An empty picture fails its test and falls through, so a button with only a normal file
    // reports that file in all three looks.
    if (_look == Look::PRESSED && !_pressed.empty()) return _pressed.file;
    if (_look == Look::DISABLED && !_disabled.empty()) return _disabled.file;
    return _normal.file;
}

void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    // A nine-slice picture stretches to the size set.
    ignoreContentAdaptWithSize(!enabled && _ignoreSize);
}

Size Button::getVirtualRendererSize() const {
    return _normal.size;
}

void Button::copySpecialProperties(Widget* model) {
    // A model of another type gives null here and nothing is copied. The look isn't copied either;
    // it follows the copy's own state changes.
    auto* b = dynamic_cast<Button*>(model);
    if (!b) return;
    _normal = b->_normal;
    _pressed = b->_pressed;
    _disabled = b->_disabled;
    _scale9 = b->_scale9;
    _capInsets = b->_capInsets;
    _pressedActionEnabled = b->_pressedActionEnabled;
    _zoomScale = b->_zoomScale;
    _titleText = b->_titleText;
    _titleColor = b->_titleColor;
    _titleFontSize = b->_titleFontSize;
    _titleFontName = b->_titleFontName;
}

std::string Button::getDescription() const {
    std::string out = Widget::getDescription();
    // The dump names the picture shown now, so the same button can print a different file while
    // pressed.
    if (!getShownFile().empty()) out += " file=" + quotedForDump(getShownFile());
    if (!_titleText.empty()) out += " text=" + quotedForDump(_titleText);
    return out;
}

} // namespace ui
} // namespace engine
