/*
 * Assembles the environment from its URLs, video-ad model and settings. The field table lists just
 * the first two, so the settings stay out of what is read from the configuration.
 */
#include "core/environment/EnvironmentData.h"

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {

EnvironmentData::EnvironmentData(const ModelRegistry* registry, EnvironmentSettings settings, const SystemData* root)
    : _urls(std::make_shared<EnvironmentURLs>(root)),
      _videoAdData(registry != nullptr ? std::dynamic_pointer_cast<VideoAdData>(registry->getModel(VideoAdData::MODEL_KEY)) : nullptr),
      _settings(std::move(settings)) {
    // Also reached when the registered model is of another type, since the cast then gives null.
    if (!_videoAdData) _videoAdData = std::make_shared<VideoAdData>();
}

const SerializableFields& EnvironmentData::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField("urls", &EnvironmentData::_urls),
                                          SerializableFields::readOnlyField("videoAd", &EnvironmentData::_videoAdData)};
    return table;
}

} // namespace wsp
