#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One sale of the player: which sale, its background, when it started and when its cool-down
// ends. The store runs the sales; the profile only keeps these records.
class UserSaleData : public SerializableData {
public:
    UserSaleData();

    std::string_view fullClassName() const override { return "wsp::UserSaleData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getSaleType() const { return _saleType; }
    const std::optional<std::string>& getSaleIdent() const { return _saleIdent; }
    const std::optional<std::string>& getBackgroundIdent() const { return _backgroundIdent; }
    double getStartSaleTime() const { return _startSaleTime; }
    double getFinishCoolDownTime() const { return _finishCoolDownTime; }

private:
    std::optional<std::string> _saleType;
    std::optional<std::string> _saleIdent;
    std::optional<std::string> _backgroundIdent;
    double _startSaleTime = 0;
    double _finishCoolDownTime = 0;
};

} // namespace wsp
