// The layout loader over files in a package: the node tree of every kind, the editor's
// extension data, recursive search, deep clones, and malformed files loading as null with
// one log line naming the file and the fault.
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutLoader.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/UIHelper.h"
#include "tests/platform/engine/PackagedFiles.h"

using namespace engine;
using testing_support::PackagedFiles;

namespace {

// The layout is JSON text although it is packed under a .csb name. Its numbers let the tests work
// out sizes by hand: a letter is half its font size wide, so "Shop" at 20 is 40 wide, and the
// digit strip of 216 holds 12 cells of 18. The two rows share a name and differ by tag. Names,
// tags and action tags here are what the tests search for, so change them together.
const char* const kPopup = R"({
  "type": "layout", "version": 1,
  "root": {"kind": "Layout", "name": "Panel_root", "size": [640, 1136], "backgroundColor": [0, 0, 0],
    "backgroundOpacity": 128, "children": [
    {"kind": "ImageView", "name": "Image_bg", "image": "ui/bg.png", "position": [320, 568]},
    {"kind": "Button", "name": "Button_close", "tag": 7, "normal": "ui/close.png", "pressed": "ui/close_p.png",
     "position": [600, 1100], "actionTag": 31, "customProperty": "sound=tap"},
    {"kind": "Layout", "name": "Panel_info", "position": [20, 200], "size": [600, 300], "children": [
      {"kind": "Text", "name": "txt_title", "text": "Shop", "fontSize": 20, "position": [300, 280]},
      {"kind": "TextAtlas", "name": "txt_sl", "text": "/12", "charMap": "ui/digits.png", "itemWidth": 18,
       "itemHeight": 26, "startChar": "/"},
      {"kind": "LoadingBar", "name": "xx_jdt", "image": "ui/bar.png", "percent": 40},
      {"kind": "CheckBox", "name": "cb_agree", "background": "ui/box.png", "cross": "ui/tick.png", "selected": true},
      {"kind": "Slider", "name": "sl_volume", "bar": "ui/bar.png", "ball": "ui/ball.png", "percent": 25},
      {"kind": "TextField", "name": "TextField_input", "placeholder": "code", "maxLength": 8},
      {"kind": "RichText", "name": "rich", "elements": [{"type": "text", "text": "ab", "fontSize": 20},
                                                        {"type": "image", "image": "ui/ball.png"}]},
      {"kind": "Sprite", "name": "fruit", "image": "ui/ball.png", "actionTag": 5}
    ]},
    {"kind": "ListView", "name": "ListViewItems", "size": [300, 200], "itemsMargin": 10, "children": [
      {"kind": "Layout", "name": "row", "tag": 1, "size": [300, 80]},
      {"kind": "Layout", "name": "row", "tag": 2, "size": [300, 80]}
    ]},
    {"kind": "PageView", "name": "PageView_All", "size": [640, 400], "page": 1, "children": [
      {"kind": "Layout", "name": "page0"}, {"kind": "Layout", "name": "page1"}
    ]}
  ]}
})";

// Each test gets a fresh package holding the layout and the pictures it names, then builds its own
// tree through load().
class LayoutLoaderTest : public PackagedFiles {
protected:
    // The base fixture is set up first, since pack() relies on it. The pictures have mostly
    // different sizes, so a size taken from the wrong file shows up in the checks.
    void SetUp() override {
        PackagedFiles::SetUp();
        pack({{"res/popup.csb", kPopup},
              {"ui/bg.png", png(640, 1136)},
              {"ui/close.png", png(60, 50)},
              {"ui/close_p.png", png(60, 50)},
              {"ui/digits.png", png(216, 26)},
              {"ui/bar.png", png(400, 20)},
              {"ui/box.png", png(40, 40)},
              {"ui/tick.png", png(30, 30)},
              {"ui/ball.png", png(24, 24)}});
    }

    // Gives null both when loading fails and when the root is some other kind of node, so callers
    // assert on the result before using it. EXPECT is used because ASSERT cannot return from a
    // function that has a result; the log text shows why a load failed.
    ui::Layout* load() {
        Node* root = LayoutLoader::createNode("res/popup.csb");
        EXPECT_NE(root, nullptr) << ndk::LogSink::text();
        return dynamic_cast<ui::Layout*>(root);
    }
};

TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsPropertiesFromThePackage) {
    ui::Layout* root = load();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));
    // The file gives a background colour but no colour type, so the colour alone must switch the
    // fill to solid.
    EXPECT_EQ(root->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(root->getBackGroundColorOpacity(), 128);

    auto* bg = dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(root, "Image_bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(640, 1136)) << "the picture's size";
    EXPECT_EQ(bg->getPosition(), Vec2(320, 568));

    // getChildByName is enough for a direct child of the root. Nodes inside Panel_info need one of
    // the recursive searches used further down.
    auto* close = dynamic_cast<ui::Button*>(root->getChildByName("Button_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTag(), 7);
    // The layout gives the button no size, so it takes that of its normal picture, 60 x 50.
    EXPECT_EQ(close->getContentSize(), Size(60, 50));
    // The file has no key for touch: a loaded button must accept it by default.
    EXPECT_TRUE(close->isTouchEnabled());

    // Deep in the tree: found by the recursive searches.
    auto* title = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "txt_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Shop");
    EXPECT_EQ(title->getContentSize(), Size(40, 20)) << "4 Latin letters of size 20";
    auto* atlas = dynamic_cast<ui::TextAtlas*>(root->findChildRecursive("txt_sl"));
    ASSERT_NE(atlas, nullptr);
    // Three characters, "/12", in cells of 18 x 26: 3 x 18 = 54 wide. The slash counts as a glyph
    // because the strip starts with it.
    EXPECT_EQ(atlas->getContentSize(), Size(54, 26));
    EXPECT_FLOAT_EQ(dynamic_cast<ui::LoadingBar*>(root->findChildRecursive("xx_jdt"))->getPercent(), 40);
    EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(root->findChildRecursive("cb_agree"))->isSelected());
    EXPECT_EQ(dynamic_cast<ui::Slider*>(root->findChildRecursive("sl_volume"))->getPercent(), 25);
    auto* field = dynamic_cast<ui::TextField*>(root->findChildRecursive("TextField_input"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "code");
    EXPECT_EQ(field->getMaxLength(), 8);
    auto* rich = dynamic_cast<ui::RichText*>(root->findChildRecursive("rich"));
    ASSERT_NE(rich, nullptr);
    // The width adds up, 2 x 10 + 24 = 44, while the height is that of the tallest element, the
    // picture's 24 over the text's 20.
    EXPECT_EQ(rich->getContentSize(), Size(44, 24)) << "two letters of 10 and a picture of 24";
    auto* fruit = dynamic_cast<Sprite*>(root->findChildRecursive("fruit"));
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->getContentSize(), Size(24, 24));

    auto* list = dynamic_cast<ui::ListView*>(root->getChildByName("ListViewItems"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);
    auto* pages = dynamic_cast<ui::PageView*>(root->getChildByName("PageView_All"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2u);
    // Page indexes start at zero, so "page": 1 is the second of the two pages.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(LayoutLoaderTest, ExtensionDataCarriesTheCustomPropertyAndActionTag) {
    ui::Layout* root = load();
    ASSERT_NE(root, nullptr);
    auto* close = dynamic_cast<ui::Widget*>(root->getChildByName("Button_close"));
    auto* data = editor::ComExtensionData::getFrom(close);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionTag(), 31);
    EXPECT_EQ(data->getCustomProperty(), "sound=tap");
    // The action tag is readable from the widget as well as from its extension data, and both must
    // agree.
    EXPECT_EQ(close->getActionTag(), 31);
    EXPECT_EQ(ui::Helper::seekActionWidgetByActionTag(root, 31), close);
    // A sprite, not a widget, carries it too: timelines find nodes of any kind by it.
    EXPECT_EQ(editor::ComExtensionData::getFrom(root->findChildRecursive("fruit"))->getActionTag(), 5);
    // The root has neither an action tag nor a custom property in the file, so it carries no
    // extension data and the lookup gives null.
    EXPECT_EQ(editor::ComExtensionData::getFrom(root), nullptr);
}

TEST_F(LayoutLoaderTest, CloneIsDeepAndIndependent) {
    ui::Layout* root = load();
    ASSERT_NE(root, nullptr);
    int clicks = 0;
    auto* close = dynamic_cast<ui::Button*>(root->getChildByName("Button_close"));
    // The listener is added before the clone is made, because the end of the test expects the copy
    // to have taken it over.
    close->addClickEventListener([&](Ref*) { ++clicks; });

    ui::Widget* copy = root->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<ui::Layout*>(copy), nullptr);
    auto* copyClose = dynamic_cast<ui::Button*>(copy->getChildByName("Button_close"));
    ASSERT_NE(copyClose, nullptr);
    // A different object with the same name, picture, action tag and custom property: the child
    // was copied, not shared.
    EXPECT_NE(copyClose, close);
    EXPECT_EQ(copyClose->getNormalFile(), "ui/close.png");
    EXPECT_EQ(copyClose->getActionTag(), 31);
    EXPECT_EQ(copyClose->getCustomProperty(), "sound=tap");
    auto* copyTitle = dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(copy, "txt_title"));
    ASSERT_NE(copyTitle, nullptr);
    // Changing the copy's text must leave the original at "Shop", which would fail if the two
    // trees shared the node.
    copyTitle->setString("Changed");
    EXPECT_EQ(dynamic_cast<ui::Text*>(ui::Helper::seekWidgetByName(root, "txt_title"))->getString(), "Shop");
    EXPECT_NE(copy->findChildRecursive("fruit"), nullptr) << "plain sprites are copied too";
    auto* copyList = dynamic_cast<ui::ListView*>(copy->getChildByName("ListViewItems"));
    ASSERT_NE(copyList, nullptr);
    EXPECT_EQ(copyList->getItems().size(), 2u);
    // The same index in both lists must give different rows. The count alone would not show that
    // the items were copied.
    EXPECT_NE(copyList->getItem(0), dynamic_cast<ui::ListView*>(root->getChildByName("ListViewItems"))->getItem(0));

    // The copy's button calls the same listener.
    scene()->addChild(copy);
    frames(1);
    // (30, 25) is the middle of the 60 x 50 button in its own space, converted to the screen point
    // that the tap needs. The original tree is not in the scene, so the click can come only from
    // the copy.
    tap(copyClose->convertToWorldSpace(Vec2(30, 25)));
    EXPECT_EQ(clicks, 1);
}

