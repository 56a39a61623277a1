// The editor's check box (engine::ui::CheckBox): a background and a cross picture, selected
// or not. A click (a touch released inside) flips the selection and calls the listener with
// SELECTED or UNSELECTED; setSelected changes it without calling back.
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

#include <functional>

namespace engine {
namespace ui {

// Of the five pictures, only the background decides the widget's natural size. The selection flag,
// the pictures and the listener are independent state: setting one from code leaves the others as
// they are.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // The second argument here is the cross, while in the longer form below it is the selected
    // background and the cross comes third. Adding arguments to a call therefore changes what the
    // second one means.
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // The pictures go in the order background, selected background, cross, disabled background,
    // disabled cross, and one resource type covers all five, so a box cannot mix loose files with
    // atlas frames in one call.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackgroundFile() const { return _background.file; }
    const std::string& getCrossFile() const { return _cross.file; }

    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // Holds one listener: a second call replaces the first.
    void addEventListener(const ccCheckBoxCallback& callback) { _checkBoxCallback = callback; }

    Size getVirtualRendererSize() const override { return _background.size; }
    std::string getDescription() const override;
    const char* kind() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    UI_CLONE_INSTANCE(CheckBox)
    void copySpecialProperties(Widget* model) override;
    void toggleOnClick();

    WidgetPicture _background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled;
    bool _selected = false;
    ccCheckBoxCallback _checkBoxCallback;

private:
    void onTouchEnded(Touch* touch, Event* event) override;
};

} // namespace ui
} // namespace engine
