#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/PurchaseTurnsStageBalance.h"

namespace wsp {

// One price set of the moves purchase: a list of stages for each of the two options, indexed by
// the purchases already made in the level.
class TurnsPurchasePrices : public SerializableData {
public:
    TurnsPurchasePrices() = default;

    std::string_view fullClassName() const override { return "wsp::TurnsPurchasePrices"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    using Stages = std::vector<std::shared_ptr<PurchaseTurnsStageBalance>>;
    const std::optional<std::string>& getIdent() const { return _ident; }
    const Stages& getTurnsPurchaseStages5() const { return _turnsPurchaseStages5; }
    const Stages& getTurnsPurchaseStages10() const { return _turnsPurchaseStages10; }

private:
    std::optional<std::string> _ident;
    Stages _turnsPurchaseStages5;
    Stages _turnsPurchaseStages10;
};

} // namespace wsp
