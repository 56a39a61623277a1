// The filtered text field (see the header).
#include "foundation/EditText.h"

#include "foundation/Zq_Tool.h"
#include "platform/engine/events/Touch.h"

// Keeps the typed text in m_text and lets the engine field show a form of it. Typed input arrives
// through the delegate calls, is filtered by accepts(), joined to m_text and handed to
// setString(), which cuts it to the limit and chooses between placeholder, stars, wrapped label
// and plain text. Deleting shortens m_text and goes through setString() too. The field becomes its
// own delegate in onEnter(). The touch handlers open and close the keyboard and never change the
// text.
float EditText::m_fontSize = 20;

EditText* EditText::create() {
    return textFieldWithPlaceHolder("", engine::Size::ZERO, engine::TextHAlignment::CENTER, "黑体", 20);
}

EditText* EditText::textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize) {
    return textFieldWithPlaceHolder(placeholder, engine::Size::ZERO, engine::TextHAlignment::CENTER, fontName,
                                    fontSize);
}

EditText* EditText::textFieldWithPlaceHolder(const char* placeholder, engine::Size dimensions,
                                             engine::TextHAlignment alignment, const char* fontName, float fontSize) {
    auto* field = new EditText();
    m_fontSize = fontSize;
    if (!field->initWithString("", fontName, fontSize, dimensions, alignment)) {
        delete field;
        return nullptr;
    }
    // The engine's pool now holds the one reference, so a caller has to add the field to a parent
    // or retain it to keep it.
    field->autorelease();
    if (placeholder) field->setPlaceHolder(placeholder);
    return field;
}

bool EditText::initWithString(const char* placeholder, const char* fontName, float fontSize, engine::Size dimensions,
                              engine::TextHAlignment alignment) {
    // Init puts these settings back to their defaults, so setLimitNum(), setIsPsw() and the like
    // have to be called after it.
    m_isPsw = false;
    m_limit = 30;
    m_fontSize = fontSize;
    m_designedSize = dimensions;
    m_wrap = false;
    m_enabled = true;
    if (!initWithPlaceHolder(placeholder ? placeholder : "", dimensions, alignment, fontName ? fontName : "",
                             fontSize))
        return false;
    // Created even while wrapping is off, so setWarp() can stay a plain flag. The child list owns
    // the label; m_multipleLabel is a bare pointer, and its users check it for null.
    m_multipleLabel = MultipleLabel::labelWithString("", engine::Size(dimensions.width, 0), engine::Vec2(0, 0),
                                                     fontName, fontSize, 0, 0);
    if (m_multipleLabel) {
        m_multipleLabel->setLabelMode(false);
        addChild(m_multipleLabel);
    }
    return true;
}

void EditText::onEnter() {
    TextFieldTTF::onEnter();
    setDelegate(this);
}

void EditText::onExit() {
    TextFieldTTF::onExit();
    closeIME();
}

void EditText::show(const std::string& text) {
    if (m_isPsw) {
        // One star a character, so a password of two CJK characters shows two.
        TextFieldTTF::setString(std::string(Zq_Tool::sharedTool()->getUtf8Length(text.c_str()), '*'));
    } else {
        TextFieldTTF::setString(text);
    }
}

void EditText::setString(const char* text) {
    // A copy is needed: onTextFieldDeleteBackward() passes m_text's own buffer, which is
    // overwritten below.
    std::string value = text ? text : "";
    Zq_Tool* tool = Zq_Tool::sharedTool();
    // The limit counts characters, not bytes: with a limit of 12, twelve CJK characters of three
    // bytes each (36 bytes) stay whole.
    if (tool->getUtf8Length(value.c_str()) > m_limit) value = tool->subUtfString(value.c_str(), 0, m_limit);
    m_text = value;
    if (m_text.empty()) {
        show(getPlaceHolder());
        if (m_wrap && m_multipleLabel) m_multipleLabel->setString("");
    } else if (m_isPsw) {
        // Tested before wrapping, so a password is never written readable into the wrapped label.
        show(m_text);
    } else if (m_wrap && m_multipleLabel) {
        m_multipleLabel->setString(m_text.c_str());
        // The label draws the text now; the engine field is emptied so it is not drawn twice.
        TextFieldTTF::setString("");
    } else {
        TextFieldTTF::setString(m_text);
    }
}

