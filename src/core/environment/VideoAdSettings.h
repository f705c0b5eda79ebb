#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/environment/VideoAdRewardPrototype.h"
#include "core/environment/VideoAdTargetingPrototype.h"
#include "core/model/SerializableData.h"

namespace wsp {

// One placement of rewarded videos: whether it is on, its reward cycle (the list's length is the
// cycle's), the pause after a cycle in milliseconds, and who may see it.
class VideoAdSettings : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::VideoAdSettings"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::string getType() const { return _typeVideo.value_or(""); }
    double getCoolDown() const { return _coolDown; }
    bool getInWork() const { return _inWork; }
    std::uint32_t getMaxAttempts() const { return static_cast<std::uint32_t>(_rewardsByAttempts.size()); }
    // None when the step is not inside the list.
    std::shared_ptr<VideoAdRewardPrototype> getAdRewardPrototypeByAttempts(std::uint32_t step) const;
    const std::shared_ptr<VideoAdTargetingPrototype>& getTargeting() const { return _targeting; }

private:
    std::optional<std::string> _typeVideo;
    double _coolDown = 0;
    bool _inWork = false;
    std::vector<std::shared_ptr<VideoAdRewardPrototype>> _rewardsByAttempts;
    std::shared_ptr<VideoAdTargetingPrototype> _targeting = std::make_shared<VideoAdTargetingPrototype>();
};

} // namespace wsp
