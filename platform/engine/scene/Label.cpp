/*
 * Keeps a text with its font and style settings and works out the size of its box from character
 * widths. Setters that affect the measure store their value and call updateContent(), which walks
 * the decoded code points, asks advanceOf() for widths and getLineHeight() for the height, and
 * sets the line count and content size. Outline and shadow setters store their values without
 * measuring. The font kind decides where widths and heights come from, with an estimate from the
 * font size where there is no glyph data.
 */
#include "platform/engine/scene/Label.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <algorithm>

namespace engine {

// --- Creation -------------------------------------------------------------------------

Label* Label::create() {
    return initOrNull(new Label(), [](Label* l) { return l->init(); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return initOrNull(new Label(), [&](Label* l) {
        if (!l->init()) return false;
        l->setSystemFontName(font);
        l->setSystemFontSize(fontSize);
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlignment, vAlignment);
        // The text goes in last, so the setters before it measure an empty text and the real one
        // is laid out once, with all its limits known.
        l->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initOrNull(new Label(), [&](Label* l) {
        if (!l->init()) return false;
        // The result is not checked: a missing font file does not fail the creation, because
        // setTTFConfig then falls back to a system font.
        l->setTTFConfig(TTFConfig(fontFilePath, fontSize));
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlignment, vAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return initOrNull(new Label(), [&](Label* l) {
        if (!l->init()) return false;
        l->setTTFConfig(config);
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setAlignment(hAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth, const Vec2& imageOffset) {
    return initOrNull(new Label(), [&](Label* l) {
        // Only an empty path fails here. A font file that cannot be read still gives a label,
        // measured at the fallback size.
        if (!l->init() || !l->setBMFontFilePath(bmfontPath, imageOffset)) return false;
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setAlignment(hAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startCharMap) {
    return initOrNull(new Label(), [&](Label* l) {
        // Fails when the picture gives no texture or a cell side is not positive.
        return l->init() && l->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    return initOrNull(new Label(), [&](Label* l) {
        return l->init() && l->setCharMap(texture, itemWidth, itemHeight, startCharMap);
    });
}

Label::~Label() {
    if (_charMapTexture) _charMapTexture->release();
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// --- Font -----------------------------------------------------------------------------

bool Label::setTTFConfig(const TTFConfig& config) {
    _ttfConfig = config;
    // A size of 0 leaves an outline enabled earlier as it was.
    if (config.outlineSize > 0) {
        _outlineEnabled = true;
        _outlineSize = config.outlineSize;
    }
    // Without the file the label becomes a system font label, with the path as its font name and
    // the same size. The measure is the same either way, since both kinds use the estimate in
    // advanceOf(); the return value tells the caller which case it was.
    bool readable = FileUtils::getInstance()->isFileExist(config.fontFilePath);
    if (readable) {
        _labelType = LabelType::TTF;
    } else {
        _labelType = LabelType::STRING_TEXTURE;
        _systemFont = config.fontFilePath;
        _systemFontSize = config.fontSize;
    }
    updateContent();
    return readable;
}

bool Label::setBMFontFilePath(const std::string& path, const Vec2& imageOffset) {
    (void)imageOffset; // where the glyphs sit in the picture: nothing is drawn
    if (path.empty()) return false;
    _labelType = LabelType::BMFONT;
    _bmFontPath = path;
    // Starts from an empty configuration, so nothing of an earlier font remains when the read
    // fails.
    _bmFont = BMFontConfiguration();
    _bmFontLoaded = _bmFont.read(path);
    updateContent();
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!setCharMap(texture, itemWidth, itemHeight, startCharMap)) return false;
    // The overload stored the texture's own path; the name the caller gave replaces it.
    _charMapFile = charMapFile;
    return true;
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    // Checked before anything is changed, so a refused call leaves the label with its former font.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return false;
    setRetained(_charMapTexture, texture);
    _charMapFile = texture->getPath();
    _labelType = LabelType::CHARMAP;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    updateContent();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    _systemFont = font;
    updateContent();
}

void Label::setSystemFontSize(float size) {
    _systemFontSize = size;
    updateContent();
}

float Label::getRenderingFontSize() const {
    switch (_labelType) {
    case LabelType::TTF:
        return _ttfConfig.fontSize;
    case LabelType::BMFONT:
        if (!_bmFontLoaded) return kFallbackBMFontSize;
        // A font that states no positive size is taken to be as large as its line height.
        return _bmFont.fontSize > 0 ? _bmFont.fontSize : _bmFont.lineHeight;
    case LabelType::CHARMAP:
        return static_cast<float>(_itemHeight);
    case LabelType::STRING_TEXTURE:
        return _systemFontSize;
    }
    return _systemFontSize;
}

// --- Measuring ------------------------------------------------------------------------

float Label::advanceOf(char32_t cp) const {
    // Control characters take no width. A newline does not get this far, as updateContent()
    // handles it first.
    if (cp < 0x20) return 0;
    switch (_labelType) {
    case LabelType::CHARMAP:
        return static_cast<float>(_itemWidth);
    case LabelType::BMFONT:
        if (_bmFontLoaded) {
            auto it = _bmFont.advances.find(cp);
            // A character the loaded font lacks takes no width; the estimate below is not used for
            // it.
            return it == _bmFont.advances.end() ? 0.0f : it->second;
        }
        break;
    case LabelType::TTF:
    case LabelType::STRING_TEXTURE:
        break;
    }
    // The estimate is half the font size for ASCII and the full size for everything else: at size
    // 20, "A" is 10 wide and "é" (0xE9) is 20.
    return getRenderingFontSize() * (cp < 0x80 ? 0.5f : 1.0f);
}

float Label::getLineHeight() const {
    // A height set by hand wins over the font's own; 0 means none was set.
    if (_lineHeight > 0) return _lineHeight;
    if (_labelType == LabelType::BMFONT && _bmFontLoaded) return _bmFont.lineHeight;
    return getRenderingFontSize();
}

// Wrapping breaks between any two characters, not at word ends. At system font size 20 with a
// maximum line width of 25, "abcde" has advances of 10: the third letter would reach 30, so the
// lines are "ab", "cd" and "e". That makes 3 lines, the widest 20, and a content size of 20 by 60.
void Label::updateContent() {
    // A fixed width takes precedence over the maximum line width; when both are 0 only newlines
    // break the text.
    float box = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    bool wrap = _wrapEnabled && box > 0;
    float widest = 0, line = 0;
    // An empty text has no lines, but a newline at the end opens one more: "a\n" counts 2.
    int lines = _codePoints.empty() ? 0 : 1;
    for (char32_t cp : _codePoints) {
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        float advance = advanceOf(cp);
        // A line holds at least one code point, however wide.
        if (wrap && line > 0 && line + advance > box) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    // The last line has no break after it, so it is compared here.
    widest = std::max(widest, line);
    _numLines = lines;
    // A fixed side replaces the measured one even when the text needs more room.
    float width = _dimensions.width > 0 ? _dimensions.width : widest;
    float height = _dimensions.height > 0 ? _dimensions.height : lines * getLineHeight();
    setContentSize(Size(width, height));
}

// --- Text and box ---------------------------------------------------------------------

void Label::setString(const std::string& text) {
    _text = text;
    // Decoded once and kept, so a change of font or box can measure again, by characters and not
    // by bytes.
    _codePoints = decodeUtf8(text);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0, which updateContent() reads as not fixed.
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = std::max(0.0f, width);
    updateContent();
}

void Label::enableWrap(bool enable) {
    _wrapEnabled = enable;
    updateContent();
}

void Label::setLineHeight(float height) {
    // 0 or less goes back to the font's own line height.
    _lineHeight = std::max(0.0f, height);
    updateContent();
}

// --- Style ----------------------------------------------------------------------------

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineEnabled = true;
    _outlineColor = color;
    // Without a positive size the outline is still switched on, at the size it already has.
    if (outlineSize > 0) _outlineSize = outlineSize;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlurRadius = blurRadius;
}

void Label::disableEffect(LabelEffect effect) {
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::ALL) {
        _outlineEnabled = false;
        _outlineSize = 0;
    }
    // The shadow's colour, offset and blur stay stored; only the flag is cleared.
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) _shadowEnabled = false;
}

// --- Dump -----------------------------------------------------------------------------

std::string Label::getDescription() const {
    return Node::getDescription() + " text=" + quotedForDump(_text);
}

// --- Clone ----------------------------------------------------------------------------

Node* Label::createCloneInstance() const {
    return Label::create();
}

void Label::copyProperties(const Node* other) {
    Node::copyProperties(other);
    // The cast relies on `other` being a Label. Fields are assigned directly and not through the
    // setters, so nothing is measured again and the line count is copied along with the text.
    auto* o = static_cast<const Label*>(other);
    _labelType = o->_labelType;
    _ttfConfig = o->_ttfConfig;
    _systemFont = o->_systemFont;
    _systemFontSize = o->_systemFontSize;
    _bmFontPath = o->_bmFontPath;
    _bmFontLoaded = o->_bmFontLoaded;
    _bmFont = o->_bmFont;
    // Each label holds its own reference to the texture, matching the release in the destructor.
    setRetained(_charMapTexture, o->_charMapTexture);
    _charMapFile = o->_charMapFile;
    _itemWidth = o->_itemWidth;
    _itemHeight = o->_itemHeight;
    _startChar = o->_startChar;
    _text = o->_text;
    _codePoints = o->_codePoints;
    _numLines = o->_numLines;
    _dimensions = o->_dimensions;
    _maxLineWidth = o->_maxLineWidth;
    _wrapEnabled = o->_wrapEnabled;
    _lineHeight = o->_lineHeight;
    _hAlignment = o->_hAlignment;
    _vAlignment = o->_vAlignment;
    _textColor = o->_textColor;
    _outlineEnabled = o->_outlineEnabled;
    _outlineColor = o->_outlineColor;
    _outlineSize = o->_outlineSize;
    _shadowEnabled = o->_shadowEnabled;
    _shadowColor = o->_shadowColor;
    _shadowOffset = o->_shadowOffset;
    _shadowBlurRadius = o->_shadowBlurRadius;
    _blendFunc = o->_blendFunc;
}

} // namespace engine
