/*
 * Lays pages in a row inside the scroll view's inner container and shows page i by moving the
 * container to x = -i * width. _pages holds the order, _currentPage the settled page (-1 when
 * there are none) and _pendingPage the target of a slide. A release picks a target, scrollToPage
 * starts the slide, and onAutoScrollEnded makes the target current through settleOn. Adding,
 * removing or resizing pages ends in layoutPages.
 */
#include "platform/engine/ui/PageView.h"

#include "platform/engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

PageView* PageView::create() {
    return initOrNull(new PageView(), [](PageView* p) { return p->init(); });
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, static_cast<int>(_pages.size()));
}

void PageView::insertPage(Widget* page, int index) {
    if (!page || page->getParent()) return;
    index = std::max(0, std::min(index, static_cast<int>(_pages.size())));
    _pages.insert(_pages.begin() + index, page);
    ScrollView::addChild(page, page->getLocalZOrder(), page->getTag());
    // The first page becomes current. Inserting at or before the current page shifts the index so
    // the same page stays shown: with 1 current, inserting at 1 makes it 2.
    if (_currentPage < 0) _currentPage = 0;
    else if (index <= _currentPage && _pages.size() > 1) ++_currentPage;
    layoutPages();
}

void PageView::removePage(Widget* page) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    int index = static_cast<int>(it - _pages.begin());
    _pages.erase(it);
    ScrollView::removeChild(page, true);
    // Removing an earlier page keeps the shown one. Removing the current page shows the next, or
    // the previous if it was last: with 3 pages and 2 current, removing 2 leaves 1.
    if (_pages.empty())
        _currentPage = -1;
    else if (index < _currentPage || _currentPage >= static_cast<int>(_pages.size()))
        --_currentPage;
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Widget* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    _pages.clear();
    _currentPage = -1;
    ScrollView::removeAllChildrenWithCleanup(true);
    layoutPages();
}

Widget* PageView::getPage(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pages.size()) return nullptr;
    return _pages[index];
}

int PageView::clampIndex(int index) const {
    if (_pages.empty()) return -1;
    return std::max(0, std::min(index, static_cast<int>(_pages.size()) - 1));
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    if (!_innerContainer) return;
    const float w = _contentSize.width, h = _contentSize.height;
    setInnerContainerSize(Size(w * static_cast<float>(std::max<size_t>(1, _pages.size())), h));
    for (size_t i = 0; i < _pages.size(); ++i) {
        Widget* page = _pages[i];
        page->setContentSize(Size(w, h));
        const Vec2& a = page->getAnchorPoint();
        // The anchor term puts the page's left edge at w * i: for w = 200, i = 2 and anchor 0.5, x
        // is 500.
        page->setPosition(Vec2(w * static_cast<float>(i) + a.x * w, a.y * h));
    }
    // During a slide the container is left where the slide has it.
    if (_currentPage >= 0 && !_autoScrolling)
        _innerContainer->setPosition(Vec2(-w * static_cast<float>(_currentPage), 0));
}

void PageView::setCurrentPageIndex(int index) {
    index = clampIndex(index);
    if (index < 0) return;
    stopAutoScroll();
    _pendingPage = -1;
    _currentPage = index;
    _innerContainer->setPosition(Vec2(-_contentSize.width * static_cast<float>(index), 0));
}

// _currentPage keeps the old page until the slide ends.
void PageView::scrollToPage(int index) {
    index = clampIndex(index);
    if (index < 0) return;
    _pendingPage = index;
    startAutoScrollTo(Vec2(-_contentSize.width * static_cast<float>(index), 0), kPageScrollTime, false);
}

void PageView::handleReleaseLogic(Touch* touch) {
    if (_dragging) handleMoveLogic(touch);
    bool dragged = _dragTaken;
    _dragging = false;
    if (_pages.empty() || !dragged) return;
    float moved = touch->getLocation().x - _dragStart.x;
    // A drag of exactly the threshold turns the page: at width 400, -200 goes to the next page and
    // -199 slides back. Past either end, scrollToPage clamps the target to the nearest page.
    float threshold = _customThreshold > 0 ? _customThreshold : _contentSize.width / 2;
    int target = _currentPage;
    if (moved <= -threshold) target = _currentPage + 1;
    if (moved >= threshold) target = _currentPage - 1;
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    if (_pendingPage < 0) return;
    settleOn(_pendingPage);
}

void PageView::settleOn(int index) {
    _pendingPage = -1;
    int before = _currentPage;
    // Set before the callback, so the listener reads the new index; sliding back to the same page
    // is silent.
    _currentPage = index;
    if (index != before && _pageViewCallback) _pageViewCallback(this, EventType::TURNING);
}

void PageView::copySpecialProperties(Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* p = dynamic_cast<PageView*>(model);
    if (!p) return;
    _customThreshold = p->_customThreshold;
    _pageViewCallback = p->_pageViewCallback;
}

void PageView::copyClonedWidgetChildren(Widget* model) {
    auto* p = dynamic_cast<PageView*>(model);
    if (!p) return;
    for (Widget* page : p->_pages) addPage(page->clone());
    setCurrentPageIndex(p->_currentPage);
}

} // namespace ui
} // namespace engine
