// ScreenKit: the few animation helpers every screen repeats: a skeleton playing one
// animation on a track, an armature playing one movement, a particle burst that removes
// itself, and registering armature files. Each answers null when its files are missing, so
// a screen leaves out what it cannot show.
//
//   if (auto* glow = ScreenKit::skeleton("armatureSpin/jl/jl", 20, "loop", true)) root->addChild(glow, 17);
//   ScreenKit::addArmatureFile("armature/UI_tili/UI_tili.ExportJson");
//   if (auto* spark = ScreenKit::armature("UI_tili", "tili")) root->addChild(spark, 33);
#pragma once

#include <string>

namespace engine {
class Node;
class ParticleSystemQuad;
namespace skeleton {
class SkeletonAnimation;
}
namespace editor {
class Armature;
}
} // namespace engine

class ScreenKit {
public:
    // `base` + ".json" and + ".atlas" through SkeletonAnimationEx at scale `scale`.
    static engine::skeleton::SkeletonAnimation* skeleton(const std::string& base, int track, const std::string& animation,
                                                      bool loop, float scale = 1);
    static void addArmatureFile(const std::string& exportJson);
    // An armature of a registered file playing `movement` with its own settings.
    static engine::editor::Armature* armature(const std::string& name, const std::string& movement);
    // A particle system of the game's particle factory that removes itself when done.
    static engine::ParticleSystemQuad* particle(const std::string& plist);

    // The first node named `name` under `root` (any depth) that is a T; "A/B" names B under
    // the first A. Null when there is none.
    template <class T>
    static T* find(engine::Node* root, const std::string& name) {
        return dynamic_cast<T*>(findNode(root, name));
    }
    static engine::Node* findNode(engine::Node* root, const std::string& name);
};
