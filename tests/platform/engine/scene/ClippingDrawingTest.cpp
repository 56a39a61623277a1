// Clipping and drawing nodes (geometry kept, stencils' life cycles) and nine-slice sprites.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scale9Sprite.h"
#include "platform/engine/scene/SpriteFrame.h"
#include "platform/engine/formats/SpriteFrameCache.h"
#include "platform/engine/formats/TextureCache.h"

#include <cmath>

using namespace engine;

using ClippingDrawingTest = testing_support::GraphicsTest;

// The stencil here has no parent, so nothing but the clipping node can start and stop it. The test
// follows that link through entering the scene, replacing the stencil and leaving the scene.
TEST_F(ClippingDrawingTest, AnOwnStencilRunsWithTheClippingNode) {
    DrawNode* stencil = DrawNode::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(stencil->getParent(), nullptr) << "a stencil is not a child";
    EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);

    scene()->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    int ticks = 0;
    // The timer counts into a local by reference and runs only while its node does, which makes
    // `ticks` a probe for the stencil's life: two frames on stage give 2.
    stencil->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);

    // Replacing the stencil exits the old one and enters the new one.
    stencil->retain();
    DrawNode* other = DrawNode::create();
    clip->setStencil(other);
    // The retain above keeps the old stencil alive after the clipping node lets it go; without it,
    // this check and the next frame could touch a freed node.
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());
    frames(1);
    EXPECT_EQ(ticks, 2) << "the old stencil's timer stopped with it";
    stencil->release();
    // Held across the removal, since the parent may own the last reference. The new stencil is
    // checked before the release because the clipping node is what keeps it.
    clip->retain();
    clip->removeFromParent();
    EXPECT_FALSE(other->isRunning());
    clip->release();
}

TEST_F(ClippingDrawingTest, AStencilLivingInTheTreeKeepsItsParentAndLifeCycle) {
    // The board's floor layer is the stencil and stays the map's child.
    Node* map = Node::create();
    Node* floor = Node::create();
    map->addChild(floor, 0, "conveyor");
    scene()->addChild(map);
    // This stencil already has a parent that runs it, unlike the one in the test before. The
    // clipping node may use it but must not take it over, or leaving the stage would stop a layer
    // that is still in the tree.
    ClippingNode* clip = ClippingNode::create(floor);
    clip->setInverted(false);
    map->addChild(clip, 3);
    EXPECT_EQ(floor->getParent(), map);
    EXPECT_TRUE(floor->isRunning());

    clip->removeFromParent();
    EXPECT_TRUE(floor->isRunning()) << "removing the clipping node leaves the floor on stage";
    EXPECT_EQ(floor->getParent(), map);
    // The floor stops only now, together with the map that owns it.
    map->removeFromParent();
    EXPECT_FALSE(floor->isRunning());
}

