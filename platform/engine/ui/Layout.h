// The editor's layout panel (engine::ui::Layout): a widget container with an optional
// background colour or picture, clipping of touches to its rectangle, and a layout type
// that stacks its children (vertical: top down; horizontal: left to right) or leaves them
// where they are (absolute). It is the root kind of a layout file.
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return _layoutType; }
    // Places the children by the layout type (nothing for absolute layouts).
    virtual void doLayout();
    void requestDoLayout() { doLayout(); }

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        _gradientStart = start;
        _gradientEnd = end;
    }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    const Color3B& getBackGroundStartColor() const { return _gradientStart; }
    const Color3B& getBackGroundEndColor() const { return _gradientEnd; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _backgroundImage.file; }
    Size getBackGroundImageTextureSize() const { return _backgroundImage.size; }
    void removeBackGroundImage() { _backgroundImage = WidgetPicture(); }
    void setBackGroundImageScale9Enabled(bool enabled) { _backgroundScale9 = enabled; }
    bool isBackGroundImageScale9Enabled() const { return _backgroundScale9; }

    // Clipping keeps touches of descendants inside the layout's rectangle.
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    std::string getDescription() const override;
    const char* kind() const override { return "Layout"; }

protected:
    Layout() = default;
    UI_CLONE_INSTANCE(Layout)
    void copySpecialProperties(Widget* model) override;

    Type _layoutType = Type::ABSOLUTE;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    Color3B _gradientStart = Color3B::WHITE, _gradientEnd = Color3B::WHITE;
    uint8_t _backgroundOpacity = 255;
    WidgetPicture _backgroundImage;
    bool _backgroundScale9 = false;
    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
};

} // namespace ui
} // namespace engine
