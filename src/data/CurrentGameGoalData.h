#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/BaseData.h"
#include "platform/core/Value.h"

namespace wsp {

// One goal of the level in play: what is needed and how much is done. A need of -1 means the
// counter itself is what the goal icon shows (the chocolate left, for instance).
class CurrentGameGoalData : public BaseData {
public:
    CurrentGameGoalData() = default;

    // "_target_" and the goal type, then "_" and val2 when val2 is above 0 (a colour goal's colour).
    static std::string identFor(std::int32_t goalType, std::int32_t val2);

    const std::optional<std::string>& ident() const { return _ident; }
    void setIdent(ModelAccessLevel::Key, std::optional<std::string> ident) { _ident = std::move(ident); }

    // Stores the need and the progress moved by dialledDelta; "goalsChange" only when either changed.
    void update(ModelAccessLevel::Key, std::int32_t newNeed, std::int32_t dialledDelta);

    std::int32_t need = 0;
    std::int32_t dialled = 0;
    // What the goal started with: water cells, coverable cells, else 0.
    std::int32_t startedCount = 0;

private:
    std::optional<std::string> _ident;
    struct Change {
        std::string type;
        Value data;
    } _change;
};

} // namespace wsp
