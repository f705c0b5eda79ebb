#include "core/environment/EnvironmentData.h"

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {

EnvironmentData::EnvironmentData(const ModelRegistry* registry)
    : _videoAdData(registry != nullptr ? registry->getModel("video_ad_data") : nullptr) {}

const SerializableFields& EnvironmentData::fields() {
    static const SerializableFields table{SerializableFields::readOnlyField("urls", &EnvironmentData::_urls)};
    return table;
}

} // namespace wsp
