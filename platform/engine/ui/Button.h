// The editor's push button (engine::ui::Button): three pictures (normal, pressed, disabled)
// and an optional title. It shows the pressed picture while a touch holds it down inside,
// the disabled picture while it is not bright (disabling dims it), the normal one
// otherwise; a missing pressed or disabled picture falls back to the normal one. Its
// natural size is the normal picture's.
//
//   auto* b = ui::Button::create("btn_n.png", "btn_p.png", "btn_d.png");
//   b->addClickEventListener([](Ref*) { ... });
#pragma once

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class Button : public Widget {
public:
    enum class Look { NORMAL, PRESSED, DISABLED };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& selected = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normal.file; }
    const std::string& getPressedFile() const { return _pressed.file; }
    const std::string& getDisabledFile() const { return _disabled.file; }

    Look getLook() const { return _look; }
    // The picture shown now.
    const std::string& getShownFile() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    // A press without a pressed picture zooms the picture (stored; nothing is drawn).
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text) { _titleText = text; }
    const std::string& getTitleText() const { return _titleText; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& name) { _titleFontName = name; }
    const std::string& getTitleFontName() const { return _titleFontName; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override;
    const char* kind() const override { return "Button"; }

protected:
    Button() = default;
    UI_CLONE_INSTANCE(Button)
    void copySpecialProperties(Widget* model) override;
    void onPressStateChangedToNormal() override { _look = Look::NORMAL; }
    void onPressStateChangedToPressed() override { _look = Look::PRESSED; }
    void onPressStateChangedToDisabled() override { _look = Look::DISABLED; }

    WidgetPicture _normal, _pressed, _disabled;
    Look _look = Look::NORMAL;
    bool _scale9 = false;
    Rect _capInsets;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    std::string _titleText;
    Color3B _titleColor = Color3B::WHITE;
    float _titleFontSize = 14;
    std::string _titleFontName;
};

} // namespace ui
} // namespace engine