void EditText::setPlaceHolder(const char* text) {
    TextFieldTTF::setPlaceHolder(text ? text : "");
    if (m_text.empty()) show(getPlaceHolder());
}

void EditText::setColor(const engine::Color3B& color) {
    TextFieldTTF::setColor(color);
    if (m_multipleLabel) m_multipleLabel->setColor(color);
}

void EditText::setDesignedSize(engine::Size size) {
    m_designedSize = size;
    setDimensions(size.width, size.height);
}

engine::Rect EditText::getRect() const {
    const float w = m_designedSize.width, h = m_designedSize.height;
    const engine::Vec2 a = getAnchorPoint();
    // Wrapped text grows downwards, so the area does too. With anchor 0.5, font size 20 and a 300
    // x 100 field, y is 40 - 100 - 25 = -85 and the top edge 15; unwrapped it would run from -50
    // to 50.
    if (m_wrap) return engine::Rect(-w * a.x, 2 * m_fontSize - h - 0.5f * h * a.y, w, h);
    return engine::Rect(-w * a.x, -h * a.y, w, h);
}

bool EditText::isInTextField(engine::Touch* touch) const {
    return touch && getRect().containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

void EditText::openIME() {
    attachWithIME();
}

void EditText::closeIME() {
    detachWithIME();
}

bool EditText::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // Looks at the field and its direct parent; a hidden node further up does not stop the touch.
    if (!m_enabled || !isVisible() || (getParent() && !getParent()->isVisible())) return false;
    if (isInTextField(touch)) return true;
    closeIME();
    return false;
}

void EditText::ccTouchEnded(engine::Touch* touch, engine::Event*) {
    if (isInTextField(touch))
        openIME();
    else
        closeIME();
}

void EditText::setEnterInputCallback(engine::Ref* target, EditTextHandler callback) {
    // The target is not retained, so it has to outlive the field or be replaced by null first.
    m_target = target;
    m_callback = callback;
}

void EditText::executeCallBack() {
    if (m_target && m_callback) (m_target->*m_callback)();
}

bool EditText::onTextFieldAttachWithIME(engine::TextFieldTTF*) {
    return false;
}

bool EditText::onTextFieldDetachWithIME(engine::TextFieldTTF*) {
    return false;
}

// Works byte by byte. The bytes of a multi-byte UTF-8 character are all 0x80 or more, so the two
// narrow styles refuse them and INPUT_ALL lets them through.
bool EditText::accepts(unsigned char byte) const {
    switch (m_inputStyle) {
    case INPUT_DIGITS: return byte >= '0' && byte <= '9';
    case INPUT_ALPHANUMERIC: return byte >= 0x30 && byte <= 0x7A && !(byte >= 0x5B && byte <= 0x60);
    default: return true;
    }
}

bool EditText::onTextFieldInsertText(engine::TextFieldTTF*, const char* text, size_t length) {
    if (!text || length == 0) return true;
    if (text[0] == '\n') {
        // The callback runs while the keyboard is still open, and the field is used again
        // afterwards, so the callback must not delete it.
        executeCallBack();
        closeIME();
        return false;
    }
    if (text[0] == ' ') return true;
    size_t taken = 0;
    while (taken < length && text[taken] && accepts(static_cast<unsigned char>(text[taken]))) ++taken;
    // Input is taken up to the first refused byte: "12a3" typed into a digits field adds "12".
    setString((m_text + std::string(text, taken)).c_str());
    return true;
}

bool EditText::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, size_t) {
    // The last character of the own text goes, whatever the field shows (stars, or nothing
    // while wrapped), so a character is never cut in the middle.
    size_t end = m_text.size();
    while (end > 0 && (static_cast<unsigned char>(m_text[end - 1]) & 0xC0) == 0x80) --end;
    // For "a" followed by a three-byte character, end moves from 4 to 2, past the two continuation
    // bytes, and erase(1) leaves "a".
    m_text.erase(end > 0 ? end - 1 : 0);
    setString(m_text.c_str());
    return true;
}
