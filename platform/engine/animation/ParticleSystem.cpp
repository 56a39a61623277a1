/*
 * Simulates a particle emitter as a list of remaining lifetimes, without positions or drawing. A
 * property list, from a file or given directly, supplies the particle limit, duration, lifespan
 * and texture, and the emission rate is derived from them. Each update ages the living particles,
 * emits new ones while active, and may take the node out of its parent once it has stopped and
 * emptied. Stopping ends emission but lets living particles run out, whereas resetting clears them
 * and starts again.
 */
#include "platform/engine/animation/ParticleSystem.h"

#include "platform/engine/base/Base64.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/TextUtils.h"
#include "platform/engine/base/ZipUtils.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Image.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

float numberOf(const ValueMap& d, const char* key, float fallback) {
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asFloat();
}

} // namespace

ParticleSystem::~ParticleSystem() {
    safeRelease(_texture);
}

// Points a texture name at the list's own folder, dropping any other folder it carries: with
// "fx/", both "fire.png" and "old/fire.png" become "fx/fire.png". `dirname` must end in a slash,
// since nothing is inserted between the parts.
std::string ParticleSystem::resolveTextureName(const std::string& name, const std::string& dirname) {
    if (name.empty() || dirname.empty()) return name;
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return dirname + name;
    std::string folder = name.substr(0, slash + 1);
    return folder == dirname ? name : dirname + name.substr(slash + 1);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    _plistFile = plistFile;
    FileUtils* files = FileUtils::getInstance();
    std::string bytes;
    std::string fault;
    FileUtils::Status status = files->getContents(plistFile, bytes);
    ValueMap dictionary;
    if (status == FileUtils::Status::NotExists)
        fault = "missing file";
    else if (status != FileUtils::Status::OK)
        fault = "cannot read the file";
    else if ((dictionary = files->getValueMapFromData(bytes.data(), bytes.size())).empty())
        fault = "not a property-list dictionary";
    else if (numberOf(dictionary, "maxParticles", 0) < 1)
        fault = "no \"maxParticles\" of 1 or more";
    if (!fault.empty()) {
        log("ParticleSystem: cannot load \"%s\": %s", plistFile.c_str(), fault.c_str());
        return false;
    }
    std::string full = files->fullPathForFilename(plistFile);
    size_t slash = full.rfind('/');
    std::string dirname = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    // A relative list keeps relative texture names: the file service finds them the same way.
    size_t relSlash = plistFile.rfind('/');
    if (!files->isAbsolutePath(plistFile))
        dirname = relSlash == std::string::npos ? std::string() : plistFile.substr(0, relSlash + 1);
    return initWithDictionary(dictionary, dirname);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& dirname) {
    // A missing limit reads as 0 and fails the same test as a bad one. Fractions are cut off, so
    // 1.9 means 1.
    int total = static_cast<int>(numberOf(dictionary, "maxParticles", 0));
    if (total < 1) return false;
    _dictionary = dictionary;
    initWithTotalParticles(total);
    _duration = numberOf(dictionary, "duration", DURATION_INFINITY);
    _life = std::max(0.0f, numberOf(dictionary, "particleLifespan", 1));
    // This rate keeps the system about full: 200 particles living 2 seconds need 100 births a
    // second. A lifespan of 0 would divide by zero, so the limit itself serves as the rate.
    _emissionRate = _life > 0 ? static_cast<float>(total) / _life : static_cast<float>(total);
    loadTexture(dictionary, dirname);
    return true;
}

void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& dirname) {
    auto name = dictionary.find("textureFileName");
    _textureName = resolveTextureName(name == dictionary.end() ? std::string() : name->second.asString(), dirname);
    if (_textureName.empty()) return;
    FileUtils* files = FileUtils::getInstance();
    bool notify = files->isPopupNotify();
    // A texture file may be absent because the list can carry the picture itself, so the
    // missing-file popup is switched off for this one lookup and the former setting is put back
    // afterwards.
    files->setPopupNotify(false);
    Texture2D* texture = TextureCache::getInstance()->addImage(_textureName);
    files->setPopupNotify(notify);
    if (!texture) {
        auto data = dictionary.find("textureImageData");
        std::string packed, raw;
        // The embedded picture is unpacked in order: base64 text, then compressed bytes, then an
        // image file's bytes. It is cached under the resolved name, the one tried above.
        if (data != dictionary.end() && base64Decode(data->second.asString(), packed) &&
            ZipUtils::inflateMemory(packed, raw)) {
            auto* image = new Image();
            if (image->initWithImageData(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()))
                texture = TextureCache::getInstance()->addImage(image, _textureName);
            image->release();
        }
    }
    // May be null when neither source worked; initialisation still succeeds and the particles keep
    // time without a texture.
    setTexture(texture);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    _totalParticles = std::max(0, numberOfParticles);
    _lives.reserve(static_cast<size_t>(_totalParticles));
    _active = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    // New particles are appended, so shrinking drops the youngest ones.
    if (static_cast<int>(_lives.size()) > _totalParticles) _lives.resize(static_cast<size_t>(_totalParticles));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _lives.clear();
}

// Living particles are left in the list, and update goes on ageing them.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::update(float dt) {
    // Particles age first; the dead ones go.
    for (float& life : _lives) life -= dt;
    // Runs before emission, so places freed in this step can be filled at once and newborn
    // particles start with their full lifespan.
    _lives.erase(std::remove_if(_lives.begin(), _lives.end(), [](float l) { return l <= 0; }), _lives.end());
    if (_active && _emissionRate > 0) {
        _emitCounter += dt * _emissionRate;
        // Whole particles are born and the fraction is carried over: at 100 a second, a step of
        // 0.025 s adds 2.5, giving two births and leaving 0.5 for the next step.
        while (_emitCounter >= 1 && !isFull()) {
            _lives.push_back(_life);
            _emitCounter -= 1;
        }
        // Drops births that found no room; saved up, they would burst out as soon as places came
        // free.
        if (isFull()) _emitCounter = 0;
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _elapsed >= _duration) stopSystem();
    }
    // Requires an empty list, so the last particles live out their time before the node goes.
    if (!_active && _lives.empty() && _autoRemoveOnFinish && _parent) {
        unscheduleUpdate();
        // Must stay the last step: the parent's reference may be the final one, and no member may
        // be touched after that.
        removeFromParent();
    }
}

std::string ParticleSystem::getDescription() const {
    std::string out = Node::getDescription();
    if (!_plistFile.empty()) out += " file=" + quotedForDump(_plistFile);
    out += _active ? " active" : " stopped";
    out += " particles=" + std::to_string(_lives.size());
    return out;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return initOrNull(new ParticleSystemQuad(), [&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    return initOrNull(new ParticleSystemQuad(), [&](ParticleSystemQuad* p) { return p->initWithDictionary(dictionary); });
}

// Skips the property list altogether, so no texture is loaded and the duration, lifespan and rate
// keep the class's initial values.
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    return initOrNull(new ParticleSystemQuad(),
                      [&](ParticleSystemQuad* p) { return p->initWithTotalParticles(numberOfParticles); });
}

} // namespace engine
