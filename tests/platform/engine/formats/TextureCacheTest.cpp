// Textures: sizes from PNG headers, the cache's keys, images from bytes, and
// asynchronous adds that complete on the main thread in a later frame, failures included.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/formats/Image.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

using TextureCacheTest = testing_support::GraphicsTest;

TEST_F(TextureCacheTest, SyncAddReadsTheHeaderSizeAndCachesByFullPath) {
    // 70000 is 0x00011170, stored as the bytes 00 01 11 70. A read that kept only the low 16 bits
    // would give 4464.
    writePng("ui/a.png", 300, 70000); // a height above 16 bits checks the big-endian read
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage("ui/a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 300);
    EXPECT_EQ(t->getPixelsHigh(), 70000);
    EXPECT_EQ(t->getContentSize(), Size(300, 70000));
    EXPECT_EQ(t->getPath(), pathOf("ui/a.png"));
    // The relative name and the full path lead to one cache entry: three adds and a lookup return
    // the same pointer, and the count stays at 1.
    EXPECT_EQ(cache->addImage("ui/a.png"), t);
    EXPECT_EQ(cache->addImage(pathOf("ui/a.png")), t);
    EXPECT_EQ(cache->getTextureForKey("ui/a.png"), t);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, PicturesThatCannotBeReadAnswerNull) {
    // The cases below cut this header at known offsets. The signature takes bytes 0 to 7, the
    // chunk length 8 to 11, the chunk type 12 to 15, the width 16 to 19 and the height 20 to 23.
    // Keeping 20 bytes loses the height, and replacing bytes 12 to 15 changes only the chunk type.
    std::string good = pngHeader(4, 4);
    struct Case {
        const char* name;
        std::string bytes; // empty: the file is not written
    } cases[] = {
        {"missing.png", ""},
        {"not-a-png.png", "GIF89a" + std::string(40, '\0')},
        {"truncated.png", good.substr(0, 20)},
        {"no-ihdr.png", good.substr(0, 12) + "IDAT" + good.substr(16)},
        {"zero-width.png", pngHeader(0, 4)},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) writeFile(c.name, c.bytes);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextureCache::getInstance()->addImage(c.name), nullptr);
        EXPECT_EQ(Sprite::create(c.name), nullptr);
        // A failed init does not free the image. The caller still owns the reference that came
        // with new and has to release it.
        Image* image = new Image();
        EXPECT_FALSE(image->initWithImageFile(c.name));
        image->release();
    }
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ImageFromBytesIsAddedUnderItsKey) {
    // The size comes from the header alone, so the text after it, which is no picture data, does
    // not matter.
    std::string bytes = pngHeader(5, 6) + "rest of the file";
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* t = cache->addImage(image, "particle/inline.png");
    // Released before the checks on purpose: the texture has to stay usable without the image it
    // was made from.
    image->release();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPath(), "particle/inline.png");
    EXPECT_EQ(cache->getTextureForKey("particle/inline.png"), t);
    // No such file: the key alone finds it, by the sync add too.
    EXPECT_EQ(cache->addImage("particle/inline.png"), t);
    Sprite* s = Sprite::createWithTexture(t);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(5, 6));

    Image* bad = new Image();
    EXPECT_FALSE(bad->initWithImageData(reinterpret_cast<const unsigned char*>("xx"), 2));
    // An image whose init failed has no size to make a texture from, so the add answers null.
    EXPECT_EQ(cache->addImage(bad, "bad"), nullptr);
    bad->release();
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndUsedOnesKept) {
    writePng("kept.png", 2, 2);
    writePng("dropped.png", 3, 3);
    TextureCache* cache = TextureCache::getInstance();
    Sprite* s = Sprite::create("kept.png");
    scene()->addChild(s);
    // No sprite takes this texture, which makes it the one that removeUnusedTextures has to drop.
    ASSERT_NE(cache->addImage("dropped.png"), nullptr);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("kept.png"), s->getTexture());
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    // Removal by key drops the entry even though a sprite uses the texture. The sprite's own hold
    // keeps the object alive.
    cache->removeTextureForKey("kept.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 2) << "the sprite still holds its texture";
}

