/*
 * Holds the start-booster prototypes in one vector, filled through its field table, and offers
 * them by index, as a whole list or by search. Callers can walk it with length() and at(); the
 * searches hand out shared ownership of the stored records.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/IStartBoosterPrototypeCollection.h"

namespace wsp {

// The start boosters of the configuration, in configuration order; reading appends.
class StartBoosterPrototypeCollection : public SerializableData, public IStartBoosterPrototypeCollection {
public:
    StartBoosterPrototypeCollection() = default;

    std::string_view fullClassName() const override { return "wsp::StartBoosterPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Null entries count too, so an index below this length can still give null from at().
    std::uint32_t length() const override { return static_cast<std::uint32_t>(_startBoosterPrototypes.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    // Refers to the live vector, so a later read that appends can invalidate iterators taken from
    // it.
    const std::vector<std::shared_ptr<StartBoosterPrototype>>& startBoosterPrototypes() const {
        return _startBoosterPrototypes;
    }
    std::shared_ptr<StartBoosterPrototype> getBoosterByIdent(std::string_view ident) const override;
    std::shared_ptr<StartBoosterPrototype> getRewardingOnLevel(std::string_view levelIdent) const override;

private:
    std::vector<std::shared_ptr<StartBoosterPrototype>> _startBoosterPrototypes;
};

} // namespace wsp
