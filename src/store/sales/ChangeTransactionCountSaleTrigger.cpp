/*
 * Compares the player's transaction count with a threshold, first in init() and then on each
 * change event from the statistics object.
 */
#include "store/sales/ChangeTransactionCountSaleTrigger.h"

#include "core/events/UserDataEvent.h"
#include "data/UserData.h"
#include "store/sales/SaleController.h"

namespace wsp {

ChangeTransactionCountSaleTrigger::ChangeTransactionCountSaleTrigger(SaleController* parent, std::int32_t count)
    : BaseSaleTrigger(parent), _count(count) {}

ChangeTransactionCountSaleTrigger::~ChangeTransactionCountSaleTrigger() { stopListening(); }

void ChangeTransactionCountSaleTrigger::init() {
    // A listener already in place makes a repeated init() do nothing.
    if (_listener != 0 || saleController() == nullptr) return;
    UserData* user = saleController()->services().user;
    if (user == nullptr) return;
    UserStatisticData& statistics = user->getStatisticData();
    // The comparison is strict: with a threshold of 2, a player at 2 waits and one at 3 fires
    // here, without a listener being added.
    if (statistics.m_transactionCount() > _count) {
        dispatch();
        return;
    }
    _statistics = &statistics;
    _listener = statistics.addEventListener(UserDataEvent::CHANGE_TRANSACTION_COUNT, [this](const Event&) {
        if (_statistics != nullptr && _statistics->m_transactionCount() > _count) dispatch();
    });
}

// Resets both fields, so the destructor can repeat it after destruct().
void ChangeTransactionCountSaleTrigger::stopListening() {
    if (_statistics != nullptr && _listener != 0) {
        _statistics->removeEventListener(UserDataEvent::CHANGE_TRANSACTION_COUNT, _listener);
    }
    _listener = 0;
    _statistics = nullptr;
}

void ChangeTransactionCountSaleTrigger::destruct() {
    stopListening();
    BaseSaleTrigger::destruct();
}

} // namespace wsp
