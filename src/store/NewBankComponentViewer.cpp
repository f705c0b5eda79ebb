/*
 * Draws the pack rows inside a clipping mask and turns raw touches into scrolling or a purchase
 * event. update() sets the mask, drops the old rows and stacks new ones; onListTouch() then
 * compares the list's height with the mask's to choose between plain taps and dragging. An
 * accepted tap reaches tapOn(), which finds the buy button, locks further input and dispatches
 * REAL_PURCHASE with the button's name. The rows live both in _renderers and in the display
 * container, so the two must be changed together.
 */
#include "store/NewBankComponentViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IBankProductData.h"
#include "core/sound/SoundManager.h"
#include "data/bank/BankPackProto.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/ClipMask.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/input/TouchEvent.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"
#include "store/BaseBankControlItemRenderer.h"
#include "store/BoosterBankControlItemRenderer.h"

namespace wsp {

NewBankComponentViewer::~NewBankComponentViewer() { clearList(); }

void NewBankComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_maskedContainer", _maskedContainer);
    bindings.bind("_bankItemsContainer", _bankItemsContainer);
    bindings.bind("_moreItemsButtonContainer", _moreItemsButtonContainer);
    bindings.bind("_moreItemsButton", _moreItemsButton);
}

// Listeners are added only while their ids are 0, so showing the window again without a hide does
// not double them. The short list's mask is applied until update() picks the mode.
void NewBankComponentViewer::show() {
    BaseComponentViewer::show();
    applyMask(false);
    if (_closeButton && _closeListener == 0) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(CLOSE);
        });
    }
    if (_maskedContainer && _touchListener == 0) {
        _touchListener = _maskedContainer->addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
            const TouchEvent* touch = TouchEvent::from(e);
            if (touch == nullptr || !_maskedContainer) return;
            for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
                if (const Touch* t = touch->getTouch(*_maskedContainer, phase)) onListTouch(phase, t->globalY, t->target);
            }
        });
    }
}

void NewBankComponentViewer::hide() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_maskedContainer && _touchListener != 0) _maskedContainer->removeEventListener(TouchEvent::TOUCH, _touchListener);
    _closeListener = _touchListener = 0;
    // Drops a drag cut off by the close; a late move or end is then ignored until a new press
    // begins.
    _dragging = false;
    clearList();
    BaseComponentViewer::hide();
}

// The mask runs from the container's top to an edge set by the mode. With the container at y 100
// and the button's box at y 700, 80 high, the short list gets 695 - 100 = 595 and the full list
// 780 - 100 = 680.
void NewBankComponentViewer::applyMask(bool fullMode) {
    if (!_maskedContainer) return;
    // Kept once a positive width has been read, so later rows or masks do not change it.
    if (_maskWidth <= 0) _maskWidth = _maskedContainer->width();
    double bottom = _maskedContainer->y() + _maskedContainer->height();
    if (_moreItemsButtonContainer) {
        // The mini list stops short of the more-items button; the full list takes its place too.
        bottom = fullMode ? _moreItemsButtonContainer->y() + _moreItemsButtonContainer->height()
                          : _moreItemsButtonContainer->y() - MASK_GAP;
    }
    _maskHeight = std::max(0.0, bottom - _maskedContainer->y());
    _maskedContainer->setMask(std::make_shared<ClipMask>(Rectangle{0, 0, _maskWidth, _maskHeight}));
}

void NewBankComponentViewer::clearList() {
    if (_bankItemsContainer) {
        // Rows are removed one by one, which leaves other children of the container in place.
        for (const auto& renderer : _renderers) _bankItemsContainer->removeChild(renderer.get());
    }
    _renderers.clear();
}

// Bottom edge of the last row, without the gap that update() adds after it.
double NewBankComponentViewer::listHeight() const {
    if (_renderers.empty()) return 0;
    const auto& last = _renderers.back();
    return last->y() + last->height();
}

