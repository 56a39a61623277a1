// Sprite sheets: frames from format 2 and format 3 property lists, rotated frames, the
// sheet's texture beside the plist, and removal.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/Texture2D.h"

using namespace engine;

namespace {

// One format 2 frame entry.
std::string frame2(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                   const std::string& sourceSize) {
    // Geometry goes in as the text the format uses, "{{x,y},{w,h}}" for a rect and "{x,y}" for an
    // offset or size. sourceColorRect is a fixed filler that no test here checks.
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" +
           sourceSize + "</string></dict>";
}

// An empty name leaves the textureFileName key out altogether, which makes the loader derive the
// picture from the plist's own name.
std::string metadata(int format, const std::string& textureFileName) {
    std::string name = textureFileName.empty()
                           ? std::string()
                           : "<key>textureFileName</key><string>" + textureFileName + "</string>";
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
           name + "<key>size</key><string>{256,128}</string></dict>";
}

class SpriteFrameCacheTest : public testing_support::GraphicsTest {
protected:
    // Each sheet holds the same two frames. "hero.png" is trimmed, 40 by 60 out of 44 by 66, and
    // lies upright; "door.png" is untrimmed and rotated. Because the names repeat from sheet to
    // sheet, a test can tell whether a rejected sheet left frames behind.
    void writeFormat2Sheet(const std::string& plistName, const std::string& textureName) {
        writeFile(plistName, plist("<dict><key>frames</key><dict>" +
                                   frame2("hero.png", "{{2,4},{40,60}}", "{1,-2}", false, "{44,66}") +
                                   frame2("door.png", "{{50,4},{30,80}}", "{0,0}", true, "{30,80}") +
                                   "</dict>" + metadata(2, textureName) + "</dict>"));
    }
};

} // namespace

TEST_F(SpriteFrameCacheTest, Format2FramesKeepRectOffsetSizeAndRotation) {
    writePng("sheets/elem.png", 256, 128);
    // The sheet names its texture without a folder, so the path check below passes only if the
    // name is resolved against "sheets/", where the plist lies.
    writeFormat2Sheet("sheets/elem.plist", "elem.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("sheets/elem.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/elem.plist"));

    SpriteFrame* hero = cache->getSpriteFrameByName("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(2, 4, 40, 60));
    EXPECT_EQ(hero->getOffset(), Vec2(1, -2));
    EXPECT_EQ(hero->getOriginalSize(), Size(44, 66));
    EXPECT_FALSE(hero->isRotated());
    ASSERT_NE(hero->getTexture(), nullptr);
    EXPECT_EQ(hero->getTexture()->getPath(), pathOf("sheets/elem.png"))
        << "the texture lies beside the plist";
    EXPECT_EQ(hero->getTexture()->getPixelsWide(), 256);

    SpriteFrame* door = cache->getSpriteFrameByName("door.png");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->isRotated());
    // getRect keeps the upright size, 30 by 80, even for a rotated frame. Only getRegionInTexture
    // gives the area really covered, 80 by 30 from the same corner (50,4).
    EXPECT_EQ(door->getRect(), Rect(50, 4, 30, 80));
    EXPECT_EQ(door->getRegionInTexture(), Rect(50, 4, 80, 30)) << "stored turned: width and height swap";

    // A sprite shows the untrimmed size, whichever way the frame lies in the texture.
    Sprite* s = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(44, 66));
    EXPECT_EQ(s->getTextureRect(), Rect(2, 4, 40, 60));
    // The leading "#" makes create look up a frame name in the cache and not a picture file.
    Sprite* d = Sprite::create("#door.png");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getContentSize(), Size(30, 80));
    EXPECT_TRUE(d->isTextureRectRotated());
    // Compares pointers: the sprite uses the cached frame itself and not a copy.
    EXPECT_EQ(d->getSpriteFrame(), door);
}

