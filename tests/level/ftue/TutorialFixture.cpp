// The tutorial tests' fixture and screens.
#include "tests/level/ftue/TutorialFixture.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "platform/engine/scene/Scene.h"

#include <cstdio>

namespace ftue_test {

// Builds the screens and the stored state that the tutorial tests run against. Each screen
// registers a touch recorder when it enters the scene and takes it off when it exits, so its list
// shows which touches got past the overlay. Loading new files and simulating a restart both reload
// the step manager and then parse the screen file, because each keeps its own data.
const char kTwoSteps[] = R"(<ftue><root id="9"><ftueData id="901"/><ftueData id="902"/></root></ftue>)";

namespace {

// Rounds to whole points: cell (3, 4) has its centre at x = 50 + 3 * 70 + 35 and y = 200 + 4 * 70
// + 35, so it is recorded as "began 295,515".
std::string pointText(const char* phase, const engine::Vec2& p) {
    char text[64];
    snprintf(text, sizeof text, "%s %.0f,%.0f", phase, p.x, p.y);
    return text;
}

// The callbacks hold a bare pointer to the list, so the list must outlive the listener; each
// screen owns its list and drops the listener in onExit.
engine::EventListenerTouchOneByOne* recorder(engine::Node* node, std::vector<std::string>* touches) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    // This reference belongs to the caller, and drop() gives it back.
    l->retain();
    l->setSwallowTouches(true);
    l->onTouchBegan = [touches](engine::Touch* t, engine::Event*) {
        touches->push_back(pointText("began", t->getLocation()));
        // Claiming the touch is what lets its moved and ended calls reach this listener.
        return true;
    };
    l->onTouchMoved = [touches](engine::Touch* t, engine::Event*) {
        touches->push_back(pointText("moved", t->getLocation()));
    };
    l->onTouchEnded = [touches](engine::Touch* t, engine::Event*) {
        touches->push_back(pointText("ended", t->getLocation()));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void drop(engine::EventListenerTouchOneByOne*& l) {
    if (!l) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(l);
    l->release();
    l = nullptr;
}

} // namespace

BoardScreen* BoardScreen::create() {
    return engine::initOrNull(new BoardScreen(), [](BoardScreen* s) { return s->init(); });
}

bool BoardScreen::hasFTBoardCell(const engine::Vec2& cell) {
    // Cells run from 0 to 8 on both axes; 9 is already outside.
    return cell.x >= 0 && cell.x < 9 && cell.y >= 0 && cell.y < 9;
}

engine::Vec2 BoardScreen::getFTCellCentre(const engine::Vec2& cell) {
    return engine::Vec2(50 + cell.x * 70 + 35, 200 + cell.y * 70 + 35);
}

void BoardScreen::onEnter() {
    Layer::onEnter();
    _listener = recorder(this, &touches);
}

void BoardScreen::onExit() {
    drop(_listener);
    Layer::onExit();
}

MapScreen* MapScreen::create() {
    return engine::initOrNull(new MapScreen(), [](MapScreen* s) { return s->init(); });
}

void MapScreen::onEnter() {
    Layer::onEnter();
    _listener = recorder(this, &touches);
}

void MapScreen::onExit() {
    drop(_listener);
    Layer::onExit();
}

void TutorialTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils::getInstance()->addSearchPath(GAME_DATA_DIR);
    FTUIManager::getInstance(); // the UI delegate of the steps
}

void TutorialTest::TearDown() {
    EngineTest::TearDown();
}

void TutorialTest::load(const std::string& steps, const std::string& screens) {
    files.write("ftue/ftue.xml", steps);
    files.write("ftue/ftui.xml", screens);
    ftue()->reload();
    FTUIManager::getInstance()->parseFile();
}

// The returned pointer is only for looking at: the scene holds the screen, so after restart() a
// test puts a new one.
BoardScreen* TutorialTest::putBoardScreen() {
    BoardScreen* s = BoardScreen::create();
    scene()->addChild(s, 0, 3);
    return s;
}

MapScreen* TutorialTest::putMapScreen() {
    MapScreen* s = MapScreen::create();
    scene()->addChild(s, 0, 3);
    return s;
}

int TutorialTest::stored(int group) {
    // -1 means that nothing was stored, which keeps it apart from the 0 of a finished group.
    return engine::UserDefault::getInstance()->getIntegerForKey(FTUEManager::progressKey(group), -1);
}

void TutorialTest::restart() {
    // The settings are reread before the managers reload, so that progress comes from the stored
    // files and not from memory.
    engine::UserDefault::reloadForTesting();
    ftue()->reload();
    FTUIManager::getInstance()->parseFile();
    runNewScene();
}

} // namespace ftue_test
