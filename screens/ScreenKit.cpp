// The screens' animation helpers.
#include "screens/ScreenKit.h"

#include "foundation/CParticleFactory.h"
#include "foundation/SkeletonAnimationEx.h"
#include "platform/engine/animation/Armature.h"
#include "platform/engine/animation/ArmatureDataManager.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/scene/Node.h"

// Makes animation nodes that are already playing, and looks nodes up by name. Each maker creates
// its object first and sets it up only when that worked, so a null goes straight back to the
// caller. The caller attaches the result to a parent. An armature's file goes through
// addArmatureFile before the first armature() call that names it.
engine::skeleton::SkeletonAnimation* ScreenKit::skeleton(const std::string& base, int track,
                                                      const std::string& animation, bool loop, float scale) {
    auto* node = SkeletonAnimationEx::getInstance()->create(base + ".json", base + ".atlas", scale);
    if (node) node->setAnimation(track, animation, loop);
    return node;
}

void ScreenKit::addArmatureFile(const std::string& exportJson) {
    engine::editor::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportJson);
}

engine::editor::Armature* ScreenKit::armature(const std::string& name, const std::string& movement) {
    engine::editor::Armature* armature = engine::editor::Armature::create(name);
    if (armature && armature->getAnimation()) armature->getAnimation()->play(movement);
    return armature;
}

engine::ParticleSystemQuad* ScreenKit::particle(const std::string& plist) {
    CParticleFactory* factory = CParticleFactory::create(plist.c_str());
    engine::ParticleSystemQuad* system = factory ? factory->createParticle() : nullptr;
    // Set before the system is handed out, so the caller can add it and forget it.
    if (system) system->setAutoRemoveOnFinish(true);
    return system;
}

// The root's own name is tested too, at every level of a path: "A/A" gives the first A itself, not
// an A below it. A path follows the first A alone; if that one holds no B, the answer is null even
// when another A does.
engine::Node* ScreenKit::findNode(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return root->getName() == name ? root : root->findChildRecursive(name);
    engine::Node* first = findNode(root, name.substr(0, slash));
    return first ? findNode(first, name.substr(slash + 1)) : nullptr;
}
