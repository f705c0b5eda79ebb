/*
 * Runs the bank window from opening to closing: it fetches the packs, matches each to a bank
 * product, hands the list to the viewer and turns the viewer's events into purchases and
 * statistics records. Opening and the more-items button both end in showList(), which either fills
 * the viewer or, with no products, opens the no-internet window. That window's retry reloads the
 * products and comes back to showList(), so the loop can repeat. _fullMode decides which list is
 * built and is reset at each opening and closing. Listeners are tracked by id and removed on hide,
 * while callbacks handed to other objects check _alive before touching the controller.
 */
#include "store/NewBankComponentController.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/bank/BankPackProto.h"
#include "platform/ui/Button.h"
#include "store/NewBankComponentViewer.h"

namespace wsp {

NewBankComponentController::NewBankComponentController(NewBankComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {
    // The viewer times its drags with the same clock that _showTime is taken from.
    _viewer.setClock(_s.clock);
}

// The listeners capture a raw this, so they must be gone before the controller is; the viewer must
// therefore still exist here.
NewBankComponentController::~NewBankComponentController() { stopListening(); }

ComponentManager* NewBankComponentController::manager() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

void NewBankComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Every opening starts with the short list, even if the last one ended in the whole list.
    _fullMode = false;
    // Before the list: an empty one starts listening for the no-internet window's close.
    stopListening();
    sendRecord("show");
    _showTime = now();
    if (_s.openedBank) _s.openedBank();
    _viewer.setVisible(true);
    // Fills the list or opens the no-internet window. In the second case _hideListener is already
    // set when the lines below add the other listeners, so stopListening() must not be called
    // after this point.
    showList();
    if (ComponentManager* m = manager()) m->hide(PRELOADER);
    setLeftMode(true);
    _closeListener = _viewer.addEventListener(NewBankComponentViewer::CLOSE, [this](const Event&) {
        if (ComponentManager* m = manager()) m->hide(COMPONENT_NAME);
    });
    if (const auto& more = _viewer.moreItemsButton()) {
        _moreListener = more->addEventListener(Button::TRIGGERED, [this](const Event&) {
            _fullMode = true;
            showList();
        });
    }
    _purchaseListener = _viewer.addEventListener(NewBankComponentViewer::REAL_PURCHASE,
                                                 [this](const Event& e) { onRealPurchase(e.data()); });
    if (IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr) purchases->checkPending();
}

// The record goes out before _showTime is cleared, because its duration is computed from it: shown
// at 1000 and hidden at 4500, the record carries 3500.
void NewBankComponentController::component_hide() {
    BaseComponentController::component_hide();
    sendRecord("hide");
    _showTime = 0;
    stopListening();
    setLeftMode(false);
    _fullMode = false;
}

// An id of 0 means no listener. All four ids are zeroed at the end, so a second call, as when the
// destructor follows a hide, removes nothing twice.
void NewBankComponentController::stopListening() {
    if (_closeListener != 0) _viewer.removeEventListener(NewBankComponentViewer::CLOSE, _closeListener);
    if (_purchaseListener != 0) _viewer.removeEventListener(NewBankComponentViewer::REAL_PURCHASE, _purchaseListener);
    if (_moreListener != 0 && _viewer.moreItemsButton()) _viewer.moreItemsButton()->removeEventListener(Button::TRIGGERED, _moreListener);
    if (_hideListener != 0 && manager() != nullptr) manager()->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _closeListener = _purchaseListener = _moreListener = _hideListener = 0;
}

// The counter is moved only while it or a level is open; otherwise the call changes nothing.
void NewBankComponentController::setLeftMode(bool on) {
    ComponentManager* m = manager();
    if (m == nullptr || !(m->isOpened(CASH) || m->isOpened(GAME))) return;
    if (_s.cashLeftMode) _s.cashLeftMode(on);
}

// Splits the ident at underscores and takes the second piece as the amount: "cash_500" gives 500
// and "cash_99.9" gives 99. "cash_" yields a single piece, so it is logged and leaves the quantity
// alone.
void NewBankComponentController::updateProduct(IBankProductData& product) const {
    const auto& proto = product.bankProto();
    if (!proto) return;
    for (const std::string& ident : proto->getRewardProtoIdents()) {
        if (ident.find("cash_") == std::string::npos) continue;
        std::vector<std::string> pieces;
        std::stringstream stream(ident);
        for (std::string piece; std::getline(stream, piece, '_');) pieces.push_back(piece);
        if (pieces.size() < 2) {
            log(*this, "cash reward '" + ident + "' has no amount, skipped");
            continue;
        }
        // A piece that is no number gives no cash.
        double amount = 0;
        std::size_t used = 0;
        try {
            amount = std::stod(pieces[1], &used);
            // std::stod stops at the first character it can't read, so "12x" would pass as 12;
            // comparing the characters used with the piece's length turns it into 0. The finite
            // check does the same for "inf" and "nan", which std::stod accepts.
            if (used != pieces[1].size() || !std::isfinite(amount)) amount = 0;
        } catch (const std::exception&) {
            amount = 0;
        }
        product.setQuantity(modelKey(), std::trunc(amount));
    }
}

// Besides building the list, this may switch _fullMode on, so callers must read the flag after the
// call. A pack without a bank product is logged and left out, and with no bank at all the result
// is empty.
std::vector<std::shared_ptr<IBankProductData>> NewBankComponentController::listedProducts() {
    std::vector<std::shared_ptr<IBankProductData>> all;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    const auto packs = _s.packs ? _s.packs() : std::vector<std::shared_ptr<BankPackProto>>{};
    for (const auto& pack : packs) {
        if (!pack) continue;
        auto product = bank != nullptr ? bank->getProductByUniqueIdent(pack->getUniqueIdent()) : nullptr;
        if (!product || !product->bankProto()) {
            log("BankComponentController", "::: WARNING ::: Not found bank product '" + pack->getId() + "'!");
            continue;
        }
        const double quantity = product->quantity();
        // A quantity already set is kept; only zero or NaN is filled in from the reward.
        if (quantity == 0 || std::isnan(quantity)) updateProduct(*product);
        all.push_back(std::move(product));
    }
    if (_fullMode) return all;
    std::vector<std::shared_ptr<IBankProductData>> mini;
    for (const auto& product : all) {
        // An order of -1 or less keeps a pack out of the short list; 0 is a valid first place.
        if (product->bankProto()->getOrderInMiniBank() > -1) mini.push_back(product);
    }
    if (mini.empty()) {
        _fullMode = true;
        return all;
    }
    // Stable, so packs with equal order keep the order they came in: A=2, B=0, C=0 becomes B, C,
    // A.
    std::stable_sort(mini.begin(), mini.end(), [](const auto& a, const auto& b) {
        return a->bankProto()->getOrderInMiniBank() < b->bankProto()->getOrderInMiniBank();
    });
    return mini;
}

void NewBankComponentController::showList() {
    const auto products = listedProducts();
    if (products.empty()) {
        openNoInternet();
        return;
    }
    _viewer.update(products, _fullMode);
}

// The hide listener is in place before the window is shown, so a close can't be missed. An earlier
// listener is removed first, which leaves at most one even when retries fail in a row.
void NewBankComponentController::openNoInternet() {
    _viewer.setVisible(false);
    ComponentManager* m = manager();
    if (m == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    Value params = Value::object();
    params.set("callback", Value(Value::Callable([this, alive](const Value::Array&) {
                   if (!alive.expired()) retry();
                   return Value();
               })));
    if (_hideListener != 0) m->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _hideListener = m->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        // The manager reports the hiding of other components through the same event, so the name
        // has to match.
        if (!e.data().isObject() || !e.data()["name"].isString() || e.data()["name"].asString() != NO_INTERNET) return;
        // Closed without a retry: the bank goes too.
        if (ComponentManager* mm = manager()) mm->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
        // Zeroed so that a later stopListening() does not remove this listener again.
        _hideListener = 0;
        _viewer.setVisible(true);
        if (ComponentManager* mm = manager()) mm->hide(COMPONENT_NAME);
    });
    m->show(NO_INTERNET, std::move(params));
}

