// The help popup: its tabs, its picture grids and the cards under their rows.
#include "screens/UIHelpLayer.h"

#include "foundation/ConfigManage.h"
#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "screens/IntegerRef.h"
#include "screens/ScreenWidgets.h"

using namespace engine;
using W = ScreenWidgets;

namespace {

// Fills four tabbed picture lists from the help table and opens a text card below the row of a
// tapped picture. The position in kTabs links a tab's images, its list, its help type and its slot
// in _lists; the cell handlers pass that position plus one. initUI fills every list it finds up
// front and then selects the first tab, so later tab changes only swap pictures and visibility.
// Each cell carries its entry id through IntegerRef, and onClickCell uses it to look up the text
// and to recognise a card that is already open.
struct HelpTab {
    const char* image;
    const char* nameImage;
    const char* idle;
    const char* chosen;
    const char* list;
    E_TYPE_HELP type;
};
// The order matters: the switch in initUI, the scale and cup exceptions and getList all count on
// it. Tab number 3, for example, is kTabs[2], the ListViewObject list with TYPE_HELP_OBJECTS.
const HelpTab kTabs[4] = {
    {"Image_an1", "Image_dj", "ui/help/help_bt2_dj.png", "ui/help/help_bt1_dj.png", "ListViewItem", TYPE_HELP_ITEMS},
    {"Image_an2", "Image_wf", "ui/help/help_bt2_wf.png", "ui/help/help_bt1_wf.png", "ListViewGamePlay",
     TYPE_HELP_GAMEPLAY},
    {"Image_an3", "Image_ys", "ui/help/help_bt2_ys.png", "ui/help/help_bt1_ys.png", "ListViewObject",
     TYPE_HELP_OBJECTS},
    {"Image_an4", "Image_xc", "ui/help/help_bt2_xc.png", "ui/help/help_bt1_xc.png", "ListViewObjectCrash",
     TYPE_HELP_SPECIALS},
};
constexpr float kRowWidth = 520, kRowHeight = 137;

} // namespace

UIHelpLayer::UIHelpLayer() {
    setShowColorBack(true);
}

UIHelpLayer* UIHelpLayer::create() {
    return initOrNull(new UIHelpLayer(), [](UIHelpLayer* l) { return l->init(); });
}

bool UIHelpLayer::init() {
    if (!UIBaseLayer::init()) return false;
    _root = UITips::loadCsbFile("ui/Help.csb");
    if (_root) {
        addChild(_root);
        UITips::widgetRunOpenAction(_root);
    }
    initUI();
    return true;
}

void UIHelpLayer::initUI() {
    W::setOutline(W::findNode(_root, "bg"), "Label_50", Color4B(168, 82, 30, 255), 3);
    for (const HelpTab& tab : kTabs) W::onClick(_root, tab.image, [this](Ref* sender) { onClickTab(sender); });
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    // The lists are looked up before the fill and before onClickTab, since both skip a null entry.
    for (int t = 0; t < 4; ++t) {
        _lists[t] = W::find<ui::ListView>(_root, kTabs[t].list);
        if (_lists[t]) _lists[t]->setBounceEnabled(true);
    }
    ui::Layout* model = UITips::loadCsbFile("ui/Help_gz.csb");
    ConfigHelp* table = ConfigManage::getInstance()->getHelp();
    for (int t = 0; t < 4 && model; ++t) {
        if (!_lists[t]) continue;
        std::vector<T_HELP_DATA> entries = table->getDataVecByType(kTabs[t].type);
        // Kept across iterations: entry 0 gives j = 0, so a row exists before any cell is added,
        // and the next two cells reuse it.
        ui::Widget* row = nullptr;
        for (size_t i = 0; i < entries.size(); ++i) {
            const size_t j = i % 3;
            if (j == 0) {
                row = ui::Widget::create();
                // Entry 7 goes to row 2, column 1. Row tags share their numbers with kCardTag, so
                // a list must stay below 510 full rows (1530 pictures), or the search for the card
                // would find a row.
                row->setTag(static_cast<int>(i / 3));
                row->setContentSize(Size(kRowWidth, kRowHeight));
                _lists[t]->pushBackCustomItem(row);
            }
            auto* cell = dynamic_cast<ui::Widget*>(model->clone());
            // t is captured by value because the handler runs long after the loop variable is
            // gone.
            W::onClick(cell, [this, t](Ref* sender) {
                switch (t) {
                case 0: onClickCellItem(sender); break;
                case 1: onClickCellGameplay(sender); break;
                case 2: onClickCellObject(sender); break;
                default: onClickCellCrash(sender); break;
                }
            });
            IntegerRef::attach(cell, entries[i].getId());
            auto* picture = W::find<ui::ImageView>(cell, "Image_item");
            if (picture) picture->loadTexture(entries[i].getPicture());
            if (t == 0 && picture) picture->setScale(0.7f);
            if (t == 3) W::setVisible(cell, "Image_cup", false);
            cell->setAnchorPoint(Vec2(0.5f, 0.5f));
            // The anchor is the cell's centre, so the three columns are centred at about x 87, 260
            // and 433 in a row 520 wide.
            cell->setPosition(kRowWidth / 6 + kRowWidth / 3 * static_cast<float>(j), kRowHeight / 2);
            row->addChild(cell);
        }
    }
    // Goes through the normal tap path so that exactly the first tab's list starts visible.
    onClickTab(W::findNode(_root, "Image_an1"));
}

