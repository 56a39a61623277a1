// The screens' tutorial calls.
#include "screens/MapTutorial.h"

#if SCREENS_HAVE_TUTORIAL
#include "level/ftue/FTUEManager.h"
#endif

#if SCREENS_HAVE_TUTORIAL

// Passes each call straight to the FTUEManager singleton when the tutorial engine is built in, and
// otherwise gives fixed answers that let callers go on without a tutorial. Both halves must define
// the same methods, as only one is compiled.
bool MapTutorial::available() {
    return true;
}
bool MapTutorial::hasStep(int id) {
    return FTUEManager::getInstance()->getFTUEData(id) != nullptr;
}
bool MapTutorial::isFinished(int id) {
    return FTUEManager::getInstance()->isFTUEFinished(id);
}
bool MapTutorial::isDue(int id) {
    return FTUEManager::getInstance()->willDoFTUEInside(id);
}
bool MapTutorial::isDoing() {
    return FTUEManager::getInstance()->isDoingFTUE();
}
void MapTutorial::finishShown() {
    FTUEManager::getInstance()->finishFTUE(false);
}
bool MapTutorial::show(int id, std::function<void()> done) {
    FTUEManager::Callback callback;
    // An empty `done` leaves the callback empty too, instead of wrapping a function that cannot be
    // called.
    if (done) callback = [done](FTUEData*) { done(); };
    return FTUEManager::getInstance()->showFTUE(id, callback);
}

#else

bool MapTutorial::available() {
    return false;
}
bool MapTutorial::hasStep(int) {
    return false;
}
bool MapTutorial::isFinished(int) {
    return true;
}
bool MapTutorial::isDue(int) {
    return false;
}
bool MapTutorial::isDoing() {
    return false;
}
void MapTutorial::finishShown() {}
// `done` is not run here, so a caller must not count on it after a false.
bool MapTutorial::show(int, std::function<void()>) {
    return false;
}

#endif
