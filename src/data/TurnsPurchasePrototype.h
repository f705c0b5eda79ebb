#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/SerializableData.h"
#include "data/TurnsPurchasePrices.h"

namespace wsp {

// The moves purchase of the out-of-moves window: the moves of its two options and three price
// sets, of which the player's price segment picks one ("basePrice" unless it names another).
class TurnsPurchasePrototype : public SerializableData {
public:
    TurnsPurchasePrototype() = default;

    std::string_view fullClassName() const override { return "wsp::TurnsPurchasePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t getAmount5() const { return _amount5; }
    std::int32_t getAmount10() const { return _amount10; }
    const std::shared_ptr<TurnsPurchasePrices>& getBasePrice() const { return _basePrice; }
    const std::shared_ptr<TurnsPurchasePrices>& getMidPrice() const { return _midPrice; }
    const std::shared_ptr<TurnsPurchasePrices>& getHighPrice() const { return _highPrice; }

private:
    std::int32_t _amount5 = 0;
    std::int32_t _amount10 = 0;
    std::shared_ptr<TurnsPurchasePrices> _basePrice = std::make_shared<TurnsPurchasePrices>();
    std::shared_ptr<TurnsPurchasePrices> _midPrice = std::make_shared<TurnsPurchasePrices>();
    std::shared_ptr<TurnsPurchasePrices> _highPrice = std::make_shared<TurnsPurchasePrices>();
};

} // namespace wsp
