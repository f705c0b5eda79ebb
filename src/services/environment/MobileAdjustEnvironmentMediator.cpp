/*
 * Connects the attribution client to the player's saved profile and the statistics. Construction
 * configures the client with callbacks that store the advertising id and the attribution record;
 * each new value then triggers reportAttribution(), which compares it with the profile and sends
 * only what differs. Those reports go through later(), which can hold them until the app is
 * active, and both callbacks and reports test the _alive token in case the mediator is gone. The
 * event methods pass straight to the client and do nothing without one.
 */
#include "services/environment/MobileAdjustEnvironmentMediator.h"

#include "core/IStatisticsPreprocessor.h"
#include "core/Logger.h"
#include "data/UserAttributionData.h"
#include "data/UserStatisticData.h"

namespace wsp {

MobileAdjustEnvironmentMediator::MobileAdjustEnvironmentMediator(IBaseController* parent, Services services)
    : BaseAdjustEnvironmentMediator(parent), _s(std::move(services)) {
    // A virtual call in a constructor reaches this class's own version, not an override further
    // down. It needs _s, which is already initialised here.
    init();
}

void MobileAdjustEnvironmentMediator::init() {
    if (_s.client == nullptr) return;
    AttributionClient::Callbacks callbacks;
    std::weak_ptr<int> alive = _alive;
    callbacks.advertisingId = [this, alive](const std::string& id) {
        if (alive.expired()) return;
        _googleAdID = id.empty() ? std::string("googleID") : id;
        later([this] { reportAttribution(); });
    };
    callbacks.attributionChanged = [this, alive](const AttributionRecord& record) {
        if (alive.expired()) return;
        // Stored right away while the report may wait, so a report that runs late uses the newest
        // record.
        _attribution = record;
        later([this] { reportAttribution(); });
    };
    callbacks.tracked = [this, alive](const std::string& report) {
        if (!alive.expired()) log(*this, report);
    };
    _s.client->configure(_s.appToken, "production", _s.debug ? "verbose" : "suppress", std::move(callbacks));
}

void MobileAdjustEnvironmentMediator::later(std::function<void()> call) {
    std::weak_ptr<int> alive = _alive;
    auto guarded = [alive, call = std::move(call)] {
        if (!alive.expired()) call();
    };
    if (_s.whenActive) {
        _s.whenActive(std::move(guarded));
    } else {
        guarded();
    }
}

void MobileAdjustEnvironmentMediator::startSession() {
    if (_s.client == nullptr) return;
    _s.client->start();
    // The answer arrives through the advertisingId callback, and the android report cannot go out
    // before it.
    if (_s.platform == "android") _s.client->requestAdvertisingId();
}

// Safe to call after either callback, in whichever order they come: the call that finds a part
// missing returns, and the one that completes the pair goes on.
void MobileAdjustEnvironmentMediator::reportAttribution() {
    std::optional<std::string> adId;
    if (_s.platform == "android") {
        if (_attribution && _googleAdID) adId = _googleAdID;
    } else if (_s.platform == "ios") {
        if (_attribution && _s.client != nullptr) adId = _s.client->iosAdvertisingIdentifier();
    }
    if (!adId || adId->empty()) return;
    UserStatisticData* statistic = _s.userStatistic ? _s.userStatistic() : nullptr;
    if (statistic == nullptr) return;
    UserAttributionData& saved = statistic->getAttribution();
    // An adId is set above only when _attribution holds a value, so this dereference relies on the
    // early return for a missing id.
    const AttributionRecord& a = *_attribution;
    // An unset stored field equals an empty new one, so a record with an empty campaign is no
    // change for a fresh profile. One differing field out of the six is enough to send the whole
    // record.
    auto same = [](const std::optional<std::string>& stored, const std::string& now) { return stored.value_or("") == now; };
    if (same(saved.getCampaign(), a.campaign) && same(saved.getAdgroup(), a.adgroup) && same(saved.getCreative(), a.creative) &&
        same(saved.getNetwork(), a.network) && same(saved.getAdid(), a.adid) && same(saved.getAd_id(), *adId)) {
        return;
    }
    const ModelAccessLevel::Key key = modelKey();
    saved.setCampaign(key, a.campaign);
    saved.setAdgroup(key, a.adgroup);
    saved.setCreative(key, a.creative);
    saved.setNetwork(key, a.network);
    saved.setAdid(key, a.adid);
    saved.setAd_id(key, *adId);
    // The record carries the count before this report: with 2 stored it sends 2, and 3 is stored
    // afterwards.
    const std::int32_t sent = statistic->m_attributionSentCount();
    if (_s.statistics != nullptr) {
        _s.statistics->attribution(Value::object({{"campaign", a.campaign},
                                                  {"adgroup", a.adgroup},
                                                  {"creative", a.creative},
                                                  {"network", a.network},
                                                  {"adid", a.adid},
                                                  {"ad_id", *adId},
                                                  {"sent_count", sent}}));
    }
    statistic->m_attributionSentCount(key, sent + 1);
    // Without the save, the next run would compare against the old values and report the same
    // attribution again.
    if (_s.saveUser) _s.saveUser();
}

void MobileAdjustEnvironmentMediator::trackEvent(const std::string& token) {
    // No price and an empty currency mark an event without revenue; customPurchaseEvent() uses the
    // same client call with both filled in.
    if (_s.client != nullptr) _s.client->trackEvent(token, std::nullopt, {});
}

void MobileAdjustEnvironmentMediator::customPurchaseEvent(const std::string& token, double price, const std::string& currency) {
    if (_s.client != nullptr) _s.client->trackEvent(token, price, currency);
}

void MobileAdjustEnvironmentMediator::forgetMe() {
    if (_s.client != nullptr) _s.client->forgetMe();
}

} // namespace wsp
