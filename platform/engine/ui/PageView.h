// The editor's page view (engine::ui::PageView): pages side by side, each the size of the
// view, one shown at a time. `setCurrentPageIndex` shows a page at once; `scrollToPage`
// slides there over kPageScrollTime. A drag that ends more than the scroll threshold
// (half the page width unless set) from where it began turns to the next or previous
// page; a shorter one springs back. Turning to another page calls the listener (TURNING)
// once the page stands.
#pragma once

#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {
namespace ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kPageScrollTime = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return _pages; }
    // Null for an index out of range.
    Widget* getPage(int index) const;
    Widget* getItem(int index) const { return getPage(index); }
    size_t getPageCount() const { return _pages.size(); }

    // Out-of-range indexes are clamped to the pages there are.
    void setCurrentPageIndex(int index);
    void scrollToPage(int index);
    void scrollToItem(int index) { scrollToPage(index); }
    int getCurrentPageIndex() const { return _currentPage; }
    void setCustomScrollThreshold(float threshold) { _customThreshold = threshold; }
    float getCustomScrollThreshold() const { return _customThreshold; }
    void addEventListener(const ccPageViewCallback& callback) { _pageViewCallback = callback; }
    using ScrollView::addEventListener;

    void doLayout() override { layoutPages(); }
    const char* kind() const override { return "PageView"; }

protected:
    PageView() = default;
    UI_CLONE_INSTANCE(PageView)
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override;
    void layoutPages();
    int clampIndex(int index) const;
    void settleOn(int index);

    std::vector<Widget*> _pages;
    int _currentPage = -1;
    int _pendingPage = -1;
    float _customThreshold = 0;
    ccPageViewCallback _pageViewCallback;
};

} // namespace ui
} // namespace engine
