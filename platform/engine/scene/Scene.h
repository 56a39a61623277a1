// The root of a tree the director runs. A scene fills the visible area.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kind() const override { return "Scene"; }

protected:
    Node* createCloneInstance() const override;
    void copyProperties(const Node* other) override;
    Scene() = default;
};

} // namespace engine
