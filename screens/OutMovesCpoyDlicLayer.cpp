// The side mode's out-of-moves offer.
#include "screens/OutMovesCpoyDlicLayer.h"

#include "foundation/CUserInfo.h"
#include "foundation/MainLayer.h"
#include "foundation/Services.h"
#include "foundation/Zq_Tool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Widget.h"
#include "screens/ScreenWidgets.h"
#include "services/game/EventDataU.h"

using namespace engine;
using W = ScreenWidgets;

// Draws the side mode's five levels as passed, current or still ahead, by comparing each number
// with the current level in the user's profile. The drawing is done once in init(), so a level
// change while the popup is open does not show. A tap on buy is reported as an event and then
// handed to the current screen as an order.
OutMovesCpoyDlicLayer* OutMovesCpoyDlicLayer::create() {
    return initOrNull(new OutMovesCpoyDlicLayer(), [](OutMovesCpoyDlicLayer* l) { return l->init(); });
}

bool OutMovesCpoyDlicLayer::init() {
    if (!initWithLayout("GUI/Moxipop_OutMoves_Cpoy_%d.json")) return false;
    W::onClick(_root, "Button_close", [this](Ref* sender) { onClickClose(sender); });
    W::onClick(_root, "Button_buy", [this](Ref* sender) { onClickBuy(sender); });
    Node* cat = W::findNode(_root, "img_cat");
    if (cat) {
        cat->setScale(0.9f);
        cat->setVisible(false);
        auto* move = MoveBy::create(0.5f, Vec2(0, 10));
        // The cat rises 10 units in half a second and sinks back in the next half, so the loop
        // ends where it began and does not drift.
        cat->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
    }
    W::setText(_root, "AtlasLabel_cost", Zq_Tool::sharedTool()->intToString(38));
    const int current = CUserInfo::sharedUserInfo()->getCopyDlicCurLever();
    // Levels count from 1 but the layout's nodes from 0: level 3 is img_level_2 with the picture
    // MWZL_sz_3.png. If the current level is 3, levels 1 and 2 take the first branch, 3 the
    // second, and 4 and 5 the last. A current level outside 1 to 5 matches none, and the cat stays
    // hidden.
    for (int i = 1; i <= 5; ++i) {
        auto* level = W::find<ui::ImageView>(_root, "img_level_" + std::to_string(i - 1));
        if (!level) continue;
        level->setScale(1);
        W::setImage(level, "img_stage", "GUI/leverCopy/num/MWZL_sz_" + std::to_string(i) + ".png");
        Node* select = W::findNode(level, "img_select");
        if (i < current) {
            level->loadTexture("GUI/leverCopy/MWZL_xgk_1.png");
            if (select) select->setVisible(true);
        } else if (i == current) {
            level->loadTexture("GUI/leverCopy/MWZL_xgk_1.png");
            level->setScale(1.4f);
            if (select) select->setVisible(false);
            if (cat) {
                // The cat stands over the level in its own parent's space.
                cat->setPosition(cat->getParent()->convertToNodeSpace(
                                     level->getParent()->convertToWorldSpace(level->getPosition())) +
                                 Vec2(-6, 80));
                cat->setVisible(true);
            }
        } else {
            level->loadTexture("GUI/leverCopy/MWZL_xgk_2.png");
            if (select) select->setVisible(false);
        }
    }
    return true;
}

void OutMovesCpoyDlicLayer::onClickBuy(Ref*) {
    Services::get().callPlayEffect("sounds/tap.mp3");
    EventDataU::onEvent("tap_delicious", "morestep5");
    if (MainLayer* screen = MainLayer::getInstance())
        screen->orderByIndex(6);
    else
        log("side mode: no current screen for order 6");
}
