/*
 * Holds six optional texts about where an install came from and exposes them to serialization
 * through one shared field table. Reading needs no key, while each setter asks for a model access
 * key. A setter replaces its one text and announces nothing.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// The install attribution of the player, as the attribution service last reported it.
class UserAttributionData : public SerializableData {
public:
    UserAttributionData() = default;

    std::string_view fullClassName() const override { return "wsp::UserAttributionData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getCampaign() const { return _campaign; }
    const std::optional<std::string>& getAdgroup() const { return _adgroup; }
    const std::optional<std::string>& getCreative() const { return _creative; }
    const std::optional<std::string>& getNetwork() const { return _network; }
    // Differs from getAd_id() by one underscore only; the two return different members.
    const std::optional<std::string>& getAdid() const { return _adid; }
    const std::optional<std::string>& getAd_id() const { return _adId; }
    // The key parameter is unnamed because holding a key is the whole check; the body never looks
    // at it. Passing nullopt clears the text.
    void setCampaign(ModelAccessLevel::Key, std::optional<std::string> v) { _campaign = std::move(v); }
    void setAdgroup(ModelAccessLevel::Key, std::optional<std::string> v) { _adgroup = std::move(v); }
    void setCreative(ModelAccessLevel::Key, std::optional<std::string> v) { _creative = std::move(v); }
    void setNetwork(ModelAccessLevel::Key, std::optional<std::string> v) { _network = std::move(v); }
    void setAdid(ModelAccessLevel::Key, std::optional<std::string> v) { _adid = std::move(v); }
    void setAd_id(ModelAccessLevel::Key, std::optional<std::string> v) { _adId = std::move(v); }

private:
    // The texts start as present strings, so has_value() is true on a fresh record.
    std::optional<std::string> _campaign = std::string();
    std::optional<std::string> _adgroup = std::string();
    std::optional<std::string> _creative = std::string();
    std::optional<std::string> _network = std::string();
    std::optional<std::string> _adid = std::string();
    std::optional<std::string> _adId = std::string();
};

} // namespace wsp
