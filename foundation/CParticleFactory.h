// Particle effects from the particle editor's property lists.
//
//   if (auto* factory = CParticleFactory::create("particle/star.plist"))
//       layer->addChild(factory->createParticle());
//
// A factory reads its file and finds its picture once: "textureFileName" taken from the
// list's own folder (a name that carries another folder is read from the list's folder
// too), else the inline "textureImageData" (base64 of a zlib or gzip picture) added to the
// texture cache under that name. CParticleFactoryManager keeps factories by name for effects
// shown often.
#pragma once

#include <map>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Value.h"

namespace engine {
class ParticleSystemQuad;
class Texture2D;
} // namespace engine

class CParticleFactory : public engine::Ref {
public:
    // Null when the file can't be read as a dictionary.
    static CParticleFactory* create(const char* plist);
    ~CParticleFactory() override;
    // A new particle system of the file, with the factory's picture when it has one.
    engine::ParticleSystemQuad* createParticle();
    engine::Texture2D* getTexture() const { return _texture; }
    const std::string& getFullPath() const { return _fullPath; }

    // The texture name as the factory resolves it against the list's folder.
    static std::string resolveTextureName(const std::string& name, const std::string& folder);

private:
    CParticleFactory() = default;
    bool load(const char* plist);

    std::string _fullPath;
    engine::ValueMap _dictionary;
    engine::Texture2D* _texture = nullptr;
};

class CParticleFactoryManager {
public:
    static CParticleFactoryManager* sharedFactoryManager();
    // Destroys the instance and releases every factory it holds.
    static void purge();
    // Holds a counted reference; a factory stored earlier under the name is released.
    void addParticleFactory(const char* name, CParticleFactory* factory);
    CParticleFactory* getParticleFactory(const char* name) const;

private:
    CParticleFactoryManager() = default;
    ~CParticleFactoryManager();
    std::map<std::string, CParticleFactory*> _factories;
};
