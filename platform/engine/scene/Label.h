// A text label: TTF, system font, bitmap font (".fnt") or character map. Nothing is drawn;
// the label keeps its text and style and measures itself by a fixed rule, so that layouts
// and line breaking come out the same on every machine:
//
//   advance of a code point:
//     TTF and system fonts   font size x 0.5 below U+0080, font size x 1.0 above;
//     bitmap font            the character's xadvance in the ".fnt" file (0 for one it lacks);
//                            without a readable file, the TTF rule at kFallbackBMFontSize;
//     character map          the item width;
//     control characters     0 ("\n" breaks the line);
//   line height: the one set, else the font size, the file's lineHeight, or the item height;
//   content size: the widest line by the number of lines; a dimension that is set wins.
// With a box width (dimensions or a maximum line width) and wrapping on, a line breaks
// before the code point that would overflow it.
//
// A TTF label whose font file is missing falls back to the system font of that name (its
// label type tells). A character map whose picture is missing answers null.
#pragma once

#include "platform/engine/formats/BMFontConfiguration.h"
#include "platform/engine/base/BlendFunc.h"
#include "platform/engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class LabelEffect { NORMAL, OUTLINE, SHADOW, ALL };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size = 12, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
public:
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    static constexpr float kDefaultSystemFontSize = 12;
    static constexpr float kFallbackBMFontSize = 24;

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    ~Label() override;

    bool init() override;

    // --- Font ---------------------------------------------------------------------------
    // True for a readable font file; otherwise the label uses the system font of that name.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    // Always takes the file; its metrics are read when it can be.
    virtual bool setBMFontFilePath(const std::string& path, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    bool hasBMFontMetrics() const { return _bmFontLoaded; }
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    virtual void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFont; }
    virtual void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    LabelType getLabelType() const { return _labelType; }
    // The size the text is measured at (TTF or system size; the bitmap font's own size; the item height).
    float getRenderingFontSize() const;
    Texture2D* getCharMapTexture() const { return _charMapTexture; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartCharMap() const { return _startChar; }

    // --- Text and box -----------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In code points.
    int getStringLength() const { return static_cast<int>(_codePoints.size()); }
    int getStringNumLines() const { return _numLines; }

    virtual void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getWidth() const { return _dimensions.width; }
    float getHeight() const { return _dimensions.height; }
    virtual void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    virtual void enableWrap(bool enable);
    bool isWrapEnabled() const { return _wrapEnabled; }
    // 0 restores the font's own.
    virtual void setLineHeight(float height);
    float getLineHeight() const;

    void setAlignment(TextHAlignment h) { _hAlignment = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        _hAlignment = h;
        _vAlignment = v;
    }
    void setHorizontalAlignment(TextHAlignment h) { _hAlignment = h; }
    void setVerticalAlignment(TextVAlignment v) { _vAlignment = v; }
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // --- Style (stored) -----------------------------------------------------------------
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // A size of -1 keeps the current one (the TTF configuration's when none was set).
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableEffect() { disableEffect(LabelEffect::ALL); }
    void disableEffect(LabelEffect effect);
    bool isOutlineEnabled() const { return _outlineEnabled; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineSize; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlurRadius; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const char* kind() const override { return "Label"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    Label() = default;
    float advanceOf(char32_t cp) const;
    void updateContent();

    LabelType _labelType = LabelType::STRING_TEXTURE;
    TTFConfig _ttfConfig;
    std::string _systemFont = "Helvetica";
    float _systemFontSize = kDefaultSystemFontSize;
    std::string _bmFontPath;
    bool _bmFontLoaded = false;
    BMFontConfiguration _bmFont;
    Texture2D* _charMapTexture = nullptr;
    std::string _charMapFile;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;

    std::string _text;
    std::u32string _codePoints;
    int _numLines = 0;
    Size _dimensions;
    float _maxLineWidth = 0;
    bool _wrapEnabled = true;
    float _lineHeight = 0;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;

    Color4B _textColor = Color4B::WHITE;
    bool _outlineEnabled = false;
    Color4B _outlineColor = Color4B::WHITE;
    int _outlineSize = 0;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _shadowBlurRadius = 0;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
