#pragma once

#include <memory>

#include "core/environment/EnvironmentURLs.h"
#include "core/model/SerializableData.h"

namespace wsp {

class ModelRegistry;

// The configuration's "environment": for now its asset locations (`urls`). The services'
// settings written at start (endpoints, identifiers) belong to the native-services layer and
// come with it; keys it does not know yet are logged and skipped like any unknown key.
// Made by the root model; on construction it takes its "video_ad_data" model from the registry.
class EnvironmentData : public SerializableData {
public:
    // Without a registry there is no video-ad model.
    explicit EnvironmentData(const ModelRegistry* registry = nullptr);

    std::string_view fullClassName() const override { return "wsp::EnvironmentData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const EnvironmentURLs& urls() const { return *_urls; }
    const std::shared_ptr<IBaseData>& videoAdData() const { return _videoAdData; }

private:
    std::shared_ptr<EnvironmentURLs> _urls = std::make_shared<EnvironmentURLs>();
    std::shared_ptr<IBaseData> _videoAdData;
};

} // namespace wsp