// Format 3 spells the same facts with other keys: textureRect, spriteOffset, spriteSourceSize and
// textureRotated. The values differ from one another, so a mixed-up key shows as a wrong number.
TEST_F(SpriteFrameCacheTest, Format3FramesAndTheirAliases) {
    writePng("top.png", 128, 128);
    writeFile("top.plist", plist("<dict><key>frames</key><dict>"
                                 "<key>leaf.png</key><dict>"
                                 "<key>aliases</key><array><string>leaf_copy.png</string></array>"
                                 "<key>spriteOffset</key><string>{-3,2}</string>"
                                 "<key>spriteSize</key><string>{20,24}</string>"
                                 "<key>spriteSourceSize</key><string>{26,30}</string>"
                                 "<key>textureRect</key><string>{{10,12},{20,24}}</string>"
                                 "<key>textureRotated</key><true/>"
                                 "</dict></dict>" +
                                 metadata(3, "top.png") + "</dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("top.plist");
    SpriteFrame* leaf = cache->getSpriteFrameByName("leaf.png");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getRect(), Rect(10, 12, 20, 24));
    // Rotated, so the 20 by 24 frame covers 24 by 20 pixels from (10,12).
    EXPECT_EQ(leaf->getRegionInTexture(), Rect(10, 12, 24, 20));
    EXPECT_EQ(leaf->getOffset(), Vec2(-3, 2));
    EXPECT_EQ(leaf->getOriginalSize(), Size(26, 30));
    EXPECT_TRUE(leaf->isRotated());
    // An alias is a second name for the same frame object, so the pointers have to match.
    EXPECT_EQ(cache->getSpriteFrameByName("leaf_copy.png"), leaf);

    Sprite* s = Sprite::createWithSpriteFrameName("leaf_copy.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(26, 30));
    // The sprite was made through the alias, yet its description gives the frame's main name.
    EXPECT_NE(s->getDescription().find("frame=\"leaf.png\""), std::string::npos) << s->getDescription();
}

TEST_F(SpriteFrameCacheTest, TextureNameDefaultsToThePlistsAndAMissingTextureAddsNothing) {
    writePng("mark.png", 64, 64);
    // No texture name is passed, so "mark.plist" has to lead to "mark.png".
    writeFormat2Sheet("mark.plist", "");
    writeFormat2Sheet("conveyor.plist", "conveyor.png"); // no such picture
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();

    cache->addSpriteFramesWithFile("conveyor.plist");
    // The plist itself is well formed and lists "hero.png". A null here shows that frames are not
    // added without their texture.
    EXPECT_EQ(cache->getSpriteFrameByName("hero.png"), nullptr);
    // A sheet that failed must not count as loaded, or a caller relying on this answer would take
    // its frames to be there.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("conveyor.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("hero.png"), nullptr);

    cache->addSpriteFramesWithFile("missing.plist");
    // The count is still zero after both failures, the sheet without a picture and the plist that
    // does not exist.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);

    cache->addSpriteFramesWithFile("mark.plist");
    SpriteFrame* hero = cache->getSpriteFrameByName("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getTexture()->getPath(), pathOf("mark.png"));
}

TEST_F(SpriteFrameCacheTest, RemovedFramesAreGoneButSpritesKeepTheirs) {
    writePng("elem.png", 256, 128);
    writeFormat2Sheet("elem.plist", "elem.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("elem.plist");
    Sprite* s = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(s, nullptr);
    // The scene holds the sprite, so it outlives the frames run below, when the pool lets go of
    // objects that nothing else holds.
    scene()->addChild(s);

    cache->removeSpriteFrameByName("door.png");
    EXPECT_EQ(cache->getSpriteFrameByName("door.png"), nullptr);
    // Removing one frame by name leaves the other frames of its sheet in place.
    EXPECT_NE(cache->getSpriteFrameByName("hero.png"), nullptr);

    cache->removeSpriteFramesFromFile("elem.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("hero.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("elem.plist"));
    // Running a frame empties the pool, so afterwards the old frame lives only if the sprite
    // itself holds it.
    frames(1);
    ASSERT_NE(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getSpriteFrame()->getOriginalSize(), Size(44, 66));

    // Read again once removed.
    cache->addSpriteFramesWithFile("elem.plist");
    // Since removal also cleared the loaded mark, the second add reads the sheet again and brings
    // back "door.png", which had been removed on its own earlier.
    EXPECT_NE(cache->getSpriteFrameByName("door.png"), nullptr);
    frames(1); // the pool lets go of the new frames
    // The sprite still holds the first "hero.png" frame, but the cache now has a new object under
    // that name. Nothing uses either new frame, so the count drops to 0 and not to 1.
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}
