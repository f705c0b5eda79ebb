#pragma once

#include <cstddef>
#include <memory>
#include <string>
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

    std::size_t length() const { return _videoAdSettings.size(); }
    // None past the end.
    std::shared_ptr<UserVideoAdData> at(std::size_t index) const;
    // The first record of the placement, else none.
    std::shared_ptr<UserVideoAdData> getUserVideoAdDataByType(const std::string& type) const;
    double getCoolDownByType(const std::string& type) const;
    // A fresh record of the placement (step 0, no cool-down), for a profile saved without one.
    std::shared_ptr<UserVideoAdData> addUserVideoAdData(ModelAccessLevel::Key key, const std::string& type);
    void fullReset(ModelAccessLevel::Key key);

private:
    std::vector<std::shared_ptr<UserVideoAdData>> _videoAdSettings;
};

} // namespace wsp
