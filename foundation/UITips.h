// UITips: what the popups share: the one loader of editor layouts, and the bounce with
// which popups open and close and buttons draw the eye. Every action getter makes a new
// action, so one action never runs on two nodes.
#pragma once

#include <string>

namespace engine {
class ActionInterval;
class Node;
namespace ui {
class Layout;
}
} // namespace engine

class UITips {
public:
    // The root layout of an editor layout file, or null when the file holds none.
    static engine::ui::Layout* loadCsbFile(std::string path);
    // Scale 0.5, anchored at its centre in the middle of the window, the open bounce, and
    // the pop-up sound.
    static void widgetRunOpenAction(engine::Node* layout);
    // Scale to 1.1 in 0.2 s, 0.98 in 0.17 s, 1.0 in 0.16 s.
    static engine::ActionInterval* getOpenAction();
    // Scale to 1.1 in 0.2 s, then 0.5 in 0.17 s (0.37 s in all).
    static engine::ActionInterval* getCloseAction();
    // Forever: scale to (1.03 s, 0.94 s) in 0.3 s, then back to (s, s) in 0.3 s.
    static engine::ActionInterval* getNormalBtnAction(float s);
    // The animated close: the tap sound, the close bounce on `layout`, and `popup` removing
    // itself after it.
    static void closeWithAction(engine::Node* popup, engine::Node* layout);
};