TEST_F(ClippingDrawingTest, DrawNodeKeepsEveryPrimitiveInOrder) {
    // The 3 is the node's line width. drawLine takes no width of its own, so the value shows up
    // again in the third primitive.
    DrawNode* d = DrawNode::create(3);
    Color4F red(1, 0, 0, 1), half(0, 0, 0, 0.5f);
    Vec2 tri[] = {{0, 0}, {10, 0}, {5, 8}};
    d->drawDot(Vec2(1, 2), 4, red);
    d->drawSegment(Vec2(0, 0), Vec2(5, 5), 1.5f, red);
    d->drawLine(Vec2(0, 1), Vec2(2, 3), red);
    d->drawRect(Vec2(0, 0), Vec2(640, 90), red);
    d->drawSolidRect(Vec2(0, 840), Vec2(640, 1136), half);
    d->drawPolygon(tri, 3, half, 2, red);
    d->drawSolidPoly(tri, 3, red);
    d->drawCircle(Vec2(100, 100), 10, 0, 4, true, red);
    // The arguments are centre, radius 20, start angle of a quarter turn, 180 segments, x scale 2
    // and y scale 1. The unequal scales let the outline checks tell the two axes apart.
    d->drawSolidCircle(Vec2(50, 60), 20, float(std::acos(-1.0) / 2), 180, 2, 1, half);

    using T = DrawNode::PrimitiveType;
    const auto& p = d->getPrimitives();
    // A fatal check, since the lines below index up to p[8].
    ASSERT_EQ(p.size(), 9u);
    // Listed in the order of the draw calls above; a primitive stored out of turn fails with its
    // index.
    T types[] = {T::DOT,     T::SEGMENT,    T::LINE,   T::RECT,        T::SOLID_RECT,
                 T::POLYGON, T::SOLID_POLY, T::CIRCLE, T::SOLID_CIRCLE};
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].type, types[i]) << i;

    EXPECT_EQ(p[0].points, std::vector<Vec2>{Vec2(1, 2)});
    EXPECT_EQ(p[0].radius, 4);
    // A segment keeps its thickness as `radius`, while a line keeps it as `borderWidth`.
    EXPECT_EQ(p[1].radius, 1.5f);
    EXPECT_EQ(p[2].borderWidth, 3) << "lines take the node's line width";
    // Two opposite corners become four points, going round from the first: (0,0), (640,0),
    // (640,90), (0,90).
    EXPECT_EQ(p[3].points, (std::vector<Vec2>{{0, 0}, {640, 0}, {640, 90}, {0, 90}}));
    EXPECT_FALSE(p[3].filled);
    EXPECT_EQ(p[4].points, (std::vector<Vec2>{{0, 840}, {640, 840}, {640, 1136}, {0, 1136}}));
    EXPECT_TRUE(p[4].filled);
    EXPECT_EQ(p[4].fillColor, half);
    EXPECT_EQ(p[5].points.size(), 3u);
    EXPECT_EQ(p[5].borderWidth, 2);
    EXPECT_EQ(p[5].borderColor, red);
    EXPECT_EQ(p[6].points[2], Vec2(5, 8));

    // A circle: its centre, then one outline point per segment from the start angle.
    ASSERT_EQ(p[7].points.size(), 5u);
    EXPECT_TRUE(p[7].lineToCenter);
    EXPECT_TRUE(p[7].points[1].fuzzyEquals(Vec2(110, 100), 1e-4f));
    EXPECT_TRUE(p[7].points[2].fuzzyEquals(Vec2(100, 110), 1e-4f));
    // One centre and 180 segments make 181 points, 2 degrees apart.
    ASSERT_EQ(p[8].points.size(), 181u);
    EXPECT_EQ(p[8].points[0], Vec2(50, 60));
    EXPECT_TRUE(p[8].points[1].fuzzyEquals(Vec2(50, 80), 1e-3f)) << "starts at 90 degrees";
    // Index 91 is 90 steps of 2 degrees past the start, so it lies at 90 + 180 = 270 degrees: y is
    // 60 - 20 = 40.
    EXPECT_TRUE(p[8].points[91].fuzzyEquals(Vec2(50, 40), 1e-3f));
    // Index 46 is 45 steps past the start, at 180 degrees: x is 50 - 20 * 2 = 10, and y stays 60.
    EXPECT_TRUE(p[8].points[46].fuzzyEquals(Vec2(10, 60), 1e-3f)) << "x scaled by 2";

    EXPECT_NE(d->getDescription().find("primitives=9"), std::string::npos);
    // `p` refers to the node's own list, so its elements must not be read after this.
    d->clear();
    EXPECT_TRUE(d->getPrimitives().empty());
}

TEST_F(ClippingDrawingTest, InvertedClippingWithATwoBandStencilKeepsItsGeometry) {
    // The level screen's effect layer: visible only between y = 90 and y = 840.
    DrawNode* bands = DrawNode::create();
    // The bands cover y from 0 to 90 and from 840 to 1136. Inverted clipping shows what the
    // stencil leaves uncovered, which is the strip between them.
    Vec2 bottom[] = {{0, 0}, {640, 0}, {640, 90}, {0, 90}};
    Vec2 top[] = {{0, 840}, {640, 840}, {640, 1136}, {0, 1136}};
    // The border width is 0, so the fill alone makes the stencil and its edge stays at y = 90.
    bands->drawPolygon(bottom, 4, Color4F::WHITE, 0, Color4F::WHITE);
    bands->drawPolygon(top, 4, Color4F::WHITE, 0, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(bands);
    clip->setInverted(true);
    Layer* effects = Layer::create();
    clip->addChild(effects, 16);
    scene()->addChild(clip, 16);

    auto* stencil = dynamic_cast<DrawNode*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getPrimitives().size(), 2u);
    EXPECT_EQ(stencil->getPrimitives()[1].points[2], Vec2(640, 1136));
    EXPECT_TRUE(clip->hasContent());
    std::string dump = Director::getInstance()->dumpScene();
    EXPECT_NE(dump.find("ClippingNode pos=(0,0) size=(0,0) z=16 inverted stencil=DrawNode"),
              std::string::npos)
        << dump;
}