// The faults fall into two groups: files that are not a layout at all, and layouts with one bad
// value. For the second group the log must give the path to the value, such as
// root.children[0].fontSize, so that the author of a large file can find it.
TEST_F(LayoutLoaderTest, MalformedFilesLoadAsNullWithOneLogLine) {
    // The fault is a fragment of the expected log line, not the whole line, so the wording around
    // it may change.
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"res/not_json.csb", "{\"type\": \"layout\", \"root\": {", "not JSON at offset"},
        {"res/no_type.csb", R"({"root": {"kind": "Layout"}})", "not \"layout\""},
        {"res/no_root.csb", R"({"type": "layout"})", "no \"root\""},
        {"res/unknown.csb", R"({"type": "layout", "root": {"kind": "Layout", "children": [{"kind": "Gizmo"}]}})",
         "root.children[0].kind: unknown kind \"Gizmo\""},
        {"res/bad_position.csb", R"({"type": "layout", "root": {"kind": "Layout", "position": "middle"}})",
         "root.position: expected [a, b]"},
        {"res/bad_child.csb",
         R"({"type": "layout", "root": {"kind": "Layout", "children": [{"kind": "Text", "fontSize": "big"}]}})",
         "root.children[0].fontSize: expected a number"},
        {"res/bad_choice.csb", R"({"type": "layout", "root": {"kind": "ListView", "direction": "diagonal"}})",
         "root.direction: expected one of vertical|horizontal|both|none"},
    };
    Members members;
    for (const Case& c : cases) members.emplace_back(c.name, c.bytes);
    // All the cases are packed at once and then loaded one by one by name.
    pack(members);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count of one line below covers this load alone.
        ndk::LogSink::clear();
        EXPECT_EQ(LayoutLoader::createNode(c.name), nullptr);
        std::vector<std::string> lines = logLines("LayoutLoader");
        // ASSERT rather than EXPECT, because the next checks read lines[0] and an empty list has
        // none.
        ASSERT_EQ(lines.size(), 1u) << ndk::LogSink::text();
        EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
    }
    ndk::LogSink::clear();
    // This name was never packed. A missing file follows the same rule as a malformed one: null
    // and one line with its name.
    EXPECT_EQ(LayoutLoader::createNode("res/missing.csb"), nullptr);
    ASSERT_EQ(logLines("LayoutLoader").size(), 1u);
    EXPECT_NE(logLines("LayoutLoader")[0].find("\"res/missing.csb\": missing file"), std::string::npos);
    // The same faults through the ".json" reader, and a root that is no widget.
    pack({{"ui/plain.json", R"({"type": "layout", "root": {"kind": "Node"}})"}});
    ndk::LogSink::clear();
    // The layout itself is well formed, but a plain Node cannot be returned as a widget. The
    // reader reports this under its own log tag, so the lines are looked up by "WidgetReader"
    // instead of "LayoutLoader".
    EXPECT_EQ(editor::WidgetReader::getInstance()->widgetFromJsonFile("ui/plain.json"), nullptr);
    ASSERT_EQ(logLines("WidgetReader").size(), 1u);
    EXPECT_NE(logLines("WidgetReader")[0].find("the root is not a widget"), std::string::npos);
}

TEST_F(LayoutLoaderTest, DumpNamesWidgetsByClassWithTheirTexts) {
    ui::Layout* root = load();
    ASSERT_NE(root, nullptr);
    // The dump starts from the running scene, so the loaded tree has to be added to it first.
    scene()->addChild(root);
    std::string dump = Director::getInstance()->dumpScene();
    // Widgets are printed with their ui:: prefix and the name from the layout file, which lets a
    // dump be matched against the file. The sprite checked last is no widget and is expected as
    // plain "Sprite".
    EXPECT_NE(dump.find("ui::Layout name=\"Panel_root\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("ui::Text name=\"txt_title\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"Shop\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("ui::TextAtlas name=\"txt_sl\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Sprite name=\"fruit\""), std::string::npos) << dump;
}

} // namespace
