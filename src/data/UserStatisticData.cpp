/*
 * Binds the payment statistics to their serialized names and announces changes of the transaction
 * count. The constructor registers names on each instance, while fields() keeps one shared table
 * that ties names to members. Most counters are written silently by setters in the class; the
 * transaction count has its setter here because it also dispatches an event.
 */
#include "data/UserStatisticData.h"

#include "core/events/UserDataEvent.h"
#include "core/model/SerializableFields.h"

namespace wsp {

UserStatisticData::UserStatisticData() {
    for (const char* name : {"paymentQuantityInCent", "attributionSentCount", "transactionCount",
                             "saleTransactionCount", "lastRealPurchaseDate", "paymentQuantity", "purchases",
                             "grantedOrderIds"}) {
        addSerializableName(modelKey(), name);
    }
}

const SerializableFields& UserStatisticData::fields() {
    using F = SerializableFields;
    using S = UserStatisticData;
    // Two entries have similar names but different members: paymentQuantityInCent is the running
    // number that getPaymentQuantity() returns, and paymentQuantity is the separate quantity
    // object that paymentQuantity() returns.
    static const SerializableFields table{F::countField("paymentQuantityInCent", &S::_paymentQuantityInCent),
                                          F::countField("attributionSentCount", &S::_attributionSentCount),
                                          F::countField("transactionCount", &S::_transactionCount),
                                          F::countField("saleTransactionCount", &S::_saleTransactionCount),
                                          F::timeField("lastRealPurchaseDate", &S::_lastRealPurchaseDate),
                                          F::readOnlyField("attribution", &S::_attribution),
                                          F::readOnlyField("paymentQuantity", &S::_paymentQuantity),
                                          F::savedListField("purchases", &S::_purchases, 0.0, F::MAX_TIME_MS),
                                          F::readOnlyField("grantedOrderIds", &S::_grantedOrderIds)};
    return table;
}

// The count replaces the old one and is not added to it: writing 3 over 2 leaves 3, and the event
// carries 3, not the difference of 1.
void UserStatisticData::m_transactionCount(ModelAccessLevel::Key, std::int32_t count) {
    // Stored before the dispatch, so a listener that reads the count back while handling the event
    // gets the new value.
    _transactionCount = count;
    dispatchEventWith(UserDataEvent::CHANGE_TRANSACTION_COUNT, false, Value(count));
}

} // namespace wsp
