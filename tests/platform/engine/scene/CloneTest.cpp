// Clones of nodes: the kind, the properties and deep clones of the children, for each kind
// of the engine; the program-state slot.
#include "tests/platform/engine/GraphicsFixture.h"

#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/DrawNode.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/scene/TMXTiledMap.h"

using namespace engine;

using CloneTest = testing_support::GraphicsTest;

namespace {

// A reference-counted thing that stands for a program state or a user object.
class Thing : public Ref {
public:
    // The new object's single reference belongs to the autorelease pool. A caller that needs it
    // after the pool is drained has to retain it.
    static Thing* create() {
        auto* t = new Thing();
        t->autorelease();
        return t;
    }
};

} // namespace

// Sets many properties away from their defaults, so that a property forgotten by clone() shows as
// a difference. The tree is three levels deep below the root, which also tests that the cloning
// recurses.
TEST_F(CloneTest, AClonedTreeHasTheKindsPropertiesAndChildrenOfTheOriginal) {
    writePng("ui/pic.png", 64, 32);
    Thing* state = Thing::create();
    Thing* user = Thing::create();

    // The alpha of 200 is replaced by setOpacity(100) further down, so the copy must carry the
    // later value.
    Layer* root = LayerColor::create(Color4B(10, 20, 30, 200), 300, 200);
    root->setName("panel");
    root->setTag(5);
    root->setPosition(12, 34);
    root->setScale(2, 3);
    root->setRotation(15);
    root->setSkewX(4);
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(100);
    root->setGLProgramState(state);
    root->setUserObject(user);
    root->setTouchEnabled(true);

    Sprite* pic = Sprite::create("ui/pic.png");
    ASSERT_NE(pic, nullptr);
    pic->setFlippedX(true);
    pic->setAnchorPoint(Vec2(0, 1));
    root->addChild(pic, -2, 7);
    Label* text = Label::createWithSystemFont("Hello", "Arial", 20);
    text->setName("title");
    text->enableOutline(Color4B::RED, 2);
    text->setVisible(false);
    root->addChild(text, 3);
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 1));
    // The stencil stays outside the tree of children, so a clone that only walked the children
    // would miss it.
    ClippingNode* clip = ClippingNode::create(shape);
    clip->setInverted(true);
    Node* inner = Node::create();
    inner->setName("inner");
    inner->addChild(Node::create(), 1, 99);
    clip->addChild(inner);
    root->addChild(clip, 4, "clip");
    // Gives the original something that must not be carried over: the copy is expected to have no
    // running action.
    root->runAction(MoveBy::create(1, Vec2(1, 1)));

    // Counted after the setup, so the rise of exactly 1 below comes from the clone. The copy
    // shares the state and holds its own reference to it.
    const unsigned int stateRefs = state->getReferenceCount();
    Node* copy = root->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->getParent(), nullptr);
    // Compares both trees as text in one step. The original has a running action and the copy has
    // none, so the dump cannot show that difference and it is checked separately.
    EXPECT_EQ(dumpNodeTree(copy), dumpNodeTree(root));
    EXPECT_STREQ(copy->kind(), "LayerColor");
    EXPECT_EQ(copy->getContentSize(), Size(300, 200));
    EXPECT_EQ(copy->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_TRUE(copy->isCascadeOpacityEnabled());
    EXPECT_FLOAT_EQ(copy->getSkewX(), 4);
    EXPECT_EQ(copy->getGLProgramState(), state);
    EXPECT_EQ(state->getReferenceCount(), stateRefs + 1);
    EXPECT_EQ(copy->getUserObject(), user);
    // The static cast relies on the kind checked above being a Layer; isTouchEnabled() is not
    // reachable through Node.
    EXPECT_TRUE(static_cast<Layer*>(copy)->isTouchEnabled());
    EXPECT_EQ(copy->getNumberOfRunningActions(), 0u) << "actions are not cloned";

    // Children: new nodes of their kinds, in order, with their z, tags and names.
    ASSERT_EQ(copy->getChildrenCount(), 3u);
    auto* picCopy = dynamic_cast<Sprite*>(copy->getChildByTag(7));
    ASSERT_NE(picCopy, nullptr);
    EXPECT_NE(picCopy, pic);
    EXPECT_EQ(picCopy->getLocalZOrder(), -2);
    // The sprite is new but the texture is shared: both point to the same object.
    EXPECT_EQ(picCopy->getTexture(), pic->getTexture());
    EXPECT_EQ(picCopy->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_TRUE(picCopy->isFlippedX());
    EXPECT_EQ(picCopy->getAnchorPoint(), Vec2(0, 1));
    auto* textCopy = copy->getChildByName<Label*>("title");
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->getString(), "Hello");
    EXPECT_EQ(textCopy->getContentSize(), text->getContentSize());
    EXPECT_TRUE(textCopy->isOutlineEnabled());
    EXPECT_FALSE(textCopy->isVisible());
    auto* clipCopy = copy->getChildByName<ClippingNode*>("clip");
    ASSERT_NE(clipCopy, nullptr);
    EXPECT_TRUE(clipCopy->isInverted());
    auto* stencilCopy = dynamic_cast<DrawNode*>(clipCopy->getStencil());
    ASSERT_NE(stencilCopy, nullptr);
    EXPECT_NE(stencilCopy, shape) << "a stencil of its own is cloned";
    // The cloned stencil brings its geometry along, here the one solid rectangle.
    EXPECT_EQ(stencilCopy->getPrimitives().size(), 1u);
    Node* innerCopy = clipCopy->getChildByName("inner");
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, inner);
    // Reaches the deepest node, through the clipping node and `inner`, to show that it too is a
    // new object under the same tag.
    ASSERT_NE(innerCopy->getChildByTag(99), nullptr);
    EXPECT_NE(innerCopy->getChildByTag(99), inner->getChildByTag(99));

    // The two are independent.
    textCopy->setString("Bye");
    // Changing the copy's text and removing its sprite must leave the original as it was, which
    // would fail if the trees shared nodes.
    picCopy->removeFromParent();
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_EQ(root->getChildByTag(7), pic);
}

TEST_F(CloneTest, MapsAreNotClonedAndTheProgramStateIsHeld) {
    dir(); // the fixture's folder holds the map
    // One cell holding 0, which means an empty cell in this format, so the map needs no tileset
    // and no picture.
    writeFile("m.tmx", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
        <layer name="l"><data encoding="csv">0</data></layer></map>)");
    TMXTiledMap* map = TMXTiledMap::create("m.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->clone(), nullptr);
    Node* holder = Node::create();
    holder->addChild(map);
    // The refusal of one child does not fail the whole clone: the holder is copied without it.
    Node* copy = holder->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getChildrenCount(), 0u) << "a child that cannot be cloned is left out";

    Thing* first = Thing::create();
    Thing* second = Thing::create();
    // Keeps `first` alive in the test's own name, so its count can still be read after the node
    // has dropped it.
    first->retain();
    Node* n = Node::create();
    n->setGLProgramState(first);
    EXPECT_EQ(first->getReferenceCount(), 3u); // the pool, this test and the node
    // Replacing the state must release the old one, taking its count from 3 to 2; a missed release
    // would leave it at 3.
    n->setGLProgramState(second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    n->setGLProgramState(nullptr);
    EXPECT_EQ(n->getGLProgramState(), nullptr);
    // Pairs with the retain above and leaves the pool's reference as the last one.
    first->release();
}
