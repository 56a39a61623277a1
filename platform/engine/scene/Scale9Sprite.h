// A nine-slice sprite: a picture (file, rectangle or sprite frame) cut by its cap insets
// into corners that keep their size and edges and a centre that stretch. Its preferred
// size is its content size; it starts as the picture's own size. Nothing is drawn.
//
// Cap insets are the centre rectangle in the picture (x = left inset, y = top inset); a
// zero rectangle means the middle third each way. A missing picture or unknown frame
// name answers null.
#pragma once

#include "platform/engine/base/BlendFunc.h"
#include "platform/engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    ~Scale9Sprite() override;

    // A zero `rect` takes the whole picture.
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    // Shows another frame, keeping the preferred size.
    virtual bool setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // The picture's own size.
    Size getOriginalSize() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return _contentSize; }

    virtual void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float v) { setInset(&Insets::left, v); }
    void setInsetTop(float v) { setInset(&Insets::top, v); }
    void setInsetRight(float v) { setInset(&Insets::right, v); }
    void setInsetBottom(float v) { setInset(&Insets::bottom, v); }
    float getInsetLeft() const { return effectiveInsets().left; }
    float getInsetTop() const { return effectiveInsets().top; }
    float getInsetRight() const { return effectiveInsets().right; }
    float getInsetBottom() const { return effectiveInsets().bottom; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const char* kind() const override { return "Scale9Sprite"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    struct Insets {
        float left, top, right, bottom;
    };
    Scale9Sprite() = default;
    Insets effectiveInsets() const;
    void setInsets(const Insets& insets);
    void setInset(float Insets::*side, float v);

    SpriteFrame* _spriteFrame = nullptr;
    std::string _fileName;
    Rect _capInsets;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
