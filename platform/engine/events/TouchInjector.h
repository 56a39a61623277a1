// Input from outside the engine, for tests and the host: touches at a design-space point
// (origin bottom-left) or a screen point (window pixels, origin top-left, converted by the
// view), and keys. Each call dispatches at once to the director's event dispatcher; no
// frame runs in between, so a caller that wants time to pass steps frames itself.
//
//   TouchInjector::tap(Vec2(320, 568));           // began then ended at the centre
//   TouchInjector::swipe(from, to, 4);            // began, 4 moves, ended
//   TouchInjector::pressBack();                   // the back key, pressed then released
//
// A touch id stays down from began to ended or cancelled; a move or end of an id that is
// not down is ignored, and beginning an id that is down cancels the old touch first.
#pragma once

#include "platform/engine/events/Event.h"
#include "platform/engine/base/Types.h"

namespace engine {

class TouchInjector {
public:
    static void touchBegan(const Vec2& point, int id = 0);
    static void touchMoved(const Vec2& point, int id = 0);
    static void touchEnded(const Vec2& point, int id = 0);
    static void touchCancelled(const Vec2& point, int id = 0);

    static void touchBeganAtScreen(const Vec2& screenPoint, int id = 0) {
        touchBegan(toDesign(screenPoint), id);
    }
    static void touchMovedAtScreen(const Vec2& screenPoint, int id = 0) {
        touchMoved(toDesign(screenPoint), id);
    }
    static void touchEndedAtScreen(const Vec2& screenPoint, int id = 0) {
        touchEnded(toDesign(screenPoint), id);
    }
    static void touchCancelledAtScreen(const Vec2& screenPoint, int id = 0) {
        touchCancelled(toDesign(screenPoint), id);
    }

    // Began and ended at one point.
    static void tap(const Vec2& point, int id = 0);
    static void tapAtScreen(const Vec2& screenPoint, int id = 0) { tap(toDesign(screenPoint), id); }
    // Began at `from`, `steps` evenly spaced moves ending on `to` (at least one), ended at `to`.
    static void swipe(const Vec2& from, const Vec2& to, int steps, int id = 0);
    static void swipeAtScreen(const Vec2& from, const Vec2& to, int steps, int id = 0) {
        swipe(toDesign(from), toDesign(to), steps, id);
    }

    static bool isTouchDown(int id = 0);

    static void pressKey(EventKeyboard::KeyCode key);
    static void releaseKey(EventKeyboard::KeyCode key);
    // A device back press: the key goes down and comes up. Screens act on the release.
    static void pressBack();

    // A window pixel in design space, through the view (or the window size without one).
    static Vec2 toDesign(const Vec2& screenPoint);
};

} // namespace engine
