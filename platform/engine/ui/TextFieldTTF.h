// A one-line TTF text input (engine::TextFieldTTF): a label that shows what was typed, or
// its placeholder while that is empty, and takes the keyboard while attached to it. A
// delegate may refuse attaching and detaching, and may take over each insert and delete:
//
//   onTextFieldAttachWithIME / DetachWithIME   true keeps the keyboard where it is
//   onTextFieldInsertText(text, len)           true: the field inserts nothing itself
//   onTextFieldDeleteBackward(text, len)       true: the field deletes nothing itself
//
// Typed text is inserted up to its first line feed; a line feed (enter) then goes to the
// delegate as "\n", and unless the delegate takes it the field detaches. Delete removes the
// last UTF-8 character. Secure entry shows one bullet per character.
#pragma once

#include "platform/engine/scene/Label.h"
#include "platform/engine/ui/IMEDispatcher.h"

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* /*sender*/) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* /*sender*/) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF* /*sender*/, const char* /*text*/, size_t /*nLen*/) {
        return false;
    }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* /*sender*/, const char* /*delText*/, size_t /*nLen*/) {
        return false;
    }
};

class TextFieldTTF : public Label, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextFieldTTF() override;

    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }

    // The typed text (the label shows the placeholder while it is empty).
    void setString(const std::string& text) override;
    const std::string& getString() const { return _inputText; }
    // The text the label shows now.
    const std::string& getDisplayedString() const { return Label::getString(); }
    int getCharCount() const { return _charCount; }
    virtual void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setColorSpaceHolder(const Color4B& color) { _colorSpaceHolder = color; }
    const Color4B& getColorSpaceHolder() const { return _colorSpaceHolder; }
    virtual void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return _secure; }

    bool attachWithIME() override;
    bool detachWithIME() override;

    std::string getDescription() const override;
    const char* kind() const override { return "TextFieldTTF"; }

protected:
    TextFieldTTF() = default;

    bool canAttachWithIME() override;
    void didAttachWithIME() override {}
    bool canDetachWithIME() override;
    void didDetachWithIME() override {}
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return _inputText; }
    void showText();

    TextFieldDelegate* _delegate = nullptr;
    std::string _inputText;
    std::string _placeHolder;
    int _charCount = 0;
    bool _secure = false;
    Color4B _colorSpaceHolder = Color4B(127, 127, 127, 255);
};

} // namespace engine
