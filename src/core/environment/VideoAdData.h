#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/environment/VideoAdSettings.h"
#include "core/model/SerializableData.h"

namespace wsp {

// The configuration of rewarded videos (the environment's "videoAd"): how long a show request
// waits for the video to open, and the placements. Every lookup takes the first placement of the
// type; a type without settings is off, has no cool-down and no rewards.
class VideoAdData : public SerializableData {
public:
    static constexpr char MODEL_KEY[] = "video_ad_data";

    std::string_view fullClassName() const override { return "wsp::VideoAdData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    double getResponseTimeout() const { return _responseTimeout; }
    const std::vector<std::shared_ptr<VideoAdSettings>>& videoAdSettings() const { return _videoAdSettings; }

    std::shared_ptr<VideoAdSettings> getVideoAdSettingsByType(const std::string& type) const;
    bool getIsWorkVideoByType(const std::string& type) const;
    std::shared_ptr<VideoAdTargetingPrototype> getTargetingByType(const std::string& type) const;
    double getCoolDownByType(const std::string& type) const;
    std::uint32_t getMaxAttemptsByType(const std::string& type) const;
    std::shared_ptr<VideoAdRewardPrototype> getAdRewardPrototypeByTypeAndAttempts(const std::string& type,
                                                                                   std::uint32_t step) const;

private:
    double _responseTimeout = 10;
    std::vector<std::shared_ptr<VideoAdSettings>> _videoAdSettings;
};

} // namespace wsp