void NewBankComponentViewer::update(const std::vector<std::shared_ptr<IBankProductData>>& products, bool fullMode) {
    applyMask(fullMode);
    if (_moreItemsButtonContainer) _moreItemsButtonContainer->setVisible(!fullMode);
    if (!_bankItemsContainer) return;
    // A new list starts at the top, wherever the old one was scrolled to.
    _bankItemsContainer->setY(0);
    _bankItemsContainer->setVisible(true);
    clearList();
    double y = 0;
    for (const auto& product : products) {
        if (!product || !product->bankProto()) continue;
        // A pack with more than one reward gets the booster row, any other the cash row.
        const bool boosters = product->bankProto()->rewardsCollection().size() > 1;
        auto renderer = std::dynamic_pointer_cast<BaseBankControlItemRenderer>(createControl(boosters ? BOOSTER_CONTROL : CASH_CONTROL));
        // A row that can't be built is skipped before y advances, so it leaves no hole.
        if (!renderer) continue;
        renderer->init(product);
        if (auto booster = std::dynamic_pointer_cast<BoosterBankControlItemRenderer>(renderer)) {
            booster->initRewardItems([this](const std::string& name) { return createControl(name); }, *product->bankProto());
        }
        renderer->setY(y);
        // Two rows 120 high stand at 0 and 130, giving a list height of 250.
        y += renderer->height() + ROW_GAP;
        _bankItemsContainer->addChild(renderer);
        _renderers.push_back(std::move(renderer));
    }
}

void NewBankComponentViewer::onListTouch(TouchPhase phase, double globalY, DisplayObject* target) {
    if (_locked || !_bankItemsContainer) return;
    const double height = listHeight();
    if (_maskHeight > height) {
        // Everything fits: only the end counts, however long the press.
        if (phase == TouchPhase::Ended) tapOn(target);
        return;
    }
    if (phase == TouchPhase::Began) {
        _dragging = true;
        // The distance from finger to list origin stays fixed during the drag: pressed at 500 with
        // the list at -40 it is 540, so moving to 450 puts the list at -90.
        _dragOffset = globalY - _bankItemsContainer->y();
        _dragStart = now();
        _dragStartY = std::lround(_bankItemsContainer->y());
        return;
    }
    if (!_dragging) return;
    // The most negative position allowed: a mask of 595 over a list of 900 gives -305, where the
    // last row's bottom meets the mask's.
    const double lowest = _maskHeight - height;
    _bankItemsContainer->setY(std::clamp(globalY - _dragOffset, lowest, 0.0));
    if (phase != TouchPhase::Ended) return;
    _dragging = false;
    // Measures how far the list itself moved after clamping, not the finger, so pulling against
    // either end adds nothing.
    const long moved = std::labs(std::lround(_bankItemsContainer->y()) - _dragStartY);
    if (now() - _dragStart < TAP_MS && moved <= TAP_MOVE) tapOn(target);
}

// The touched object may be a part inside the button, so the search climbs through its parents
// until one is a row's buy button. A touch elsewhere on a row finds none and does nothing.
void NewBankComponentViewer::tapOn(DisplayObject* target) {
    std::shared_ptr<Button> button;
    for (DisplayObject* at = target; at != nullptr && !button; at = at->parent()) {
        for (const auto& renderer : _renderers) {
            if (renderer->buyButton().get() == at) button = renderer->buyButton();
        }
    }
    if (!button) return;
    button->showPressed(true);
    // Held weakly, since the row may be rebuilt before the pressed look is due to end.
    std::weak_ptr<Button> pressed = button;
    doDelay([pressed] {
        if (auto b = pressed.lock()) b->showPressed(false);
    }, PRESS_SECONDS);
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    _locked = true;
    if (_services != nullptr && _services->scheduler != nullptr) {
        // Not registered with the viewer: closing the window must not lift the lock early.
        std::weak_ptr<int> alive = _alive;
        _services->scheduler->delayCall(LOCK_SECONDS, [this, alive] {
            if (!alive.expired()) _locked = false;
        });
    } else {
        // With no scheduler nothing would lift the lock later, so it is released at once.
        _locked = false;
    }
    // The controller looks the product up by this name, so it has to be the pack's unique ident.
    dispatchEventWith(REAL_PURCHASE, false, Value(button->name()));
}

} // namespace wsp
