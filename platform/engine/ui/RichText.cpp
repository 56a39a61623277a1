/*
 * Measures a list of text, image, custom and line-break elements as wrapped lines, without placing
 * or drawing them here. The list holds one reference per entry, taken on adding and given up on
 * removal or destruction. Each change to the list runs formatText over all the elements, which
 * stores the total size and line count and then calls updateSizeFromRenderer.
 */
#include "platform/engine/ui/RichText.h"

#include "platform/engine/base/TextUtils.h"
#include "platform/engine/ui/WidgetPicture.h"

#include <algorithm>

namespace engine {
namespace ui {
namespace {

// The label rule of TTF and system fonts: half the size below U+0080, the size above.
float advanceOf(char32_t cp, float fontSize) {
    // Control characters add no width, yet they still go through place and so count towards the
    // line's height.
    if (cp < 0x20) return 0;
    return cp < 0x80 ? fontSize * 0.5f : fontSize;
}

} // namespace

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* e = new RichElementText();
    e->_tag = tag;
    e->_color = color;
    e->_opacity = opacity;
    e->_text = text;
    e->_fontName = fontName;
    e->_fontSize = fontSize;
    return created(e, true);
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath) {
    auto* e = new RichElementImage();
    e->_tag = tag;
    e->_color = color;
    e->_opacity = opacity;
    e->_filePath = filePath;
    // The picture is loaded here just for its size, which formatText later uses for wrapping.
    WidgetPicture picture;
    picture.load(filePath, TextureResType::LOCAL);
    e->_size = picture.size;
    return created(e, true);
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* node) {
    auto* e = new RichElementCustomNode();
    e->_tag = tag;
    e->_color = color;
    e->_opacity = opacity;
    // The element holds its own reference to the node until its destructor releases it.
    setRetained(e->_node, node);
    return created(e, true);
}

RichElementCustomNode::~RichElementCustomNode() {
    safeRelease(_node);
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
    auto* e = new RichElementNewLine();
    e->_tag = tag;
    e->_color = color;
    e->_opacity = opacity;
    return created(e, true);
}

RichText* RichText::create() {
    return initOrNull(new RichText(), [](RichText* r) { return r->init(); });
}

RichText::~RichText() {
    for (RichElement* e : _elements) e->release();
}

void RichText::pushBackElement(RichElement* element) {
    if (!element) return;
    element->retain();
    _elements.push_back(element);
    formatText();
}

void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    // An index out of range is clamped, so a negative one inserts at the front and a large one
    // appends.
    if (index < 0) index = 0;
    if (static_cast<size_t>(index) > _elements.size()) index = static_cast<int>(_elements.size());
    element->retain();
    _elements.insert(_elements.begin() + index, element);
    formatText();
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _elements.size()) return;
    // Kept aside because the list entry is erased before its reference is released.
    RichElement* e = _elements[index];
    _elements.erase(_elements.begin() + index);
    e->release();
    formatText();
}

void RichText::removeElement(RichElement* element) {
    // Takes out the first match only; an element added twice stays in the list once. Null or an
    // unknown element changes nothing.
    auto it = std::find(_elements.begin(), _elements.end(), element);
    if (it != _elements.end()) removeElement(static_cast<int>(it - _elements.begin()));
}

int RichText::formatText() {
    // Invariant: x is the width used on the current line, lineHeight its tallest element.
    const float wrap = _ignoreSize ? 0 : _customSize.width;
    float x = 0, lineHeight = 0, width = 0, height = 0;
    int lines = 1;
    auto newLine = [&] {
        width = std::max(width, x);
        // Spacing is added per break, so it falls between lines and not after the last: two lines
        // of 20 with spacing 5 give 20 + 5 + 20 = 45.
        height += lineHeight + _verticalSpace;
        x = 0;
        lineHeight = 0;
        ++lines;
    };
    auto place = [&](float w, float h) {
        // Breaks before an element that would overflow: at wrap 100, five characters of width 20
        // fit and the sixth starts a new line. The x > 0 test lets an element wider than the wrap
        // stand on a line of its own instead of leaving an empty line before it.
        if (wrap > 0 && x > 0 && x + w > wrap) newLine();
        x += w;
        lineHeight = std::max(lineHeight, h);
    };
    for (RichElement* e : _elements) {
        switch (e->getType()) {
        case RichElement::Type::TEXT: {
            auto* t = static_cast<RichElementText*>(e);
            for (char32_t cp : decodeUtf8(t->getText())) {
                if (cp == U'\n') {
                    // Gives an otherwise empty line the height of its font. A NEWLINE element has
                    // no font, so on an empty line it adds just the spacing.
                    lineHeight = std::max(lineHeight, t->getFontSize());
                    newLine();
                    continue;
                }
                place(advanceOf(cp, t->getFontSize()), t->getFontSize());
            }
            break;
        }
        case RichElement::Type::IMAGE: {
            const Size& s = static_cast<RichElementImage*>(e)->getSize();
            place(s.width, s.height);
            break;
        }
        case RichElement::Type::CUSTOM: {
            Node* n = static_cast<RichElementCustomNode*>(e)->getCustomNode();
            Size s = n ? n->getContentSize() : Size::ZERO;
            place(s.width, s.height);
            break;
        }
        case RichElement::Type::NEWLINE:
            newLine();
            break;
        }
    }
    // The last line has no break after it, so its width and height are added here. An empty list
    // gives size zero and one line.
    width = std::max(width, x);
    height += lineHeight;
    _formatted = Size(width, height);
    _lineCount = lines;
    updateSizeFromRenderer();
    return lines;
}

// Joins the text elements alone; images, custom nodes and NEWLINE elements leave no mark in the
// string.
std::string RichText::getString() const {
    std::string out;
    for (const RichElement* e : _elements)
        if (e->getType() == RichElement::Type::TEXT) out += static_cast<const RichElementText*>(e)->getText();
    return out;
}

void RichText::copySpecialProperties(Widget* model) {
    auto* r = dynamic_cast<RichText*>(model);
    if (!r) return;
    // The elements are shared with the model, not cloned, so each needs a further reference for
    // this list's destructor to release.
    for (RichElement* e : r->_elements) {
        e->retain();
        _elements.push_back(e);
    }
    _verticalSpace = r->_verticalSpace;
    formatText();
}

std::string RichText::getDescription() const {
    return Widget::getDescription() + " text=" + quotedForDump(getString());
}

} // namespace ui
} // namespace engine
