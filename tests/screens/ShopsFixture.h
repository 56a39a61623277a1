// Fixture of the screens' tests: the profile fixture's simulated time, running scene and
// temporary writable folder, with the sample game's data behind that folder (a test writes
// a table into the folder to replace the sample's), a current screen root on the scene for
// the popups to charge and open on, the price texts of one country, and the sounds and
// toasts the popups play and show.
//
//   auto* shop = open(UIShopLayer::create());       // on the screen, its open bounce done
//   tapWidget(shop, "Button_close");                // a tap at the widget's centre
#pragma once

#include "foundation/MainLayer.h"
#include "platform/engine/base/Types.h"
#include "tests/foundation/ProfileFixture.h"

#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Widget;
}
} // namespace engine

namespace shops_test {

// A screen root of no particular kind (its Tag() is settable).
class TestScreen : public MainLayer {
public:
    static TestScreen* create();
    int Tag() override { return tag; }
    int tag = 2;
};

class ShopsFixture : public foundation_test::ProfileFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the popup to the screen (z 1 unless given) and runs its 0.53 s open bounce. The
    // popup is held until the test ends, so a test can still look at it once it has closed.
    template <typename T>
    T* open(T* popup, int z = 1, int tag = -1) {
        addToScreen(popup, z, tag);
        return popup;
    }
    void addToScreen(engine::Node* popup, int z, int tag);

    // The first visible widget of the name under `root`; fails the test when there is none.
    static engine::ui::Widget* widget(engine::Node* root, const std::string& name);
    // A tap through the dispatcher at the centre of the widget; false when it is missing.
    static bool tapWidget(engine::Node* root, const std::string& name);
    static bool tapWidget(engine::ui::Widget* widget);
    static engine::Vec2 centreOf(engine::Node* node);
    // The popup's first child of kind T at any depth, or null.
    template <typename T>
    static T* findKind(engine::Node* root) {
        if (auto* hit = dynamic_cast<T*>(root)) return hit;
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren())
            if (T* hit = findKind<T>(child)) return hit;
        return nullptr;
    }
    // The number of nodes of kind T at any depth under root.
    template <typename T>
    static int countKind(engine::Node* root) {
        if (!root) return 0;
        int n = dynamic_cast<T*>(root) ? 1 : 0;
        for (engine::Node* child : root->getChildren()) n += countKind<T>(child);
        return n;
    }

    static void setCoins(unsigned coins);
    static void setCatCoins(unsigned catCoins);

    TestScreen* screen = nullptr;
    std::vector<std::string> toasts;
    std::vector<std::string> sounds;
    std::vector<engine::Node*> held;
};

} // namespace shops_test
