// Scroll, list and page views: item order and layout, the inner container, dragging with
// and without bounce, a drag taken over from a button, pages set at once or scrolled to.
#include "platform/engine/events/TouchInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/UIHelper.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using testing_support::PackagedFiles;

namespace {

// Drives a list and a page view with injected touches and stepped time, then checks item order,
// positions and where the inner container comes to rest. The fixture puts an empty 300 x 200 list
// with 10 between items into the scene, the tests fill it with tagged rows, and the order is read
// back as a list of tags. Container positions are offsets from the view: for the list, y = 200 -
// height shows the top and y = 0 shows the bottom.
ui::Layout* row(int tag, float height) {
    ui::Layout* r = ui::Layout::create();
    r->setContentSize(Size(300, height));
    r->setTag(tag);
    r->setName("row" + std::to_string(tag));
    return r;
}

std::vector<int> tagsOf(const ui::ListView* list) {
    std::vector<int> tags;
    for (const ui::Widget* w : list->getItems()) tags.push_back(w->getTag());
    return tags;
}

class ContainerViewsTest : public PackagedFiles {
protected:
    void SetUp() override {
        // Must come first, since the lines below already use the scene.
        PackagedFiles::SetUp();
        list = ui::ListView::create();
        list->setContentSize(Size(300, 200));
        list->setPosition(Vec2(100, 100));
        list->setItemsMargin(10);
        scene()->addChild(list);
        frames(1);
    }
    ui::ListView* list = nullptr;
};

TEST_F(ContainerViewsTest, ItemsPushInsertRemoveAndFindByTag) {
    list->pushBackCustomItem(row(1, 80));
    list->pushBackCustomItem(row(2, 80));
    list->insertCustomItem(row(3, 80), 0);
    // An index past the end appends, so 99 lands in slot 3.
    list->insertCustomItem(row(4, 80), 99);
    EXPECT_EQ(tagsOf(list), (std::vector<int>{3, 1, 2, 4}));
    // Top down: the inner container is 4 x 80 + 3 x 10 = 350 high.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 350));
    // y grows upward, so the first row sits at 350 - 80 = 270 and each later one is 80 + 10 = 90
    // lower, down to 0.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 270));
    EXPECT_EQ(list->getItem(3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -150)) << "the top shows";
    EXPECT_EQ(list->getChildByTag(2), list->getItem(2));
    EXPECT_EQ(list->getItemByTag(4), list->getItem(3));
    EXPECT_EQ(list->getChildByName("row1"), list->getItem(1));
    EXPECT_EQ(ui::Helper::seekWidgetByTag(list, 4), list->getItem(3));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);

    list->removeItem(0);
    EXPECT_EQ(tagsOf(list), (std::vector<int>{1, 2, 4}));
    // Three rows make 3 x 80 + 2 x 10 = 260, so the new first row moves to 260 - 80 = 180.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 180));
    // Index 7 is out of range and removes nothing, which leaves tag 4 for removeLastItem.
    list->removeItem(7);
    list->removeLastItem();
    EXPECT_EQ(tagsOf(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list->getItem(5), nullptr);
    // Two rows need only 80 + 10 + 80 = 170, so the height is held at the view's 200.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 200)) << "never smaller than the view";
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildByTag(1), nullptr);

    // Default items are clones of the model.
    list->setItemModel(row(9, 50));
    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    EXPECT_EQ(tagsOf(list), (std::vector<int>{9, 9}));
    // Both carry the model's tag 9 but are separate widgets.
    EXPECT_NE(list->getItem(0), list->getItem(1));
}

