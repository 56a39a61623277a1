/*
 * Holds a check box's five pictures and its selected state, and flips that state at the end of a
 * touch. The touch first goes through the widget's own handling, then the state changes, then the
 * check box callback hears of it. Copying carries the state and the callback along with the
 * pictures.
 */
#include "platform/engine/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() {
    return initOrNull(new CheckBox(), [](CheckBox* c) { return c->init(); });
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    // The short form fills the pictures it lacks with empty names: the selected background and
    // both disabled ones.
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    return initOrNull(new CheckBox(), [&](CheckBox* c) {
        // The base set-up must succeed before the pictures load, because loadTextures ends by
        // updating the widget's size.
        if (!c->init()) return false;
        c->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
        return true;
    });
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    _background.load(background, type);
    _backgroundSelected.load(backgroundSelected, type);
    _cross.load(cross, type);
    _backgroundDisabled.load(backgroundDisabled, type);
    _crossDisabled.load(crossDisabled, type);
    // Done once, after all five pictures are in place.
    updateSizeFromRenderer();
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // A click flips the selection after the widget's own ENDED and click callbacks.
    bool click = _highlight;
    // A callback run by the base handler may remove this check box from its parent. The extra
    // reference keeps it alive for the toggle below; the release may be the last one, so nothing
    // may touch the object after it.
    retain();
    Widget::onTouchEnded(touch, event);
    if (click) toggleOnClick();
    release();
}

void CheckBox::toggleOnClick() {
    // Flipped before the callback, so a listener that reads the state sees the new value: a box
    // that was off reports SELECTED.
    _selected = !_selected;
    if (_checkBoxCallback) _checkBoxCallback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::copySpecialProperties(Widget* model) {
    auto* c = dynamic_cast<CheckBox*>(model);
    if (!c) return;
    _background = c->_background;
    _backgroundSelected = c->_backgroundSelected;
    _cross = c->_cross;
    _backgroundDisabled = c->_backgroundDisabled;
    _crossDisabled = c->_crossDisabled;
    // Assigned directly, so copying a selected box fires no callback.
    _selected = c->_selected;
    // Both boxes then call the same function, and each passes itself as the sender.
    _checkBoxCallback = c->_checkBoxCallback;
}

std::string CheckBox::getDescription() const {
    return Widget::getDescription() + (_selected ? " selected" : " unselected");
}

} // namespace ui
} // namespace engine
