// A sprite: a node showing a rectangle of a texture, from a picture file, a texture or a
// sprite frame. Its content size is the rectangle's, or the frame's untrimmed size. A sprite
// from a picture that cannot be loaded, or from an unknown frame name, is null.
//
//   Sprite::create("ui/a.png");                    // the whole picture
//   Sprite::create("#elem_1.png");                 // a frame of the frame cache
//   Sprite::createWithSpriteFrameName("elem_1.png");
#pragma once

#include "platform/engine/base/BlendFunc.h"
#include "platform/engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite: no texture, no size.
    static Sprite* create();
    // A picture file, or "#name" for a frame of the frame cache.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Another texture keeps the texture rectangle; callers set the one they want.
    virtual void setTexture(Texture2D* texture);
    // The whole picture of a file; a missing picture leaves no texture and no size.
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // The trimmed frame's offset from the centre of its untrimmed size.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the frame cache; an unknown name changes nothing.
    virtual void setSpriteFrame(const std::string& name);
    // The frame shown: the one set, or a new one of the texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // What the sprite shows, for dumps: the frame's name, else the file, else the texture's key.
    std::string getResourceName() const;

    const char* kind() const override { return "Sprite"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    Sprite() = default;
    void applyRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void dropSpriteFrame();

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    std::string _fileName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offsetPosition;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