TEST_F(ContainerViewsTest, DraggingStaysInsideWithoutBounceAndSpringsBackWithIt) {
    for (int i = 1; i <= 5; ++i) list->pushBackCustomItem(row(i, 80)); // 440 high: positions -240..0
    ASSERT_EQ(list->getInnerContainerPosition().y, -240);
    // The container follows the finger one to one: -240 + 100 = -140.
    TouchInjector::swipe(Vec2(200, 150), Vec2(200, 250), 4); // drag up 100
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140);
    TouchInjector::swipe(Vec2(200, 150), Vec2(200, 290), 4); // up 140 more: stops at the bottom end
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);

    list->setBounceEnabled(true);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240);
    TouchInjector::swipe(Vec2(200, 250), Vec2(200, 150), 4); // pull down past the top by 100
    EXPECT_LT(list->getInnerContainerPosition().y, -240) << "pulled past the end";
    EXPECT_TRUE(list->isAutoScrolling());
    // The extra 0.05 s carries the clock past the end of the spring back, so the position can be
    // compared exactly.
    seconds(ui::ScrollView::kBounceBackTime + 0.05);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240);

    list->setInnerContainerPosition(Vec2(0, -60));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -60));
    // With false the pace is even: 60 units in 0.5 s leaves -30 at half time. The 1.5 tolerance
    // equals 0.0125 s of travel.
    list->scrollToBottom(0.5f, false);
    seconds(0.25);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -30, 1.5);
    seconds(0.3);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ContainerViewsTest, ADragThatBeganOnAButtonScrollsAndDoesNotClick) {
    for (int i = 1; i <= 5; ++i) list->pushBackCustomItem(row(i, 80));
    // The image has to be packed before the button that loads it is created.
    pack({{"b.png", png(100, 40)}});
    auto* button = ui::Button::create("b.png");
    button->setPosition(Vec2(150, 40));
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    list->getItem(0)->addChild(button);
    frames(1);
    Vec2 onButton = button->convertToWorldSpace(Vec2(50, 20));
    // A plain tap has to click first; otherwise an unchanged count after the drag would prove
    // nothing.
    tap(onButton);
    EXPECT_EQ(clicks, 1);
    float before = list->getInnerContainerPosition().y;
    // From -240 the drag ends at -180, well inside the range, so no clamping hides lost movement.
    // The full 60 counts, including the part made before the list took over.
    TouchInjector::swipe(onButton, onButton + Vec2(0, 60), 6);
    EXPECT_EQ(clicks, 1) << "the list took the drag";
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, before + 60);
}

TEST_F(ContainerViewsTest, PagesSetAtOnceOrScrolledToWithOneTurningEvent) {
    auto* pages = ui::PageView::create();
    pages->setContentSize(Size(640, 400));
    for (int i = 0; i < 4; ++i) pages->addPage(ui::Layout::create());
    int turns = 0;
    pages->addEventListener([&](Ref*, ui::PageView::EventType) { ++turns; });
    scene()->addChild(pages);
    frames(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // Pages stand side by side, one view width apart: 2 x 640 = 1280.
    EXPECT_EQ(pages->getPage(2)->getPosition(), Vec2(1280, 0));

    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-1280, 0)) << "no scrolling";
    EXPECT_EQ(turns, 0);

    pages->scrollToPage(3);
    // The index changes only when the scroll ends, not when it is requested.
    EXPECT_EQ(pages->getCurrentPageIndex(), 2) << "still turning";
    seconds(0.15);
    EXPECT_GT(pages->getInnerContainerPosition().x, -1920);
    EXPECT_LT(pages->getInnerContainerPosition().x, -1280);
    // Together with the 0.15 s already run, this exceeds the whole scroll time, so the page has
    // settled at -3 x 640 = -1920.
    seconds(ui::PageView::kPageScrollTime);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-1920, 0));
    EXPECT_EQ(turns, 1);

    // A swipe to the right past half a page turns back one page; a short one springs back.
    TouchInjector::swipe(Vec2(100, 200), Vec2(450, 200), 5);
    seconds(0.4);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // 100 is under 320, so the page returns to -1280 and turns stays at 2.
    TouchInjector::swipe(Vec2(100, 200), Vec2(200, 200), 5);
    seconds(0.4);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-1280, 0));
    EXPECT_EQ(turns, 2);
    // With four pages the last index is 3, so 10 ends there.
    pages->setCurrentPageIndex(10);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3) << "clamped";
}

} // namespace
