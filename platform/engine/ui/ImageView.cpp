/*
 * Shows one picture and derives the widget's size and texture rectangle from it. Loading refreshes
 * both, while nine-slice mode stops the size from following the picture.
 */
#include "platform/engine/ui/ImageView.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    return initOrNull(new ImageView(), [](ImageView* v) { return v->init(); });
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return initOrNull(new ImageView(), [&](ImageView* v) {
        if (!v->init()) return false;
        v->loadTexture(file, type);
        return true;
    });
}

bool ImageView::loadTexture(const std::string& file, TextureResType type) {
    bool ok = _picture.load(file, type);
    // The rectangle goes back to the whole picture on each load, so a custom one must be set after
    // loading.
    _textureRect = Rect(Vec2::ZERO, _picture.size);
    updateSizeFromRenderer();
    return ok;
}

void ImageView::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    // Turning nine-slice off again does not restore the adaptation.
    if (enabled) ignoreContentAdaptWithSize(false);
}

void ImageView::copySpecialProperties(Widget* model) {
    auto* v = dynamic_cast<ImageView*>(model);
    if (!v) return;
    // Copies the loaded picture as it is, with no second load.
    _picture = v->_picture;
    _scale9 = v->_scale9;
    _capInsets = v->_capInsets;
    _textureRect = v->_textureRect;
}

std::string ImageView::getDescription() const {
    std::string out = Widget::getDescription();
    if (!_picture.empty()) out += " file=" + quotedForDump(_picture.file);
    return out;
}

} // namespace ui
} // namespace engine
