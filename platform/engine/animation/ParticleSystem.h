// Particle systems from the particle editor's property lists (engine::ParticleSystem,
// engine::ParticleSystemQuad). Nothing is drawn: the system keeps its emitter settings and
// counts its particles in time, so "is it done" behaves.
//
//   auto* p = ParticleSystemQuad::create("particle/star.plist");   // null when unreadable
//   p->setAutoRemoveOnFinish(true);
//   layer->addChild(p);
//
// Emission: maxParticles over one particle lifespan (emission rate = maxParticles /
// particleLifespan a second), for `duration` seconds (-1: forever); each particle lives
// particleLifespan seconds. A finished system (emission over, no particle left) removes
// itself from its parent when auto-remove is on. `resetSystem` starts it over.
//
// The picture: "textureFileName", looked for beside the property list (a name with another
// folder is taken from the list's folder), loaded without the missing-file notice; when it
// is missing, "textureImageData" (base64 of a gzip or zlib stream of the picture) is decoded
// and cached under that name.
#pragma once

#include "platform/engine/base/Value.h"
#include "platform/engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // The property list's path as given, its dictionary, and the folder of its full path.
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname = "");
    bool initWithTotalParticles(int numberOfParticles);
    ~ParticleSystem() override;

    void resetSystem();
    void stopSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_lives.size()) >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_lives.size()); }

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    int getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(int count);
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getElapsed() const { return _elapsed; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    Texture2D* getTexture() const { return _texture; }
    virtual void setTexture(Texture2D* texture);
    // The texture name the file gave, resolved against the file's folder.
    const std::string& getTextureName() const { return _textureName; }
    const std::string& getPlistFile() const { return _plistFile; }
    // Every setting of the file, as read.
    const ValueMap& getDictionary() const { return _dictionary; }

    // The texture name resolved as the engine does: `name` beside the property list.
    static std::string resolveTextureName(const std::string& name, const std::string& dirname);

    void update(float dt) override;
    std::string getDescription() const override;
    const char* kind() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;
    void loadTexture(const ValueMap& dictionary, const std::string& dirname);

    std::string _plistFile;
    ValueMap _dictionary;
    std::string _textureName;
    Texture2D* _texture = nullptr;
    int _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _life = 1;
    float _emissionRate = 0;
    float _elapsed = 0;
    float _emitCounter = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    std::vector<float> _lives; // the time left of each live particle
};

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
    const char* kind() const override { return "ParticleSystemQuad"; }

protected:
    ParticleSystemQuad() = default;
};

} // namespace engine
