/*
 * Stacks child nodes inside a panel and keeps the panel's background and clipping settings.
 * Placement is computed from the panel's content size and each child's size, scale and anchor, and
 * happens when doLayout runs.
 */
#include "platform/engine/ui/Layout.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    return initOrNull(new Layout(), [](Layout* l) { return l->init(); });
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // A panel keeps the size it is given instead of adapting to content.
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    doLayout();
}

// Children are placed in list order, without gaps. Relative layouts match neither branch, so like
// absolute ones they leave positions alone.
void Layout::doLayout() {
    if (_layoutType == Type::VERTICAL) {
        float top = _contentSize.height;
        for (Node* child : _children) {
            const Size& s = child->getContentSize();
            const Vec2& a = child->getAnchorPoint();
            // In a panel 100 high, a child of 40 by 20 at scale 1 with a centred anchor brings top
            // to 80 and lands at (20, 90). The next child starts from 80.
            top -= s.height * child->getScaleY();
            child->setPosition(Vec2(a.x * s.width * child->getScaleX(), top + a.y * s.height * child->getScaleY()));
        }
    } else if (_layoutType == Type::HORIZONTAL) {
        float left = 0;
        for (Node* child : _children) {
            const Size& s = child->getContentSize();
            const Vec2& a = child->getAnchorPoint();
            // Top edges line up with the panel's top. With height 100, two centred children of 40
            // by 20 land at (20, 90) and (60, 90).
            child->setPosition(Vec2(left + a.x * s.width * child->getScaleX(),
                                    _contentSize.height - (1 - a.y) * s.height * child->getScaleY()));
            left += s.width * child->getScaleX();
        }
    }
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    _backgroundImage.load(file, type);
}

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    _layoutType = layout->_layoutType;
    _colorType = layout->_colorType;
    _backgroundColor = layout->_backgroundColor;
    _gradientStart = layout->_gradientStart;
    _gradientEnd = layout->_gradientEnd;
    _backgroundOpacity = layout->_backgroundOpacity;
    _backgroundImage = layout->_backgroundImage;
    _backgroundScale9 = layout->_backgroundScale9;
    _clippingEnabled = layout->_clippingEnabled;
    _clippingType = layout->_clippingType;
}

std::string Layout::getDescription() const {
    std::string out = Widget::getDescription();
    if (!_backgroundImage.empty()) out += " image=" + quotedForDump(_backgroundImage.file);
    if (_clippingEnabled) out += " clipping";
    return out;
}

} // namespace ui
} // namespace engine
