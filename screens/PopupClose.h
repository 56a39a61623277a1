// The small popups' close sequence: the close bounce on the panel, then the popup removes
// itself (with clean-up) 0.37 s later. Asking again before the removal only repeats the
// bounce; the removal ends the popup's pending actions.
#pragma once

namespace engine {
class Node;
}

void runPopupCloseSequence(engine::Node* popup, engine::Node* panel);
