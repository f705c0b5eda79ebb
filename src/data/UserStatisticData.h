#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/QuantityData.h"
#include "data/SavedQuantityData.h"
#include "data/UserAttributionData.h"

namespace wsp {

// The player's payments and attribution. Older profiles kept a payment total in cash units
// (paymentQuantity); loading turns it into cents with CASH_TO_CENT_COEFFICIENT.
class UserStatisticData : public SerializableData {
public:
    static constexpr double CASH_TO_CENT_COEFFICIENT = 0.099;

    UserStatisticData();

    std::string_view fullClassName() const override { return "wsp::UserStatisticData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    UserAttributionData& getAttribution() { return *_attribution; }
    const UserAttributionData& getAttribution() const { return *_attribution; }
    // Lifetime payments in cents.
    double getPaymentQuantity() const { return _paymentQuantityInCent; }
    void addPaymentQuantityInCent(ModelAccessLevel::Key, double value) { _paymentQuantityInCent += value; }
    QuantityData& paymentQuantity() { return *_paymentQuantity; }
    const QuantityData& paymentQuantity() const { return *_paymentQuantity; }

    std::int32_t m_attributionSentCount() const { return _attributionSentCount; }
    void m_attributionSentCount(ModelAccessLevel::Key, std::int32_t count) { _attributionSentCount = count; }
    std::int32_t m_saleTransactionCount() const { return _saleTransactionCount; }
    void m_saleTransactionCount(ModelAccessLevel::Key, std::int32_t count) { _saleTransactionCount = count; }
    std::int32_t m_transactionCount() const { return _transactionCount; }
    // Announces "payerStatusChange" with the count on every write, also of the same count.
    void m_transactionCount(ModelAccessLevel::Key, std::int32_t count);
    double getLastRealPurchaseDate() const { return _lastRealPurchaseDate; }
    void setLastRealPurchaseDate(ModelAccessLevel::Key, double time) { _lastRealPurchaseDate = time; }
    // Cents of every real-money purchase, oldest first.
    std::vector<double>& m_purchases(ModelAccessLevel::Key) { return _purchases; }
    const std::vector<double>& m_purchases() const { return _purchases; }
    // Store order ids credited but not yet consumed in the store: saved with the credit, so a
    // purchase the store still holds after a restart is consumed, not credited again.
    std::vector<std::string>& m_grantedOrderIds(ModelAccessLevel::Key) { return _grantedOrderIds; }
    const std::vector<std::string>& m_grantedOrderIds() const { return _grantedOrderIds; }

private:
    double _paymentQuantityInCent = 0;
    std::int32_t _attributionSentCount = 0;
    std::int32_t _transactionCount = 0;
    std::int32_t _saleTransactionCount = 0;
    double _lastRealPurchaseDate = 0;
    std::shared_ptr<UserAttributionData> _attribution = std::make_shared<UserAttributionData>();
    std::shared_ptr<SavedQuantityData> _paymentQuantity = std::make_shared<SavedQuantityData>();
    std::vector<double> _purchases;
    std::vector<std::string> _grantedOrderIds;
};

} // namespace wsp
