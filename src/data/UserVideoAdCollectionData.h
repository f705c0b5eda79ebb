#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/UserVideoAdData.h"

namespace wsp {

// The per-placement video-ad counters of the player.
class UserVideoAdCollectionData : public SerializableData {
public:
    UserVideoAdCollectionData() = default;

    std::string_view fullClassName() const override { return "wsp::UserVideoAdCollectionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<std::shared_ptr<UserVideoAdData>>& videoAdSettings() const { return _videoAdSettings; }

private:
    std::vector<std::shared_ptr<UserVideoAdData>> _videoAdSettings;
};

} // namespace wsp
