// The small popups' close sequence.
#include "screens/PopupClose.h"

#include "foundation/UITips.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Node.h"

// Plays the bounce on the panel but times the removal on the popup itself, so a null panel still
// closes and a null popup does nothing.
void runPopupCloseSequence(engine::Node* popup, engine::Node* panel) {
    if (!popup) return;
    if (panel) panel->runAction(UITips::getCloseAction());
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(0.37f), engine::RemoveSelf::create(true), nullptr));
}
