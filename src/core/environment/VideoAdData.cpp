/*
 * Answers questions about a rewarded-video placement by its type. The per-type getters all go
 * through getVideoAdSettingsByType, which scans the list anew on each call, and they turn a
 * missing placement into false, zero or null, so callers need no check of their own before asking.
 */
#include "core/environment/VideoAdData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& VideoAdData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("responseTimeout", &VideoAdData::_responseTimeout),
                                          F::field("videoAdSettings", &VideoAdData::_videoAdSettings)};
    return table;
}

// Null entries are passed over. An empty type never matches, because a placement without a
// "typeVideo" also reports an empty type and would otherwise be found.
std::shared_ptr<VideoAdSettings> VideoAdData::getVideoAdSettingsByType(const std::string& type) const {
    for (const auto& settings : _videoAdSettings) {
        if (settings && !type.empty() && settings->getType() == type) return settings;
    }
    return nullptr;
}

bool VideoAdData::getIsWorkVideoByType(const std::string& type) const {
    const auto settings = getVideoAdSettingsByType(type);
    return settings && settings->getInWork();
}

std::shared_ptr<VideoAdTargetingPrototype> VideoAdData::getTargetingByType(const std::string& type) const {
    const auto settings = getVideoAdSettingsByType(type);
    return settings ? settings->getTargeting() : nullptr;
}

double VideoAdData::getCoolDownByType(const std::string& type) const {
    const auto settings = getVideoAdSettingsByType(type);
    return settings ? settings->getCoolDown() : 0;
}

std::uint32_t VideoAdData::getMaxAttemptsByType(const std::string& type) const {
    const auto settings = getVideoAdSettingsByType(type);
    return settings ? settings->getMaxAttempts() : 0;
}

// Null has two possible causes here: no placement of this type, or a step at or past the count
// that getMaxAttemptsByType returns. Steps count from 0.
std::shared_ptr<VideoAdRewardPrototype> VideoAdData::getAdRewardPrototypeByTypeAndAttempts(const std::string& type,
                                                                                           std::uint32_t step) const {
    const auto settings = getVideoAdSettingsByType(type);
    return settings ? settings->getAdRewardPrototypeByAttempts(step) : nullptr;
}

} // namespace wsp