namespace {
// Records one callback. The flag is kept apart from the texture because null is a valid result, so
// a null texture alone does not tell whether the callback has run.
struct Completion {
    bool called = false;
    Texture2D* texture = nullptr;
    unsigned int frame = 0;
    // A default-constructed id stands for no thread, so it cannot equal the main thread's id by
    // accident.
    std::thread::id thread;
};

// The returned function refers to c and order without owning them, so both have to outlive the
// callback. The tests ensure this by pumping frames until the callbacks they wait for have run.
std::function<void(Texture2D*)> recordInto(Completion& c, std::vector<int>* order = nullptr, int id = 0) {
    return [&c, order, id](Texture2D* t) {
        c.called = true;
        c.texture = t;
        c.frame = Director::getInstance()->getTotalFrames();
        c.thread = std::this_thread::get_id();
        if (order) order->push_back(id);
    };
}
} // namespace

TEST_F(TextureCacheTest, AsyncAddCompletesOnTheMainThreadInALaterFrame) {
    writePng("async.png", 64, 32);
    Completion done;
    // Taken before the request, so the strict comparison below fails if the callback runs in the
    // same frame.
    unsigned int asked = Director::getInstance()->getTotalFrames();
    TextureCache::getInstance()->addImageAsync("async.png", recordInto(done));
    EXPECT_FALSE(done.called) << "never inside the call";
    ASSERT_TRUE(pumpUntil([&] { return done.called; }));
    EXPECT_GT(done.frame, asked);
    EXPECT_EQ(done.thread, std::this_thread::get_id());
    ASSERT_NE(done.texture, nullptr);
    EXPECT_EQ(done.texture->getPixelsWide(), 64);
    EXPECT_EQ(done.texture->getPixelsHigh(), 32);
    EXPECT_EQ(TextureCache::getInstance()->addImage("async.png"), done.texture) << "the texture is cached";
}

TEST_F(TextureCacheTest, AsyncAddOfAMissingOrBadPictureCompletesWithNull) {
    writeFile("broken.png", "not a picture at all, not even close");
    Completion missing, broken;
    TextureCache::getInstance()->addImageAsync("nowhere.png", recordInto(missing));
    TextureCache::getInstance()->addImageAsync("broken.png", recordInto(broken));
    // Both failures have to call back. A caller waiting for its picture would otherwise wait
    // forever.
    ASSERT_TRUE(pumpUntil([&] { return missing.called && broken.called; }));
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(broken.texture, nullptr);
    // Failures leave no entry in the cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AfterTheLoaderStopsAsyncAddsStillCompleteWithNull) {
    writePng("late.png", 8, 8);
    Completion before, after;
    TextureCache::getInstance()->addImageAsync("late.png", recordInto(before));
    // Waiting for the first add shows that the loader was running and had finished its work before
    // it is stopped.
    ASSERT_TRUE(pumpUntil([&] { return before.called; }));
    TextureCache::getInstance()->stopLoader();
    // The picture loaded without trouble a moment ago, so a null now comes from the stopped loader
    // and not from the file.
    TextureCache::getInstance()->addImageAsync("late.png", recordInto(after));
    EXPECT_FALSE(after.called);
    ASSERT_TRUE(pumpUntil([&] { return after.called; }));
    EXPECT_NE(before.texture, nullptr);
    EXPECT_EQ(after.texture, nullptr);
}

TEST_F(TextureCacheTest, AsyncAddsAskedInsideAFrameCompleteLaterAndInOrder) {
    // The widths run from 10 to 15, one for each picture, so a result can be matched to its
    // request by width alone.
    for (int i = 0; i < 6; ++i) writePng("t" + std::to_string(i) + ".png", 10 + i, 10);
    Node* n = Node::create();
    scene()->addChild(n);
    Completion c[8];
    std::vector<int> order;
    unsigned int askedIn = 0;
    // Scheduling on a node makes the requests start in the middle of a frame, before that frame
    // runs its queue of posted functions.
    n->scheduleOnce(
        [&](float) {
            askedIn = Director::getInstance()->getTotalFrames();
            for (int i = 0; i < 8; ++i) {
                // Two of the eight name no file; one asks for a picture already asked for.
                std::string name = i == 3   ? "gone.png"
                                   : i == 6 ? "t0.png"
                                   : i == 7 ? "gone2.png"
                                            : "t" + std::to_string(i) + ".png";
                TextureCache::getInstance()->addImageAsync(name, recordInto(c[i], &order, i));
            }
            // Let the loader post every result before this frame's queue runs: they must still wait.
            Scheduler* scheduler = Director::getInstance()->getScheduler();
            // Missing pictures post a result too, so all 8 requests are expected in the queue. The
            // limit on spins turns a stuck loader into a failed check and not a hang.
            for (long spins = 0; scheduler->pendingMainThreadFunctions() < 8 && spins < 100000000; ++spins)
                std::this_thread::yield();
            EXPECT_EQ(scheduler->pendingMainThreadFunctions(), 8u);
        },
        0, "ask");
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 8; }));
    // Completions follow the order of asking, whether a picture was found, missing or asked for
    // twice.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A callback run from this frame's own queue would record askedIn itself and fail the strict
    // comparison.
    for (int i = 0; i < 8; ++i) EXPECT_GT(c[i].frame, askedIn) << i;
    EXPECT_EQ(c[3].texture, nullptr);
    EXPECT_EQ(c[7].texture, nullptr);
    ASSERT_NE(c[5].texture, nullptr);
    // Request 5 asked for "t5.png", which is 10 + 5 = 15 pixels wide.
    EXPECT_EQ(c[5].texture->getPixelsWide(), 15);
    EXPECT_EQ(c[6].texture, c[0].texture) << "one texture per picture";
}

