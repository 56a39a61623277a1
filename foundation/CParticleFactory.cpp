// Particle factories and their cache by name (see the header).
#include "foundation/CParticleFactory.h"

#include "foundation/Base64DecodeEx.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Image.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <zlib.h>

#include <vector>

namespace {

// Keeps the trailing slash so a file name can be appended directly: "particle/star.plist" gives
// "particle/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A missing key and an empty value come out alike, and load() treats both as absent.
std::string textOf(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// Inflates a zlib or gzip stream; empty on any fault.
std::vector<unsigned char> inflateAny(const std::vector<unsigned char>& in) {
    std::vector<unsigned char> out;
    if (in.empty()) return out;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return out;  // 32: zlib or gzip header
    zs.next_in = const_cast<unsigned char*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    unsigned char buffer[16384];
    int status;
    // All the input is supplied up front, so a truncated stream ends in Z_BUF_ERROR, which counts
    // as a fault and stops the loop instead of spinning.
    do {
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            out.clear();
            break;
        }
        // avail_out is the unused part of the buffer: with 384 bytes left, 16000 are appended.
        out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
        // A picture is small: a stream that inflates past 16 MiB is not one.
        if (out.size() > (16u << 20)) {
            out.clear();
            break;
        }
    } while (status != Z_STREAM_END);
    // Both breaks land here too, so zlib's state is freed after a fault as well.
    inflateEnd(&zs);
    return out;
}

} // namespace

std::string CParticleFactory::resolveTextureName(const std::string& name, const std::string& folder) {
    if (name.empty()) return name;
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return folder + name;
    // The whole folder part must match. With folder "particle/", "particle/star.png" stays as it
    // is, while "particle/sub/star.png" and "other/star.png" both become "particle/star.png".
    if (name.compare(0, slash + 1, folder) == 0) return name;
    return folder + name.substr(slash + 1);
}

CParticleFactory* CParticleFactory::create(const char* plist) {
    auto* factory = new CParticleFactory();
    if (!plist || !factory->load(plist)) {
        // Deleted directly because the object has not been handed to the autorelease pool yet; the
        // destructor copes with a null texture.
        delete factory;
        return nullptr;
    }
    factory->autorelease();
    return factory;
}

bool CParticleFactory::load(const char* plist) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    _fullPath = files->fullPathForFilename(plist);
    if (_fullPath.empty()) return false;
    _dictionary = files->getValueMapFromFile(_fullPath);
    if (_dictionary.empty()) return false;

    const std::string name = resolveTextureName(textOf(_dictionary, "textureFileName"), folderOf(_fullPath));
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (!name.empty()) {
        // The popup setting belongs to the shared FileUtils, so it is put back after the lookup.
        // It is off meanwhile because a picture that is not on disk is an ordinary case here, with
        // the inline data as the fallback.
        bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        _texture = cache->addImage(name);
        files->setPopupNotify(notify);
    }
    if (!_texture) {
        const std::string data = textOf(_dictionary, "textureImageData");
        if (!data.empty()) {
            // Editors wrap the text in lines: the lenient decoder skips what is not base64.
            std::vector<unsigned char> text(data.begin(), data.end());
            unsigned char* decoded = nullptr;
            int length = base64DecodeEx(text.data(), static_cast<unsigned int>(text.size()), &decoded);
            // A null result gives an empty range whatever the length says. The bytes are copied so
            // that the decoder's array can be freed at once.
            std::vector<unsigned char> packed(decoded, decoded + (decoded ? length : 0));
            delete[] decoded;
            std::vector<unsigned char> picture = inflateAny(packed);
            auto* image = new engine::Image();
            if (!picture.empty() && image->initWithImageData(picture.data(), picture.size()))
                _texture = cache->addImage(image, name);
            image->release();
        }
    }
    // The factory's own reference, released in the destructor; it keeps the texture alive even if
    // the cache lets go of it.
    if (_texture) _texture->retain();
    // Having no picture is not a failure: createParticle() then leaves the new system's texture
    // alone.
    return true;
}

CParticleFactory::~CParticleFactory() {
    if (_texture) _texture->release();
}

engine::ParticleSystemQuad* CParticleFactory::createParticle() {
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(_dictionary);
    // Set after creation, so the factory's picture replaces whatever texture the dictionary gave
    // the system.
    if (particle && _texture) particle->setTexture(_texture);
    return particle;
}

namespace {
CParticleFactoryManager* g_manager = nullptr;
}

CParticleFactoryManager* CParticleFactoryManager::sharedFactoryManager() {
    if (!g_manager) g_manager = new CParticleFactoryManager();
    return g_manager;
}

void CParticleFactoryManager::purge() {
    // Pointers to the manager dangle from here on; the next sharedFactoryManager() call builds a
    // new, empty one.
    delete g_manager;
    g_manager = nullptr;
}

CParticleFactoryManager::~CParticleFactoryManager() {
    for (auto& entry : _factories) entry.second->release();
}

void CParticleFactoryManager::addParticleFactory(const char* name, CParticleFactory* factory) {
    if (!name || !factory) return;
    // Retaining comes before the old entry's release, so adding the same factory again under its
    // name takes its count from 1 to 2 and back to 1 instead of destroying it.
    factory->retain();
    auto it = _factories.find(name);
    if (it != _factories.end()) {
        it->second->release();
        it->second = factory;
    } else {
        _factories.emplace(name, factory);
    }
}

CParticleFactory* CParticleFactoryManager::getParticleFactory(const char* name) const {
    if (!name) return nullptr;
    auto it = _factories.find(name);
    // The pointer is borrowed: no reference is added, so a caller that keeps it past a replacement
    // or purge() must retain it.
    return it == _factories.end() ? nullptr : it->second;
}
