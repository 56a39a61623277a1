/*
 * Holds the picture, percentage and display settings of a progress bar. The factories that take a
 * file initialise the bar before loading its texture and setting its percentage. Cloning copies
 * the settings field by field, and the percentage and file name also go into the description.
 */
#include "platform/engine/ui/LoadingBar.h"

#include "platform/engine/base/TextUtils.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
    return initOrNull(new LoadingBar(), [](LoadingBar* b) { return b->init(); });
}

LoadingBar* LoadingBar::create(const std::string& file, float percentage) {
    return create(file, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& file, TextureResType type, float percentage) {
    return initOrNull(new LoadingBar(), [&](LoadingBar* b) {
        if (!b->init()) return false;
        b->loadTexture(file, type);
        b->setPercent(percentage);
        return true;
    });
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    _picture.load(file, type);
    updateSizeFromRenderer();
}

void LoadingBar::setPercent(float percent) {
    // NaN compares false with both bounds and would pass the clamp below, so it becomes 0 first;
    // 120 becomes 100 and -5 becomes 0.
    if (std::isnan(percent)) percent = 0;
    _percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

void LoadingBar::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    // Turning scale-9 off again does not undo this setting.
    if (enabled) ignoreContentAdaptWithSize(false);
}

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* b = dynamic_cast<LoadingBar*>(model);
    if (!b) return;
    _picture = b->_picture;
    _percent = b->_percent;
    _direction = b->_direction;
    _scale9 = b->_scale9;
    _capInsets = b->_capInsets;
}

std::string LoadingBar::getDescription() const {
    char buf[32];
    // With the percentage held in 0..100, the text fits the buffer with room to spare.
    std::snprintf(buf, sizeof buf, " percent=%g", _percent);
    std::string out = Widget::getDescription() + buf;
    if (!_picture.empty()) out += " file=" + quotedForDump(_picture.file);
    return out;
}

} // namespace ui
} // namespace engine
