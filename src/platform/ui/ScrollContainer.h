#pragma once
#include "platform/ui/LayoutGroup.h"

namespace wsp {

class TouchEvent;

// A sized layout group that shows its content through a clip mask of its box and scrolls it by
// dragging (no inertia). The scroll position is clamped so the content never leaves a gap;
// content smaller than the box does not scroll. Children are laid out like a group's, then
// shifted by the scroll position.
class ScrollContainer : public LayoutGroup {
public:
    static constexpr const char* SCROLL = "scroll";
    ScrollContainer();
    double horizontalScrollPosition() const { return _scrollX; }
    double verticalScrollPosition() const { return _scrollY; }
    void scrollTo(double x, double y);
    double maxHorizontalScroll() const;
    double maxVerticalScroll() const;
    bool horizontalScrollEnabled = true;
    bool verticalScrollEnabled = true;
    void render(Painter& painter) override;

private:
    void onTouch(const TouchEvent& e);
    void applyScroll();
    Rectangle contentBounds() const;
    double _scrollX = 0, _scrollY = 0;
    double _appliedX = 0, _appliedY = 0;
    bool _dragging = false;
};

} // namespace wsp
