#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IStatisticsPreprocessor.h"
#include "platform/core/Value.h"

namespace wsp {

class KeyValueStore;

// The analytics preprocessor of the desktop build: start-up's "loading" steps, the consent
// events, "enter" and the flat "extra" records. Nothing leaves before the player's consent is
// recorded in "WPDConfig": until then records are held in memory and go out, in order, when the
// consent is recorded; a player who never accepts sends nothing. Each consent event goes out at
// most once per installation (a mark in the same store).
class DesktopStatisticsPreprocessor : public IStatisticsPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "DesktopStatisticsPreprocessor";
    static constexpr const char* CONSENT_KEY = "userAlreadyGivePermission";
    using Sink = std::function<void(const Value& record)>;

    DesktopStatisticsPreprocessor(KeyValueStore& config, std::string userId, Sink sink);

    std::string getUID() override { return _userId; }
    void loading(const std::string& mode) override;
    void sendGDPREvent(const std::string& mode);
    void enter();
    void extra(Value record) override;

    bool consentRecorded() const;
    // Called once the consent is in the store: sends what was held.
    void consentGiven();
    std::size_t heldCount() const { return _held.size(); }
    std::string_view logName() const { return LOG_NAME; }

private:
    void send(Value record);

    KeyValueStore& _config;
    std::string _userId;
    Sink _sink;
    std::vector<Value> _held;
};

} // namespace wsp
