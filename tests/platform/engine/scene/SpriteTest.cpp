// Sprites and sprite batches: the ways to make one, their content sizes, frames shown,
// and what the scene dump says of them.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteBatchNode.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace engine;

using SpriteTest = testing_support::GraphicsTest;

// Makes sprites in every way listed in the table, then swaps their frames, textures and rectangles
// and checks what they report. Pictures go through the texture cache and named frames through the
// sprite frame cache, so a test fills those before it asks for a sprite by name. Further tests
// read the scene dump, the batch node's properties and the file service calls made while a sprite
// is created. In these checks a source that cannot be found gives a null sprite, not an empty one.
TEST_F(SpriteTest, EveryWayToMakeASpriteGivesItsContentSizeOrNull) {
    writePng("bg.png", 640, 1136);
    Texture2D* tex = TextureCache::getInstance()->addImage("bg.png");
    ASSERT_NE(tex, nullptr);
    // The frame covers 90 x 90 of the texture but states an original size of 100 x 95. The cases
    // below expect the original size, so the trimmed border counts towards the sprite's content.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(tex, Rect(0, 0, 90, 90), false, Vec2::ZERO, Size(100, 95)),
        "cell.png");

    struct Case {
        const char* what;
        // Held as a function so that the sprite is made inside the loop, where a failure is
        // reported with the name of its case.
        std::function<Sprite*()> make;
        bool made;
        Size size;
    } cases[] = {
        {"empty", [] { return Sprite::create(); }, true, Size::ZERO},
        {"file", [] { return Sprite::create("bg.png"); }, true, Size(640, 1136)},
        {"file and rect", [] { return Sprite::create("bg.png", Rect(90, 180, 90, 45)); }, true, Size(90, 45)},
        {"texture", [&] { return Sprite::createWithTexture(tex); }, true, Size(640, 1136)},
        {"texture and rect", [&] { return Sprite::createWithTexture(tex, Rect(0, 0, 10, 20)); }, true,
         Size(10, 20)},
        {"frame", [] { return Sprite::createWithSpriteFrameName("cell.png"); }, true, Size(100, 95)},
        {"#frame", [] { return Sprite::create("#cell.png"); }, true, Size(100, 95)},
        {"missing file", [] { return Sprite::create("nope.png"); }, false, Size::ZERO},
        {"missing file and rect", [] { return Sprite::create("nope.png", Rect(0, 0, 1, 1)); }, false,
         Size::ZERO},
        {"empty name", [] { return Sprite::create(""); }, false, Size::ZERO},
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("nope.png"); }, false, Size::ZERO},
        {"unknown #frame", [] { return Sprite::create("#nope.png"); }, false, Size::ZERO},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, false, Size::ZERO},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, false, Size::ZERO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = c.make();
        ASSERT_EQ(s != nullptr, c.made);
        // For a case that expects null there is nothing left to measure; the assertion above has
        // already compared the outcome with the table.
        if (!s) continue;
        EXPECT_EQ(s->getContentSize(), c.size);
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, FramesTexturesAndRectsReplaceOneAnother) {
    writePng("a.png", 40, 30);
    writePng("b.png", 8, 9);
    Texture2D* a = TextureCache::getInstance()->addImage("a.png");
    SpriteFrame* left = SpriteFrame::createWithTexture(a, Rect(0, 0, 20, 30));
    // This frame is trimmed too: 20 x 30 pixels from an original of 24 x 30, shifted by 2. Both
    // the offset and the larger size must reach the sprite when the frame is set.
    SpriteFrame* right = SpriteFrame::create("a.png", Rect(20, 0, 20, 30), false, Vec2(2, 0), Size(24, 30));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(SpriteFrame::create("nope.png", Rect(0, 0, 1, 1)), nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(right, "right");

    Sprite* s = Sprite::createWithSpriteFrame(left);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(left));
    EXPECT_FALSE(s->isFrameDisplayed(right));
    EXPECT_EQ(s->getSpriteFrame(), left);

    s->setSpriteFrame("right");
    EXPECT_TRUE(s->isFrameDisplayed(right));
    EXPECT_EQ(s->getContentSize(), Size(24, 30));
    EXPECT_EQ(s->getOffsetPosition(), Vec2(2, 0));
    s->setSpriteFrame("unknown");
    EXPECT_EQ(s->getSpriteFrame(), right) << "an unknown name changes nothing";

    // A rectangle set by hand is no longer the frame; the sprite answers a frame of what it shows.
    s->setTextureRect(Rect(1, 2, 3, 4));
    EXPECT_EQ(s->getContentSize(), Size(3, 4));
    SpriteFrame* shown = s->getSpriteFrame();
    ASSERT_NE(shown, nullptr);
    // The sprite no longer answers the frame it was given, since the rectangle now differs. The
    // frame it returns instead carries the rectangle set by hand and counts as displayed.
    EXPECT_NE(shown, right);
    EXPECT_EQ(shown->getRect(), Rect(1, 2, 3, 4));
    EXPECT_TRUE(s->isFrameDisplayed(shown));

    // Another texture keeps the rectangle; a file sets the whole picture.
    Texture2D* b = TextureCache::getInstance()->addImage("b.png");
    // Setting a texture object changes the picture only. The rectangle (1, 2, 3, 4) stays,
    // although b.png is just 8 x 9.
    s->setTexture(b);
    EXPECT_EQ(s->getTexture(), b);
    EXPECT_EQ(s->getTextureRect(), Rect(1, 2, 3, 4));
    // Setting by file name resets the rectangle to the whole picture, so the size goes from 3 x 4
    // to 40 x 30.
    s->setTexture("a.png");
    EXPECT_EQ(s->getTexture(), a);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    // A file that is missing clears the sprite: the texture becomes null and the size zero. An
    // unknown frame name, by contrast, left everything as it was.
    s->setTexture("missing.png");
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size::ZERO);

    // An empty sprite given a texture and its full rectangle.
    Sprite* e = Sprite::create();
    EXPECT_EQ(e->getSpriteFrame(), nullptr);
    e->setTexture(b);
    // Because setTexture keeps the current rectangle, an empty sprite also needs its rectangle set
    // before it has a size.
    e->setTextureRect(Rect(Vec2::ZERO, b->getContentSize()));
    EXPECT_EQ(e->getContentSize(), Size(8, 9));
    EXPECT_EQ(e->getBoundingBox().size, Size(8, 9));

    e->setFlippedX(true);
    e->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_TRUE(e->isFlippedX());
    EXPECT_FALSE(e->isFlippedY());
    EXPECT_EQ(e->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(SpriteTest, SceneDumpShowsFilesFramesAndTexts) {
    writePng("ui/bg.png", 10, 10);
    Texture2D* tex = TextureCache::getInstance()->addImage("ui/bg.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 5, 5)),
                                                    "elem_3.png");
    Sprite* file = Sprite::create("ui/bg.png");
    file->setName("bg");
    Sprite* frame = Sprite::createWithSpriteFrameName("elem_3.png");
    Label* label = Label::createWithSystemFont("Level \"7\"\nGo", "arial", 20);
    scene()->addChild(file);
    file->addChild(frame);
    scene()->addChild(label);
    std::string dump = Director::getInstance()->dumpScene();
    EXPECT_NE(dump.find("Sprite name=\"bg\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("file=\"ui/bg.png\""), std::string::npos) << dump;
    // The four spaces are the depth: this sprite is a child of a child of the scene. It is shown
    // by its frame name, not by the file behind it.
    EXPECT_NE(dump.find("\n    Sprite pos=(0,0) size=(5,5) frame=\"elem_3.png\""), std::string::npos) << dump;
    // The first line has 9 characters at 10 each, so 90 wide, and two lines of 20 make 40. Quotes
    // and the newline appear escaped, which keeps a node on one line of the dump.
    EXPECT_NE(dump.find("Label pos=(0,0) size=(90,40) text=\"Level \\\"7\\\"\\nGo\"\n"), std::string::npos)
        << dump;
}

TEST_F(SpriteTest, BatchNodeKeepsItsTextureAndCapacity) {
    writePng("TileMap/elem.png", 512, 512);
    SpriteBatchNode* batch = SpriteBatchNode::create("TileMap/elem.png", 50);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 50);
    ASSERT_NE(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getTexture()->getPixelsWide(), 512);
    Sprite* s = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 90, 90));
    batch->addChild(s);
    EXPECT_EQ(s->getParent(), batch);
    // Without a capacity argument the batch takes the default constant.
    EXPECT_EQ(SpriteBatchNode::createWithTexture(batch->getTexture())->getCapacity(),
              SpriteBatchNode::DEFAULT_CAPACITY);
    EXPECT_EQ(SpriteBatchNode::create("TileMap/none.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
    EXPECT_NE(batch->getDescription().find("file=\"TileMap/elem.png\" capacity=50"), std::string::npos);
}

// A sprite of a picture asks the file service once for the full path and reads only the
// picture's header, however large the file; the second sprite of it asks nothing.
TEST_F(SpriteTest, ASpriteResolvesItsPictureOnceAndReadsOnlyTheHeader) {
    // An entry appears only when its hook runs. Comparing the whole map therefore also proves that
    // the hooks not listed were never called.
    std::map<std::string, int> calls;
    std::vector<size_t> prefixSizes;
    // A valid header followed by 1 MiB of filler. The size must come from the header alone, as the
    // filler is no PNG data.
    const std::string picture = pngHeader(120, 45) + std::string(1 << 20, 'p');
    FileUtils::Hooks hooks;
    hooks.fullPathForFilename = [&](const std::string& name) {
        ++calls["fullPath"];
        return name == "pkg/big.png" ? "pkg/big.png" : "";
    };
    // Counts the call and answers true in one expression, since the counter is above 0 after the
    // increment.
    hooks.isFileExist = [&](const std::string&) { return ++calls["exists"] > 0; };
    hooks.getFileSize = [&](const std::string&) { return ++calls["size"] ? long(picture.size()) : 0L; };
    hooks.readFile = [&](const std::string&, std::string& out) {
        ++calls["whole"];
        out = picture;
        return FileUtils::Status::OK;
    };
    hooks.readFilePrefix = [&](const std::string& name, size_t maxBytes, std::string& out) {
        ++calls["prefix"];
        prefixSizes.push_back(maxBytes);
        if (name != "pkg/big.png") return FileUtils::Status::NotExists;
        // Hands out no more than was asked for, so a reader that needs more than its own limit
        // would not get it.
        out = picture.substr(0, maxBytes);
        return FileUtils::Status::OK;
    };
    FileUtils::getInstance()->setHooks(hooks);

    Sprite* sprite = Sprite::create("pkg/big.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(120, 45));
    EXPECT_EQ(calls, (std::map<std::string, int>{{"fullPath", 1}, {"prefix", 1}}));
    // The 24 bytes are the 8 of the PNG signature, the 8 of the chunk length and type, and the 4 +
    // 4 of width and height.
    EXPECT_EQ(prefixSizes, std::vector<size_t>{24});

    // Cleared so that the map can be compared with empty: the second sprite must cause no call of
    // any kind.
    calls.clear();
    ASSERT_NE(Sprite::create("pkg/big.png"), nullptr);
    EXPECT_TRUE(calls.empty()) << "the texture is cached under the name asked for";
    // The hooks refer to local variables of this test, so they must not stay installed once those
    // are gone.
    FileUtils::getInstance()->setHooks({});
}
