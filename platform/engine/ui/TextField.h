// The editor's text field (engine::ui::TextField): a widget over a TTF text field. A touch
// that begins on it attaches it to the keyboard; one that begins elsewhere while the field
// sees touches detaches it. The listener hears ATTACH_WITH_IME, DETACH_WITH_IME,
// INSERT_TEXT and DELETE_BACKWARD. With a maximum length on, typing past it is cut to the
// length (in UTF-8 characters).
#pragma once

#include "platform/engine/ui/TextFieldTTF.h"
#include "platform/engine/ui/Widget.h"

#include <functional>
#include <memory>

namespace engine {
namespace ui {

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    ~TextField() override;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const;
    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length) { _maxLength = length < 0 ? 0 : length; }
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    void setPasswordStyleText(const std::string& text) { _passwordStyleText = text; }
    const std::string& getPasswordStyleText() const { return _passwordStyleText; }
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextColor(const Color4B& color);

    void attachWithIME();
    void didNotSelectSelf();
    bool isAttachedWithIME() const;
    void addEventListener(const ccTextFieldCallback& callback) { _textFieldCallback = callback; }
    TextFieldTTF* getTextFieldRenderer() const { return _renderer; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override;
    const char* kind() const override { return "TextField"; }

protected:
    TextField() = default;
    UI_CLONE_INSTANCE(TextField)
    void copySpecialProperties(Widget* model) override;
    void notify(EventType type);

    class RendererDelegate;
    friend class RendererDelegate;
    TextFieldTTF* _renderer = nullptr; // not a child: it keeps the text and the keyboard
    std::unique_ptr<RendererDelegate> _delegate;
    std::string _fontName = "Thonburi";
    float _fontSize = 10;
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _passwordEnabled = false;
    std::string _passwordStyleText = "*";
    ccTextFieldCallback _textFieldCallback;
};

} // namespace ui
} // namespace engine
