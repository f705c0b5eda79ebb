#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One opened level of the profile and the attempts made at it. Records made during play are read
// from {"ident", "attempts"}, so both keys are always saved.
class UserLevelData : public SerializableData {
public:
    UserLevelData() = default;

    std::string_view fullClassName() const override { return "wsp::UserLevelData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    std::int32_t getAttempts() const { return _attempts; }
    void m_attempts(ModelAccessLevel::Key, std::int32_t attempts) { _attempts = attempts; }

private:
    std::optional<std::string> _ident;
    std::int32_t _attempts = 0;
};

} // namespace wsp
