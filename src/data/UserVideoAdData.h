#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/environment/VideoAdSettings.h"
#include "core/model/SerializableData.h"

namespace wsp {

// The counters of one video-ad placement ("map", "organizer", "lives"): the step of the reward
// cycle the next video pays, and the moment on the game's clock from which it may show again (0
// for none). `proto` links the placement's settings; it is set by the video-ad controller and
// never saved.
class UserVideoAdData : public SerializableData {
public:
    UserVideoAdData() = default;
    explicit UserVideoAdData(std::string typeVideo) : _typeVideo(std::move(typeVideo)) {}

    std::string_view fullClassName() const override { return "wsp::UserVideoAdData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getTypeVideo() const { return _typeVideo; }
    std::uint32_t getAttempts() const { return _attempts; }
    double getCoolDown() const { return _coolDown; }

    std::string m_typeVideo() const { return _typeVideo.value_or(""); }
    std::uint32_t m_attempts() const { return _attempts; }
    void m_attempts(ModelAccessLevel::Key, std::uint32_t attempts) { _attempts = attempts; }
    double m_coolDown() const { return _coolDown; }
    void m_coolDown(ModelAccessLevel::Key, double coolDown) { _coolDown = coolDown; }
    void reset(ModelAccessLevel::Key) {
        _coolDown = 0;
        _attempts = 0;
    }
    const std::shared_ptr<VideoAdSettings>& proto() const { return _proto; }
    void setProto(ModelAccessLevel::Key, std::shared_ptr<VideoAdSettings> proto) { _proto = std::move(proto); }

private:
    std::optional<std::string> _typeVideo;
    std::uint32_t _attempts = 0;
    double _coolDown = 0;
    std::shared_ptr<VideoAdSettings> _proto;
};

} // namespace wsp
