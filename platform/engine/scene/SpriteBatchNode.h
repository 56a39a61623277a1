// A sprite batch: a node whose children (sprites of one texture) would be drawn in one
// go. Here it keeps its texture and its capacity, and is otherwise a plain container.
#pragma once

#include "platform/engine/base/BlendFunc.h"
#include "platform/engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 29;

    // Null when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& filename, int capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;

    virtual bool initWithFile(const std::string& filename, int capacity);
    virtual bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    // How many sprites it was made for; more children are still accepted.
    int getCapacity() const { return _capacity; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const char* kind() const override { return "SpriteBatchNode"; }
    std::string getDescription() const override;

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    SpriteBatchNode() = default;

    Texture2D* _texture = nullptr;
    std::string _fileName;
    int _capacity = DEFAULT_CAPACITY;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
