#pragma once

#include <memory>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/IBoosterPrototypeCollection.h"

namespace wsp {

// The in-level boosters of the configuration. Unlike the other collections it empties its list
// before every read, so reading the same configuration twice leaves one copy of each booster.
class BoosterPrototypeCollection : public SerializableData, public IBoosterPrototypeCollection {
public:
    BoosterPrototypeCollection() = default;

    std::string_view fullClassName() const override { return "wsp::BoosterPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    void readExternal(const Value& source) override;

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_boosterPrototypes.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<BoosterPrototype>>& boosterPrototypes() const { return _boosterPrototypes; }
    std::shared_ptr<BoosterPrototype> getBoosterByIdent(std::string_view ident) const override;
    std::shared_ptr<BoosterPrototype> getRewardingOnLevel(std::string_view levelIdent) const override;

private:
    std::vector<std::shared_ptr<BoosterPrototype>> _boosterPrototypes;
};

} // namespace wsp
