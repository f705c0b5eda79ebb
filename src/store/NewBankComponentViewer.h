#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/input/Touch.h"

namespace wsp {

class BaseBankControlItemRenderer;
class Button;
class DisplayObjectContainer;
class IBankProductData;
class Sprite;

// The bank window's display ("component_new_bank"): the close button, the masked list of pack
// rows and the more-items button under it. The list scrolls by dragging, clamped so it never
// leaves a gap; a touch counts as a tap on a pack's buy button only when it was short (under
// 150 ms) and moved the list by at most 10 px, or, when everything fits, whenever it ends. A tap
// locks input for 1.618 s, so a second tap cannot start a second purchase while the store
// answers; the lock outlives a close on purpose, since the purchase it guards does too.
//
// Rows are stacked top-down with a fixed gap; the clock is handed in so drags are testable.
class NewBankComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* REAL_PURCHASE = "realPurchase";
    static constexpr const char* CASH_CONTROL = "control_cash_bank";
    static constexpr const char* BOOSTER_CONTROL = "control_booster_bank";
    static constexpr double TAP_MS = 150;
    static constexpr double TAP_MOVE = 10;
    static constexpr double LOCK_SECONDS = 1.618;
    static constexpr double PRESS_SECONDS = 0.2;
    static constexpr double ROW_GAP = 10;
    static constexpr double MASK_GAP = 5;

    explicit NewBankComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~NewBankComponentViewer() override;

    void show() override;
    void hide() override;
    // Rebuilds the list from the products, in their order.
    void update(const std::vector<std::shared_ptr<IBankProductData>>& products, bool fullMode);
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

    // One touch on the visible list: its phase, global y and the object it touched.
    void onListTouch(TouchPhase phase, double globalY, DisplayObject* target);

    const std::shared_ptr<Button>& moreItemsButton() const { return _moreItemsButton; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::vector<std::shared_ptr<BaseBankControlItemRenderer>>& renderers() const { return _renderers; }
    const std::shared_ptr<DisplayObjectContainer>& list() const { return _bankItemsContainer; }
    double maskHeight() const { return _maskHeight; }
    bool inputLocked() const { return _locked; }

    std::string_view logName() const override { return "NewBankComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void clearList();
    void applyMask(bool fullMode);
    double listHeight() const;
    void tapOn(DisplayObject* target);
    double now() const { return _clock ? _clock() : 0; }

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<DisplayObjectContainer> _maskedContainer;
    std::shared_ptr<DisplayObjectContainer> _bankItemsContainer;
    std::shared_ptr<DisplayObjectContainer> _moreItemsButtonContainer;
    std::shared_ptr<Button> _moreItemsButton;
    std::vector<std::shared_ptr<BaseBankControlItemRenderer>> _renderers;
    std::function<double()> _clock;
    double _maskWidth = 0;
    double _maskHeight = 0;
    bool _locked = false;
    bool _dragging = false;
    double _dragOffset = 0;
    double _dragStart = 0;
    long _dragStartY = 0;
    ListenerId _closeListener = 0;
    ListenerId _touchListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
