// EditText: a one-line text input over the engine's TTF text field that filters and limits
// what is typed (INPUTSTYLE), can mask its text with stars (one per character), shows its
// placeholder as text while empty, can wrap its text over several lines through a
// MultipleLabel, and calls back when the player presses enter.
//
//   auto* name = EditText::textFieldWithPlaceHolder("name", Size(300, 40), TextHAlignment::CENTER,
//                                                   "font.ttf", 20);
//   name->setLimitNum(12);
//   name->setEnterInputCallback(popup, static_cast<EditTextHandler>(&Popup::onEnter));
//
// The field registers no touch listener: the owning screen binds one to ccTouchBegan and
// ccTouchEnded (a touch ending inside opens the keyboard, outside closes it).
#pragma once

#include <string>

#include "foundation/MultipleLabel.h"
#include "platform/engine/ui/TextFieldTTF.h"

namespace engine {
class Touch;
class Event;
} // namespace engine

// A member of an engine object without arguments.
typedef void (engine::Ref::*EditTextHandler)();

enum INPUTSTYLE {
    INPUT_ALL = 0,
    INPUT_DIGITS = 1,      // 0-9
    INPUT_ALPHANUMERIC = 2 // 0x30..0x7A but 0x5B..0x60: digits, ":;<=>?@" and letters
};

class EditText : public engine::TextFieldTTF, public engine::TextFieldDelegate {
public:
    static EditText* create();
    static EditText* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    static EditText* textFieldWithPlaceHolder(const char* placeholder, engine::Size dimensions,
                                              engine::TextHAlignment alignment, const char* fontName,
                                              float fontSize);
    bool initWithString(const char* placeholder, const char* fontName, float fontSize, engine::Size dimensions,
                        engine::TextHAlignment alignment);
    const char* kind() const override { return "EditText"; }

    void onEnter() override;
    void onExit() override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* text, size_t length) override;
    virtual void setString(const char* text);
    void setString(const std::string& text) override { setString(text.c_str()); }
    virtual void setPlaceHolder(const char* text);
    void setPlaceHolder(const std::string& text) override { setPlaceHolder(text.c_str()); }

    // The field's own text (what was typed), not what it shows.
    const std::string& getText() const { return m_text; }
    void setColor(const engine::Color3B& color) override;
    int getLimitNum() const { return m_limit; }
    void setLimitNum(int limit) { m_limit = limit; }
    bool getIsPsw() const { return m_isPsw; }
    void setIsPsw(bool password) { m_isPsw = password; }
    bool getEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    engine::Size getDesignedSize() const { return m_designedSize; }
    void setDesignedSize(engine::Size size);
    int getTouchPriority() const { return -125; }
    void setTouchPriority(int) {}
    bool getWarp() const { return m_wrap; }
    void setWarp(bool wrap) { m_wrap = wrap; }
    INPUTSTYLE getInputStyle() const { return m_inputStyle; }
    void setInputStyle(INPUTSTYLE style) { m_inputStyle = style; }
    MultipleLabel* getMultipleLabel() const { return m_multipleLabel; }

    // The touch area in the field's space, relative to its anchor point.
    engine::Rect getRect() const;
    bool isInTextField(engine::Touch* touch) const;
    void openIME();
    void closeIME();
    void setFocus() { openIME(); }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event);
    void ccTouchEnded(engine::Touch* touch, engine::Event* event);
    void setEnterInputCallback(engine::Ref* target, EditTextHandler callback);
    void executeCallBack();
    void setCursorPosition(engine::Touch*) {}
    void addCursorSprite(const engine::Color3B&) {}
    void setCursorColor(const engine::Color3B&) {}

    // The font size of the field made most recently; the wrapped touch area uses it.
    static float m_fontSize;

protected:
    EditText() = default;

private:
    // What the engine field shows: the text (or stars), or the placeholder while empty.
    void show(const std::string& text);
    bool accepts(unsigned char byte) const;

    engine::Ref* m_target = nullptr;
    EditTextHandler m_callback = nullptr;
    int m_limit = 30;
    bool m_isPsw = false;
    std::string m_text;
    bool m_enabled = true;
    engine::Size m_designedSize;
    bool m_wrap = false;
    MultipleLabel* m_multipleLabel = nullptr;
    INPUTSTYLE m_inputStyle = INPUT_ALL;
};
