// The editor's text widget (engine::ui::Text): a string in a TTF or system font, measured
// by the engine's label rule (see scene/Label.h). Its natural size is the measured text, or
// the text area when one is set.
#pragma once

#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In code points.
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // A ".ttf" file, else a system font name.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _areaSize; }
    void setTextHorizontalAlignment(TextHAlignment a) { _hAlignment = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlignment = a; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();
    bool isOutlineEnabled() const { return _outline; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineSize; }
    bool isShadowEnabled() const { return _shadow; }

    // Changes between the two are measured once, at the end (for readers setting many).
    void beginChanges() { _deferMeasure = true; }
    void endChanges() {
        _deferMeasure = false;
        remeasure();
    }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override;
    const char* kind() const override { return "Text"; }

protected:
    Text() = default;
    UI_CLONE_INSTANCE(Text)
    void copySpecialProperties(Widget* model) override;
    void remeasure();

    std::string _text;
    std::string _fontName = "Thonburi";
    float _fontSize = 10;
    Color4B _textColor = Color4B::WHITE;
    Size _areaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    bool _outline = false, _shadow = false;
    Color4B _outlineColor = Color4B::BLACK, _shadowColor = Color4B::BLACK;
    int _outlineSize = 1;
    Size _shadowOffset;
    Size _measured;
    bool _deferMeasure = false;
};

} // namespace ui
} // namespace engine
