#pragma once

#include <memory>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/ILevelPrototypeCollection.h"

namespace wsp {

// The platform's level list. It knows no order between levels, so it never names a next level;
// the map registers a collection of its own that does.
class LevelPrototypeCollection : public SerializableData, public ILevelPrototypeCollection {
public:
    LevelPrototypeCollection() = default;

    std::string_view fullClassName() const override { return "wsp::LevelPrototypeCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_levelPrototypes.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    std::shared_ptr<LevelPrototype> byIdent(std::string_view ident) const override;
    std::optional<std::string> getNextIdent(std::string_view) const override { return std::nullopt; }

private:
    std::vector<std::shared_ptr<LevelPrototype>> _levelPrototypes;
};

} // namespace wsp