// The hide listener goes first; otherwise the no-internet window closing after a retry would be
// taken for giving up and would close the bank.
void NewBankComponentController::retry() {
    ComponentManager* m = manager();
    if (m != nullptr && _hideListener != 0) m->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _hideListener = 0;
    if (m != nullptr) m->show(PRELOADER);
    _viewer.setVisible(false);
    std::weak_ptr<int> alive = _alive;
    auto done = [this, alive] {
        // Loading may finish after the controller is destroyed; the token is checked before any
        // member is used.
        if (alive.expired()) return;
        _viewer.setVisible(true);
        // If the list is still empty, this opens the no-internet window again before the overlay
        // is hidden.
        showList();
        if (ComponentManager* mm = manager()) mm->hide(PRELOADER);
    };
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    if (bank != nullptr) {
        bank->loadExternalProducts(done);
    } else {
        done();
    }
}

// The data is the tapped button's name, used as the pack's unique ident. An empty or unknown ident
// ends here, before anything is recorded or bought.
void NewBankComponentController::onRealPurchase(const Value& data) {
    if (!data.isString() || data.asString().empty()) return;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    auto product = bank != nullptr ? bank->getProductByUniqueIdent(data.asString()) : nullptr;
    if (!product) return;
    // Set before the record is sent, so that its str4 names this pack and not the one tapped
    // before.
    _lastChosen = product;
    if (_s.clickedPack) _s.clickedPack();
    sendRecord("getBankButton");
    IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr;
    if (purchases == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    purchases->purchaseProduct(data.asString(), [this, alive](bool success) {
        if (!alive.expired()) purchaseCallback(success);
    });
}

void NewBankComponentController::purchaseCallback(bool success) { (void)success; }

// str3 is added only during an open level and str4 only once a product has been tapped. int1 is
// the time since the opening in whole milliseconds: 0 for "show", while the window is hidden or
// without a clock, and never negative should the clock step back.
void NewBankComponentController::sendRecord(const std::string& action) const {
    if (_s.statistics == nullptr) return;
    Value record = Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}});
    if (_s.user != nullptr && _s.user->m_hasOpenLevel()) {
        if (auto level = _s.user->m_currentGame().levelIdent()) record.set("str3", *level);
    }
    if (_lastChosen && _lastChosen->bankProto()) record.set("str4", _lastChosen->bankProto()->getUniqueIdent());
    const double since = _showTime > 0 ? std::max(0.0, now() - _showTime) : 0;
    record.set("int1", static_cast<double>(std::llround(action == "show" ? 0 : since)));
    _s.statistics->sendExtraEvent(std::move(record));
}

} // namespace wsp
