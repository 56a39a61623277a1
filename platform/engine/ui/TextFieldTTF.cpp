/*
 * Keeps the typed text in _inputText and treats the label's own string as a view of it, rebuilt by
 * showText whenever the text, the placeholder or secure entry changes. Input arrives through
 * insertText and deleteBackward, which offer each edit to the delegate and make it themselves only
 * if the delegate declines. Attaching and detaching go through the IMEDelegate base, and the
 * dispatcher is told about the keyboard only once the base has agreed.
 */
#include "platform/engine/ui/TextFieldTTF.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace {

const char* const kBullet = "\xE2\x97\x8F"; // U+25CF

// Bytes of the last UTF-8 character of a non-empty text (a stray continuation byte counts alone).
size_t lastCharLength(const std::string& text) {
    // Walks back over continuation bytes to the lead byte, at most four bytes, the longest UTF-8
    // sequence. For "aé" the last byte is a continuation and the one before it is a lead, so the
    // result is 2.
    size_t i = text.size();
    size_t n = 0;
    while (i > 0 && n < 4) {
        --i;
        ++n;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) break;
    }
    return n;
}

} // namespace

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    return initOrNull(new TextFieldTTF(), [&](TextFieldTTF* t) {
        return t->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    });
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return initOrNull(new TextFieldTTF(),
                      [&](TextFieldTTF* t) { return t->initWithPlaceHolder(placeholder, fontName, fontSize); });
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName, float fontSize) {
    if (!Label::init()) return false;
    // The match is case-sensitive and needs a name before the extension: "a.ttf" is a font file,
    // while "A.TTF" and ".ttf" are taken as system font names.
    const bool fontFile = fontName.size() > 4 && fontName.compare(fontName.size() - 4, 4, ".ttf") == 0;
    if (fontFile) {
        setTTFConfig(TTFConfig(fontName, fontSize));
    } else {
        setSystemFontName(fontName);
        setSystemFontSize(fontSize);
    }
    setDimensions(dimensions.width, dimensions.height);
    setAlignment(alignment, TextVAlignment::CENTER);
    _placeHolder = placeholder;
    showText();
    return true;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return initWithPlaceHolder(placeholder, Size::ZERO, TextHAlignment::LEFT, fontName, fontSize);
}

TextFieldTTF::~TextFieldTTF() {
    // Goes straight to the dispatcher, so the delegate is neither asked nor told.
    if (isAttachedWithIME()) IMEDispatcher::sharedDispatcher()->setKeyboardShown(false);
}

void TextFieldTTF::showText() {
    if (_inputText.empty()) {
        // Calls the label's setString by its qualified name: this class's override would store the
        // placeholder as typed text and call showText again without end.
        Label::setString(_placeHolder);
        return;
    }
    if (_secure) {
        std::string bullets;
        // One bullet per code point, not per byte: "aé" is three bytes but shows two bullets.
        for (int i = 0; i < _charCount; ++i) bullets += kBullet;
        Label::setString(bullets);
    } else {
        Label::setString(_inputText);
    }
}

void TextFieldTTF::setString(const std::string& text) {
    _inputText = text;
    // The count must be current before showText, which uses it for the bullets.
    _charCount = static_cast<int>(decodeUtf8(text).size());
    showText();
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    showText();
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
    _secure = secure;
    showText();
}

bool TextFieldTTF::attachWithIME() {
    bool attached = IMEDelegate::attachWithIME();
    if (attached) IMEDispatcher::sharedDispatcher()->noteKeyboardOpened();
    return attached;
}

bool TextFieldTTF::detachWithIME() {
    // Read before the base call, which may end the attachment. A field that was not attached must
    // not report the keyboard as hidden, since another field may be using it; TextField detaches
    // on touches that miss it, attached or not.
    bool wasAttached = isAttachedWithIME();
    bool detached = IMEDelegate::detachWithIME();
    if (detached && wasAttached) IMEDispatcher::sharedDispatcher()->setKeyboardShown(false);
    return detached;
}

bool TextFieldTTF::canAttachWithIME() {
    // The delegate's true means refuse, hence the negation; without a delegate attaching is
    // allowed.
    return !_delegate || !_delegate->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME() {
    return !_delegate || !_delegate->onTextFieldDetachWithIME(this);
}

void TextFieldTTF::insertText(const char* text, size_t len) {
    std::string insert(text, len);
    // For "ab\ncd", "ab" is inserted, the line feed is handled as enter, and "cd" is dropped. A
    // lone "\n" leaves nothing to insert and goes straight to the enter step.
    size_t lf = insert.find('\n');
    if (lf != std::string::npos) insert.resize(lf);
    // The field may be released by a delegate (a closed popup): it lives through the call.
    retain();
    if (!insert.empty()) {
        if (!_delegate || !_delegate->onTextFieldInsertText(this, insert.c_str(), insert.size()))
            setString(_inputText + insert);
    }
    // The delegate is read again here because the first call may have cleared it, as TextField's
    // destructor does.
    if (lf != std::string::npos) {
        // Enter: the delegate first; by default the field lets the keyboard go.
        if (!_delegate || !_delegate->onTextFieldInsertText(this, "\n", 1)) detachWithIME();
    }
    release();
}

void TextFieldTTF::deleteBackward() {
    // With nothing typed the delegate is not asked, so no delete event arises.
    if (_inputText.empty()) return;
    size_t n = lastCharLength(_inputText);
    retain();
    // Points into _inputText, so the delegate can use it only until it changes the field's text.
    const char* last = _inputText.c_str() + _inputText.size() - n;
    if (!_delegate || !_delegate->onTextFieldDeleteBackward(this, last, n))
        setString(_inputText.substr(0, _inputText.size() - n));
    release();
}

std::string TextFieldTTF::getDescription() const {
    std::string out = Label::getDescription();
    if (_inputText.empty() && !_placeHolder.empty()) out += " placeholder";
    if (isAttachedWithIME()) out += " attached";
    return out;
}

} // namespace engine
