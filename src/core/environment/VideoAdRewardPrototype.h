#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One step of a placement's reward cycle: a reward type ("cash", "coin", "lives", "unlim") and
// its amount. `attempts` is read and kept, but a step is found by its place in the list.
class VideoAdRewardPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::VideoAdRewardPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t attempts() const { return _attempts; }
    std::string rewardType() const { return _rewardType.value_or(""); }
    std::int32_t value() const { return _value; }

private:
    std::int32_t _attempts = 0;
    std::optional<std::string> _rewardType;
    std::int32_t _value = 0;
};

} // namespace wsp
