/*
 * Wraps a TextFieldTTF that holds the text, the placeholder and the keyboard attachment, while the
 * widget adds touch handling, a length limit and a single listener. Setters forward to the
 * renderer, and those that can change its extent then update the widget's size. Typing travels the
 * other way: the renderer asks RendererDelegate, which edits the renderer's text itself and then
 * calls notify. The renderer exists only after init succeeds, and the forwarding methods rely on
 * that.
 */
#include "platform/engine/ui/TextField.h"

#include "platform/engine/base/TextUtils.h"

namespace engine {
namespace ui {
namespace {

// The first `count` UTF-8 characters of a text.
std::string firstChars(const std::string& text, int count) {
    // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a cut never splits a
    // character. For "éa" and a count of 1, i goes to 1, then to 2 past the second byte of "é",
    // and two bytes are returned. A count of 0 gives an empty text.
    size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

} // namespace

// Turns the renderer's delegate calls into the widget's events and its length limit.
class TextField::RendererDelegate : public TextFieldDelegate {
public:
    explicit RendererDelegate(TextField* owner) : _owner(owner) {}

    bool onTextFieldAttachWithIME(TextFieldTTF*) override {
        _owner->notify(EventType::ATTACH_WITH_IME);
        // False lets the attachment go ahead; the listener is told while permission is being asked
        // and has no say in it.
        return false;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        _owner->notify(EventType::DETACH_WITH_IME);
        return false;
    }
    bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, size_t len) override {
        // Enter is left to the renderer, which detaches from the keyboard when it gets false here;
        // no INSERT_TEXT is sent for it.
        if (len == 1 && text[0] == '\n') return false;
        std::string next = sender->getString() + std::string(text, len);
        // The limit applies to the old and new text together: with a maximum of 5, "abc" plus
        // "defg" becomes "abcde". INSERT_TEXT is sent even when nothing of the new text fits.
        if (_owner->_maxLengthEnabled) next = firstChars(next, _owner->_maxLength);
        sender->setString(next);
        _owner->notify(EventType::INSERT_TEXT);
        // True tells the renderer that the text is already in place; otherwise it would append the
        // insert a second time.
        return true;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char*, size_t len) override {
        const std::string& text = sender->getString();
        // The new text is set before the event, so a listener that reads getString sees the
        // result. The renderer passes the byte length of its last character, so len does not
        // exceed the text's size.
        sender->setString(text.substr(0, text.size() - len));
        _owner->notify(EventType::DELETE_BACKWARD);
        return true;
    }

private:
    TextField* _owner;
};

TextField* TextField::create() {
    return initOrNull(new TextField(), [](TextField* t) { return t->init(); });
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return initOrNull(new TextField(), [&](TextField* t) {
        if (!t->init()) return false;
        t->setFontName(fontName);
        t->setFontSize(fontSize);
        t->setPlaceHolder(placeholder);
        return true;
    });
}

bool TextField::init() {
    if (!Widget::init()) return false;
    _renderer = TextFieldTTF::textFieldWithPlaceHolder("", _fontName, _fontSize);
    if (!_renderer) return false;
    // The renderer is not a child, so this reference is what keeps it alive until the destructor
    // releases it.
    _renderer->retain();
    _delegate = std::make_unique<RendererDelegate>(this);
    _renderer->setDelegate(_delegate.get());
    setTouchEnabled(true);
    return true;
}

TextField::~TextField() {
    if (_renderer) {
        // The delegate is cleared before detaching, so the listener gets no DETACH_WITH_IME from a
        // widget being destroyed. It also leaves no dangling pointer in a renderer that someone
        // else still retains.
        _renderer->setDelegate(nullptr);
        _renderer->detachWithIME();
    }
    safeRelease(_renderer);
}

void TextField::notify(EventType type) {
    if (_textFieldCallback) _textFieldCallback(this, type);
}

void TextField::setPlaceHolder(const std::string& text) {
    _renderer->setPlaceHolder(text);
    updateSizeFromRenderer();
}

const std::string& TextField::getPlaceHolder() const {
    return _renderer->getPlaceHolder();
}

void TextField::setString(const std::string& text) {
    // The limit is applied here and on typing; changing the maximum does not trim text already
    // held.
    _renderer->setString(_maxLengthEnabled ? firstChars(text, _maxLength) : text);
    updateSizeFromRenderer();
}

const std::string& TextField::getString() const {
    return _renderer->getString();
}

int TextField::getStringLength() const {
    return _renderer->getCharCount();
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    _renderer->setSystemFontSize(size);
    updateSizeFromRenderer();
}

void TextField::setFontName(const std::string& name) {
    _fontName = name;
    _renderer->setSystemFontName(name);
    updateSizeFromRenderer();
}

void TextField::setPasswordEnabled(bool enabled) {
    _passwordEnabled = enabled;
    _renderer->setSecureTextEntry(enabled);
}

void TextField::setTextAreaSize(const Size& size) {
    _renderer->setDimensions(size.width, size.height);
    updateSizeFromRenderer();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    _renderer->setHorizontalAlignment(alignment);
}

void TextField::setTextColor(const Color4B& color) {
    _renderer->setTextColor(color);
}

void TextField::attachWithIME() {
    _renderer->attachWithIME();
}

void TextField::didNotSelectSelf() {
    _renderer->detachWithIME();
}

bool TextField::isAttachedWithIME() const {
    return _renderer->isAttachedWithIME();
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    bool pass = Widget::onTouchBegan(touch, event);
    // Read after the base call, so that it reflects this touch.
    if (_hitted)
        attachWithIME();
    else
        didNotSelectSelf();
    return pass;
}

Size TextField::getVirtualRendererSize() const {
    // There is no renderer until init has made one; the size is zero up to then.
    return _renderer ? _renderer->getContentSize() : Size::ZERO;
}

void TextField::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<TextField*>(model);
    if (!t) return;
    setFontName(t->_fontName);
    setFontSize(t->_fontSize);
    setPlaceHolder(t->getPlaceHolder());
    // The limit is copied before the text, because setString below cuts by this widget's own
    // limit.
    _maxLengthEnabled = t->_maxLengthEnabled;
    _maxLength = t->_maxLength;
    setPasswordEnabled(t->_passwordEnabled);
    _passwordStyleText = t->_passwordStyleText;
    setString(t->getString());
    // The clone shares the listener's function but passes itself as the sender.
    _textFieldCallback = t->_textFieldCallback;
}

std::string TextField::getDescription() const {
    std::string out = Widget::getDescription();
    // With the password style on, typed text is printed as the bullets on display.
    out += " text=" + quotedForDump(_passwordEnabled ? _renderer->getDisplayedString() : getString());
    if (getString().empty()) out += " placeholder=" + quotedForDump(getPlaceHolder());
    if (isAttachedWithIME()) out += " attached";
    return out;
}

} // namespace ui
} // namespace engine
