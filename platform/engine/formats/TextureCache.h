// The texture cache: one Texture2D per picture, keyed by the picture's full path (or by
// the key an Image was added under). Reached as TextureCache::getInstance().
//
// Asynchronous adds read the file on a loader thread and hand the result back through the
// scheduler's main-thread queue. The completion always runs on the main thread in a frame
// after the one that asked, in the order of the requests; a missing or unreadable picture
// completes too, with a null texture, so a loading screen counting completions never hangs.
//
// The loader thread reads through the file service, whose hooks reach services that are
// static objects (the package front). It is stopped and joined at exit before any of them
// is destroyed: see stopLoader.
#pragma once

#include "platform/engine/base/Ref.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    static TextureCache* getInstance();

    // The texture of a picture file, loaded now; null when the file is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    // A texture of an image made elsewhere (from bytes), cached under `key`; an existing
    // texture of that key is answered unchanged.
    Texture2D* addImage(Image* image, const std::string& key);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Stops the loader thread and waits for it: a read in progress ends, requests not yet
    // read are dropped (their completions never run). Later async adds complete with null.
    // Runs by itself at exit, registered with atexit when the thread starts: the services
    // its reads reach already exist by then, so their static destructors run after it.
    void stopLoader();

    // By key as given, then by the full path of a file name.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures only the cache still holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    struct AsyncRequest {
        std::string fullPath; // empty when the file was not found
        std::function<void(Texture2D*)> callback;
        unsigned int requestFrame;
    };
    struct AsyncResult {
        std::string fullPath;
        std::string bytes;
        bool read;
        std::function<void(Texture2D*)> callback;
        unsigned int requestFrame;
    };

    TextureCache() = default;
    void startLoader();
    void loaderLoop();
    void deliver(AsyncResult result);
    Texture2D* textureFromBytes(const std::string& bytes, const std::string& key);

    std::unordered_map<std::string, Texture2D*> _textures;

    std::thread _loader;
    std::mutex _requestMutex;
    std::condition_variable _requestReady;
    std::deque<AsyncRequest> _requests;
    bool _quit = false; // under _requestMutex
};

} // namespace engine
