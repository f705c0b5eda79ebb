#include "core/environment/EnvironmentData.h"

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {

EnvironmentData::EnvironmentData(const ModelRegistry* registry, EnvironmentSettings settings, const SystemData* root)
    : _urls(std::make_shared<EnvironmentURLs>(root)),
      _videoAdData(registry != nullptr ? registry->getModel("video_ad_data") : nullptr),
      _settings(std::move(settings)) {}

const SerializableFields& EnvironmentData::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField("urls", &EnvironmentData::_urls)};
    return table;
}

} // namespace wsp
