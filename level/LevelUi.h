// LevelUi: the few widget chores every level layout needs: finding a widget of a kind by
// name under a layout root, writing a text into whichever text widget a name holds, and
// binding a button's click. Missing widgets are skipped, so a layout without an optional
// widget never crashes the screen.
//
//   LevelUi::setText(hud, "BitmapLabel_moves", "25");
//   LevelUi::onClick(layout, "Button_close", [this](engine::Ref* s) { onClickClose(s); });
#pragma once

#include "platform/engine/ui/UIHelper.h"
#include "platform/engine/ui/Widget.h"

#include <functional>
#include <string>

class LevelUi {
public:
    // The first widget named `name` under `root` (the root included), of kind T; null when
    // there is none or it is of another kind.
    template <typename T = engine::ui::Widget>
    static T* find(engine::Node* root, const std::string& name) {
        return root ? dynamic_cast<T*>(engine::ui::Helper::seekNodeByName(root, name)) : nullptr;
    }
    // Writes `text` into the text, text atlas or bitmap-font text named `name`; false when
    // there is no such widget.
    static bool setText(engine::Node* root, const std::string& name, const std::string& text);
    static bool setText(engine::Node* widget, const std::string& text);
    // The text shown by a text widget, "" for any other node.
    static std::string textOf(engine::Node* widget);
    // Binds the click of the button named `name`; answers the button (null when none).
    static engine::ui::Widget* onClick(engine::Node* root, const std::string& name,
                                       const std::function<void(engine::Ref*)>& callback);
    static void setVisible(engine::Node* root, const std::string& name, bool visible);
    // "%d" of a number.
    static std::string number(int n) { return std::to_string(n); }
};