TEST_F(ClippingDrawingTest, NineSliceStartsAtThePictureSizeAndTakesAPreferredSize) {
    writePng("common/button.png", 60, 40);
    Scale9Sprite* bg = Scale9Sprite::create("common/button.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getOriginalSize(), Size(60, 40));
    EXPECT_EQ(bg->getPreferredSize(), Size(60, 40));
    EXPECT_EQ(bg->getContentSize(), Size(60, 40));
    // Default insets: the middle third.
    EXPECT_EQ(bg->getInsetLeft(), 20);
    // A third of 40 is not a whole number, so insets must be kept as fractions; 13 would fail
    // here.
    EXPECT_FLOAT_EQ(bg->getInsetBottom(), 40.0f / 3);

    // A toast: a label on a background 20 points wider and taller.
    Label* text = Label::createWithSystemFont("Saved", "arial", 20);
    bg->setPreferredSize(text->getContentSize() + Size(20, 20));
    // With the 20 added each way, 70 x 40 means that the label measures 50 x 20 in this fixture.
    EXPECT_EQ(bg->getContentSize(), Size(70, 40));
    // Preferred and content size move together whichever of the two is set.
    bg->setContentSize(Size(300, 80));
    EXPECT_EQ(bg->getPreferredSize(), Size(300, 80));
    EXPECT_EQ(bg->getOriginalSize(), Size(60, 40)) << "the picture itself does not stretch";

    // The rectangle is the stretching centre, not the four margins. In a 60 x 40 picture the right
    // inset is 60 - 10 - 40 = 10 and the bottom one 40 - 8 - 24 = 8.
    Scale9Sprite* capped = Scale9Sprite::create(Rect(10, 8, 40, 24), "common/button.png");
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->getCapInsets(), Rect(10, 8, 40, 24));
    EXPECT_EQ(capped->getInsetRight(), 10);
    EXPECT_EQ(capped->getInsetBottom(), 8);
    // Moving one inset leaves the opposite one alone, so the centre grows: 60 - 5 - 10 = 45 wide.
    capped->setInsetLeft(5);
    EXPECT_EQ(capped->getCapInsets(), Rect(5, 8, 45, 24));

    // The first rectangle picks a region of the picture and the second its insets. The starting
    // size is then the region's 30 x 20, not the file's 60 x 40.
    Scale9Sprite* part = Scale9Sprite::create("common/button.png", Rect(0, 0, 30, 20), Rect(5, 5, 20, 10));
    EXPECT_EQ(part->getPreferredSize(), Size(30, 20));

    Texture2D* tex = TextureCache::getInstance()->addImage("common/button.png");
    // The frame's rectangle is 20 x 20 but its original size is 24 x 22. The two differ so that
    // the check below shows the nine-slice starting from the original size.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(tex, Rect(0, 0, 20, 20), false, Vec2::ZERO, Size(24, 22)), "btn");
    Scale9Sprite* framed = Scale9Sprite::createWithSpriteFrameName("btn", Rect(4, 4, 12, 12));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getPreferredSize(), Size(24, 22));
    EXPECT_NE(framed->getDescription().find("frame=\"btn\""), std::string::npos);
    EXPECT_NE(bg->getDescription().find("file=\"common/button.png\""), std::string::npos);

    // A missing file, an unknown frame name and a null frame each give null, so callers have to
    // test the result.
    EXPECT_EQ(Scale9Sprite::create("common/none.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("none"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
}
