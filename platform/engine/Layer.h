// Layers: a full-screen container (`Layer`) and one filled with a colour (`LayerColor`).
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* kind() const override { return "Layer"; }

protected:
    // Protected, so outside code goes through create and cannot get a layer whose init has not
    // run.
    Layer() = default;
};

// All ways of creating one end in the initWithColor that takes a size, so a subclass overriding
// that one is reached from init and the shorter initWithColor too.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // Keeps the current height; changeHeight likewise keeps the width.
    void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    const char* kind() const override { return "LayerColor"; }
    std::string getDescription() const override;

protected:
    LayerColor() = default;
};

} // namespace engine