// Works in two passes: first all tabs go back to idle and all lists are hidden, then the tapped
// tab is highlighted. No record of the previous tab is needed.
void UIHelpLayer::onClickTab(Ref* sender) {
    auto* tapped = dynamic_cast<ui::ImageView*>(sender);
    if (!tapped) return;
    for (int t = 0; t < 4; ++t) {
        auto* tab = W::find<ui::ImageView>(_root, kTabs[t].image);
        if (tab) tab->loadTexture("ui/help/help_an_2.png");
        if (auto* name = W::find<ui::ImageView>(tab, kTabs[t].nameImage)) {
            name->loadTexture(kTabs[t].idle);
            name->setPosition(56, 20);
        }
        if (_lists[t]) _lists[t]->setVisible(false);
    }
    tapped->loadTexture("ui/help/help_an_1.png");
    for (int t = 0; t < 4; ++t) {
        // The tapped node is matched by name, so the image names in kTabs must be those of the
        // layout.
        if (tapped->getName() != kTabs[t].image) continue;
        if (auto* name = W::find<ui::ImageView>(tapped, kTabs[t].nameImage)) {
            name->loadTexture(kTabs[t].chosen);
            name->setPosition(70, 26);
        }
        if (_lists[t]) _lists[t]->setVisible(true);
    }
}

// This and the next three handlers differ only in the tab number they pass, which counts from 1.
void UIHelpLayer::onClickCellItem(Ref* sender) {
    onClickCell(sender, 1);
}

void UIHelpLayer::onClickCellGameplay(Ref* sender) {
    onClickCell(sender, 2);
}

void UIHelpLayer::onClickCellObject(Ref* sender) {
    onClickCell(sender, 3);
}

void UIHelpLayer::onClickCellCrash(Ref* sender) {
    onClickCell(sender, 4);
}

void UIHelpLayer::onClickCell(Ref* sender, int tab) {
    ui::ListView* list = getList(tab);
    auto* cell = dynamic_cast<Node*>(sender);
    if (!list || !cell) return;
    const int id = IntegerRef::valueOf(sender);
    // Tapping the picture whose card is open changes nothing. Any other card is removed before the
    // row's index is taken: with a card at index 1, row 1 moves from index 2 back to 1, and the
    // new card goes in at 2.
    if (ui::Widget* card = list->getItemByTag(kCardTag)) {
        if (IntegerRef::valueOf(card) == id) return;
        list->removeItem(list->getIndex(card));
    }
    // The index is in range because getList has already returned null for a tab outside 1 to 4.
    T_HELP_DATA entry = ConfigManage::getInstance()->getHelp()->getDataByTypeOfID(kTabs[tab - 1].type, id);
    ui::Widget* card = loadTipByInfo(entry);
    if (!card) return;
    card->setTag(kCardTag);
    // The id on the card is what the next tap compares with.
    IntegerRef::attach(card, id);
    auto* row = dynamic_cast<ui::Widget*>(cell->getParent());
    const int index = list->getIndex(row) + 1;
    if (tab == 1) {
        // The items list keeps its place while the card goes in.
        const Vec2 saved = list->getInnerContainerPosition();
        list->insertCustomItem(card, index);
        // The position is restored by an action, after the insertion, and not at once. Stopping
        // earlier actions drops a restore still waiting from a previous tap, which would bring
        // back an older position.
        list->stopAllActions();
        list->runAction(CallFunc::create([list, saved] { list->setInnerContainerPosition(saved); }));
    } else {
        list->insertCustomItem(card, index);
    }
}

// Returns the card without tag or id; onClickCell has to set both before the card can be found
// again.
ui::Widget* UIHelpLayer::loadTipByInfo(T_HELP_DATA& info) {
    ui::Layout* card = UITips::loadCsbFile("ui/Help_ts.csb");
    if (!card) return nullptr;
    W::setText(card, "label_title", info.getTitle());
    W::setText(card, "label_des", info.getDescription());
    return card;
}
