#pragma once

#include <memory>

#include "core/environment/EnvironmentSettings.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/environment/VideoAdData.h"
#include "core/model/SerializableData.h"

namespace wsp {

class ModelRegistry;
class SystemData;

// The configuration's "environment": its asset locations (`urls`) and the video-ad model, and
// the run's settings fixed at start (endpoints, identifiers), which the application hands in and
// which are never read from the configuration. Keys it does not know are logged and skipped like
// any unknown key. Made by the root model; on construction it takes its "video_ad_data" model
// from the registry and fills it from "videoAd".
class EnvironmentData : public SerializableData {
public:
    // Without a registry there is no video-ad model.
    explicit EnvironmentData(const ModelRegistry* registry = nullptr, EnvironmentSettings settings = {},
                             const SystemData* root = nullptr);

    std::string_view fullClassName() const override { return "wsp::EnvironmentData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const EnvironmentURLs& urls() const { return *_urls; }
    // Never null: without a registered model it is an empty configuration (no placement on).
    const std::shared_ptr<VideoAdData>& videoAdData() const { return _videoAdData; }
    const EnvironmentSettings& settings() const { return _settings; }

private:
    std::shared_ptr<EnvironmentURLs> _urls;
    std::shared_ptr<VideoAdData> _videoAdData;
    EnvironmentSettings _settings;
};

} // namespace wsp
