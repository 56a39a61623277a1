/*
 * Keeps one texture per key, found by the name as given or by the full path it resolves to. A
 * synchronous add by path reads the picture's header and stores the texture under its full path.
 * Asynchronous adds go through a queue guarded by _requestMutex: the loader thread takes a
 * request, reads the header bytes and hands the result to the main thread, where deliver finds or
 * makes the texture and runs the callback. The texture map has no lock, so it must stay off the
 * loader thread. It owns one reference to each texture.
 */
#include "platform/engine/formats/TextureCache.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Image.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/formats/Texture2D.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: completions queued for the main thread refer to it.
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    // The key may be a short name while the entry sits under the resolved path, so the full path
    // is tried second.
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty()) return nullptr;
    it = _textures.find(full);
    return it == _textures.end() ? nullptr : it->second;
}

Texture2D* TextureCache::textureFromBytes(const std::string& bytes, const std::string& key) {
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        texture = addImage(image, key);
    // The image can go at once, because the texture took only its size and the key.
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second;
    // The name is resolved once; only the picture's header is read.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    it = _textures.find(full);
    if (it != _textures.end()) return it->second;
    Image* image = new Image();
    Texture2D* texture = image->initWithFullPath(full) ? addImage(image, full) : nullptr;
    image->release();
    return texture;
}

// An existing entry wins: if the key is already present, the new image is ignored and the cached
// texture returned.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    auto* texture = new Texture2D();
    // Set before initWithImage, which would otherwise take the image's own file path.
    texture->setPath(key);
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    _textures[key] = texture; // the cache keeps the creation reference
    return texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(key);
        // full is empty when the name resolves to nothing; addImage refuses empty keys, so this
        // search then finds no entry.
        it = _textures.find(full);
        if (it == _textures.end()) return;
    }
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. A texture handed out but not retained also
        // counts 1 and is dropped, so callers must retain what they keep.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// --- Asynchronous adds ----------------------------------------------------------------

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    // The path is resolved here, on the main thread; the loader only reads the file.
    AsyncRequest request{FileUtils::getInstance()->fullPathForFilename(path), std::move(callback),
                         Director::getInstance()->getTotalFrames()};
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        if (_quit) {
            // Stopped: nothing is read any more, but the caller still hears back.
            auto shared = std::make_shared<AsyncResult>(
                AsyncResult{"", "", false, std::move(request.callback), request.requestFrame});
            Director::getInstance()->getScheduler()->performFunctionInMainThread(
                [this, shared] { deliver(std::move(*shared)); });
            return;
        }
    }
    startLoader();
    {
        // The loader checks its wait condition under the same lock, so a request arriving just
        // before it sleeps is not missed.
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requests.push_back(std::move(request));
    }
    _requestReady.notify_one();
}

void TextureCache::startLoader() {
    if (_loader.joinable()) return;
    _loader = std::thread([this] { loaderLoop(); });
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit([] { TextureCache::getInstance()->stopLoader(); });
    }
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _quit = true;
        _requests.clear();
    }
    // The lock must be gone before the join: the loader needs it to wake, see _quit and return. A
    // read under way is finished first.
    _requestReady.notify_all();
    if (_loader.joinable()) _loader.join();
}

void TextureCache::loaderLoop() {
    for (;;) {
        AsyncRequest request;
        {
            // Held only to take one request, so adding more does not wait for a file read.
            std::unique_lock<std::mutex> lock(_requestMutex);
            _requestReady.wait(lock, [this] { return _quit || !_requests.empty(); });
            if (_quit) return;
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        AsyncResult result{request.fullPath, std::string(), false, std::move(request.callback),
                           request.requestFrame};
        if (!result.fullPath.empty())
            result.read =
                FileUtils::getInstance()->getContentsPrefix(result.fullPath, Image::kHeaderSize, result.bytes) ==
                FileUtils::Status::OK;
        // std::function needs a copyable callable: the result travels in a shared_ptr.
        auto shared = std::make_shared<AsyncResult>(std::move(result));
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [this, shared] { deliver(std::move(*shared)); });
    }
}

void TextureCache::deliver(AsyncResult result) {
    Director* director = Director::getInstance();
    // If a picture is asked for in frame 10 and read before that frame ends, the count is still 10
    // and the result is queued again; at 11 it goes on. The callback thus never runs inside the
    // requesting frame.
    if (director->getTotalFrames() == result.requestFrame) {
        // Read within the frame that asked: the completion waits for the next one.
        auto shared = std::make_shared<AsyncResult>(std::move(result));
        director->getScheduler()->performFunctionInMainThread(
            [this, shared] { deliver(std::move(*shared)); });
        return;
    }
    Texture2D* texture = nullptr;
    if (!result.fullPath.empty()) {
        // Looked up again, since another add may have cached this path after the request. That
        // entry is used even when the read failed.
        auto it = _textures.find(result.fullPath);
        if (it != _textures.end())
            texture = it->second;
        else if (result.read)
            texture = textureFromBytes(result.bytes, result.fullPath);
    }
    if (result.callback) result.callback(texture);
}

} // namespace engine
