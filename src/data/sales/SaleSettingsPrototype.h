#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// One player profile of the choice by profile: inclusive bounds on payments (cents), install age
// (days), completed levels, days without cash and the average check (cents), and the sales one
// of which is drawn when the profile fits. A negative bound is open, so a profile naming only
// its id and sales fits every player.
class SaleSettingsPrototype : public SerializableData {
public:
    SaleSettingsPrototype() = default;

    std::string_view fullClassName() const override { return "wsp::SaleSettingsPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getId() const { return _id; }
    double getPaymentQuantityMin() const { return _paymentQuantityMin; }
    double getPaymentQuantityMax() const { return _paymentQuantityMax; }
    double getLifeTimeMin() const { return _lifeTimeMin; }
    double getLifeTimeMax() const { return _lifeTimeMax; }
    double getLevelMin() const { return _levelMin; }
    double getLevelMax() const { return _levelMax; }
    double getDaysOfPoorMin() const { return _daysOfPoorMin; }
    double getDaysOfPoorMax() const { return _daysOfPoorMax; }
    double getAverageCheckMin() const { return _averageCheckMin; }
    double getAverageCheckMax() const { return _averageCheckMax; }
    std::int32_t getTransactionCountForCheck() const { return _transactionCountForCheck; }
    const std::vector<std::string>& getSuitableSalesId() const { return _suitableSalesId; }

private:
    std::int32_t _id = 0;
    double _paymentQuantityMin = -1;
    double _paymentQuantityMax = -1;
    double _lifeTimeMin = -1;
    double _lifeTimeMax = -1;
    double _levelMin = -1;
    double _levelMax = -1;
    double _daysOfPoorMin = -1;
    double _daysOfPoorMax = -1;
    double _averageCheckMin = -1;
    double _averageCheckMax = -1;
    std::int32_t _transactionCountForCheck = 1;
    std::vector<std::string> _suitableSalesId;
};

} // namespace wsp