namespace {

// What the exit test watches: whether the loader thread has ended, seen from the
// destructor of a static object its reads go through (as they go through the package front).
std::mutex g_exitMutex;
// Signals changes to g_loaderRead. Both flags are read and written under g_exitMutex, since the
// loader thread and the main thread share them.
std::condition_variable g_exitChanged;
bool g_loaderRead = false;
bool g_loaderEnded = false;

// Makes the fixture's pngHeader public, so that code outside a fixture can call it.
struct PngBytes : testing_support::GraphicsTest {
    using GraphicsTest::pngHeader;
};

struct ReadFront {
    std::string bytes = PngBytes::pngHeader(2, 2);
    ~ReadFront() {
        std::lock_guard<std::mutex> lock(g_exitMutex);
        // The process is already inside exit here, and calling std::exit a second time is
        // undefined, so _exit ends it at once. Code 3 marks this outcome for the test.
        if (!g_loaderEnded) _exit(3); // destroyed while the loader may still read through it
    }
};

ReadFront& readFront() {
    // Built on the first call, which is also when its destruction at exit is registered. The
    // moment of that first call therefore decides its place in the exit order.
    static ReadFront front;
    return front;
}

// Marks the loader thread's end: thread-local objects go when their thread ends.
struct LoaderEndMark {
    ~LoaderEndMark() {
        std::lock_guard<std::mutex> lock(g_exitMutex);
        g_loaderEnded = true;
    }
};

// Runs in the child process of the test below and reports through the exit code: 0 when the loader
// ended before the front was destroyed, 3 when the front went first, 4 when no read happened
// within 20 seconds.
void readThenExit() {
    // Exit handlers and static destructors run in reverse order of registration, so whatever is
    // registered after this call runs before the front is destroyed.
    readFront(); // made before the loader starts, as the package front is at library load
    FileUtils::Hooks hooks;
    // The name passes through unchanged and the read is answered from memory, so no file has to
    // exist.
    hooks.fullPathForFilename = [](const std::string& name) { return name; };
    hooks.readFile = [](const std::string&, std::string& out) {
        // Built when a thread first passes this line and destroyed when that thread ends, so it
        // marks the thread that did the reading.
        thread_local LoaderEndMark mark;
        (void)mark;
        out = readFront().bytes;
        std::lock_guard<std::mutex> lock(g_exitMutex);
        g_loaderRead = true;
        g_exitChanged.notify_all();
        return FileUtils::Status::OK;
    };
    FileUtils::getInstance()->setHooks(hooks);
    // The callback is empty because no frame is pumped here; only the read on the loader thread
    // matters.
    TextureCache::getInstance()->addImageAsync("front.png", [](Texture2D*) {});
    {
        // The inner block releases the mutex before std::exit. Were it still held, ~LoaderEndMark
        // and ~ReadFront would block on it and the exit would hang.
        std::unique_lock<std::mutex> lock(g_exitMutex);
        // The predicate covers a read that finished before the wait began, as well as spurious
        // wakeups.
        if (!g_exitChanged.wait_for(lock, std::chrono::seconds(20), [] { return g_loaderRead; })) _exit(4);
    }
    // std::exit runs exit handlers and static destructors, the very steps whose order is under
    // test; _exit would skip them.
    std::exit(0);
}

} // namespace

// The loader thread is stopped and joined at exit before static objects are destroyed.
TEST(TextureLoaderExitTest, LoaderThreadEndsBeforeStaticObjectsAreDestroyed) {
    EXPECT_EXIT(readThenExit(), ::testing::ExitedWithCode(0), "");
}
