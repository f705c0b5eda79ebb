/*
 * Keeps the install's identity and its sessions, and builds the analytics records that go to the
 * sender. Control starts in init, which settles the uid, reports the start and opens a session;
 * after that, touches and two scheduler timers drive the session. Records that pass through send
 * get the common fields from dataBuilder and are dropped during a data removal or after a stop.
 * The consent record and the complete-delete record build their own fields and go round that path.
 * Times come from a device clock reading taken at construction and carried forward by the
 * monotonic clock.
 */
#include "services/statistics/DesktopStatisticPreprocessor.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/FileReader.h"
#include "platform/input/TouchEvent.h"
#include "platform/net/UrlLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "services/statistics/IStatisticsSender.h"

namespace wsp {

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Text counts only if all of it is a decimal integer that fits 32 bits: "12" gives 12, while
// "12a", " 12" and "" give 0. A value that is neither number nor text gives 0 too.
std::int32_t wholeNumber(const Value& v) {
    if (v.isNumber()) return static_cast<std::int32_t>(v.asNumber());
    if (v.isString()) {
        std::int32_t n = 0;
        const std::string& s = v.asString();
        const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return n;
    }
    return 0;
}

} // namespace

// The language is read from _s because the parameter has already been moved from; this relies on
// _s being declared before _deviceLanguage.
DesktopStatisticPreprocessor::DesktopStatisticPreprocessor(std::string statisticsURL, std::string appID, bool isTest,
                                                           std::string version, IStatisticsSender* sender,
                                                           Services services)
    : StatisticsPreprocessor(sender),
      _statisticsURL(std::move(statisticsURL)),
      _s(std::move(services)),
      _buildIsTest(isTest),
      _appID(std::move(appID)),
      _deviceLanguage(_s.deviceLanguage),
      _clientVersion(version.empty() ? std::string("no version") : std::move(version)) {
    // The two clocks are read together, once, as the fixed point that serverTime counts from.
    _initTime = _s.monotonicMs ? _s.monotonicMs() : 0;
    _serverTime = _s.deviceMs ? _s.deviceMs() : 0;
    _timeOffset = _s.timeOffsetMinutes;
    // A consent stored in an earlier run opens the sender at once. A subclass that passes no
    // sender here gets the same step through attachSender.
    if (_statisticSender != nullptr && consentRecorded()) _statisticSender->allowPosting();
}

// The timer callbacks and the touch listener hold a plain this. Timers are cancelled and also
// check _alive; the listener has no such check, so its removal here is what protects it. A
// scheduler or stage that was handed in must still exist at this point.
DesktopStatisticPreprocessor::~DesktopStatisticPreprocessor() {
    _alive.reset();
    if (_s.scheduler != nullptr) {
        if (_sendOnlineDelayID != 0) _s.scheduler->cancel(_sendOnlineDelayID);
        if (_touchDelayID != 0) _s.scheduler->cancel(_touchDelayID);
    }
    if (_s.stage != nullptr && _touchListener != 0) _s.stage->removeEventListener(TouchEvent::TOUCH, _touchListener);
}

// Only a stored boolean true is a consent; a number, a text or a missing store is not.
bool DesktopStatisticPreprocessor::consentRecorded() const {
    if (_s.config == nullptr) return false;
    const Value& v = _s.config->get(CONSENT_KEY);
    return v.isBool() && v.asBool();
}

void DesktopStatisticPreprocessor::attachSender(IStatisticsSender* sender) {
    _statisticSender = sender;
    if (_statisticSender != nullptr && consentRecorded()) _statisticSender->allowPosting();
}

// Reads the store again rather than taking the caller's word, so the consent has to be written
// before this call.
void DesktopStatisticPreprocessor::consentGiven() {
    if (_statisticSender != nullptr && consentRecorded()) _statisticSender->allowPosting();
}

// With a device clock of 1,000,000 ms and a monotonic clock of 500 ms at construction, a monotonic
// reading of 2,500 ms gives 1,002,000 ms. A change of the device clock during the run has no
// effect.
double DesktopStatisticPreprocessor::serverTime() const {
    return _serverTime - _initTime + (_s.monotonicMs ? _s.monotonicMs() : 0);
}

std::int64_t DesktopStatisticPreprocessor::runtimeSeconds() const {
    return static_cast<std::int64_t>(std::floor((_s.monotonicMs ? _s.monotonicMs() : 0) / 1000));
}

std::int64_t DesktopStatisticPreprocessor::dateSeconds() const {
    return static_cast<std::int64_t>(std::floor(serverTime() / 1000));
}

std::string DesktopStatisticPreprocessor::makeUID(const std::function<int()>& digit) {
    // Brings whatever the generator returns into 0 to 9: negative results and a missing generator
    // count as 0.
    auto draw = [&] {
        const int d = digit ? digit() : 0;
        return d < 0 ? 0 : d % 10;
    };
    std::string digits;
    for (int i = 0; i < 16; ++i) digits += static_cast<char>('0' + draw());
    // Taken out one at a time in random order: the digits draw the positions too.
    std::string uid;
    while (!digits.empty()) {
        // Two draws give a number from 0 to 72, cut to the digits still left. Draws of 3 and 5
        // give 3 * 7 + 5 = 26, which is position 10 while 16 digits remain.
        const std::size_t at = static_cast<std::size_t>(draw() * 7 + draw()) % digits.size();
        uid += digits[at];
        digits.erase(at, 1);
    }
    return uid;
}

// An empty result means there is no usable uid, and callers then look at the next source. Text
// made only of zeros is refused as well.
std::string DesktopStatisticPreprocessor::uidText(const Value& stored) {
    if (stored.isString()) return allDigits(stored.asString()) && stored.asString().find_first_not_of('0') != std::string::npos
                                      ? stored.asString()
                                      : std::string();
    if (stored.isNumber()) {
        const double d = stored.asNumber();
        // Written as !(d >= 1) so that NaN is refused too. The upper bound keeps the cast to long
        // long in range, and fractions are refused: 1234 gives "1234", 12.5 gives an empty text.
        if (!(d >= 1) || d > 1e17 || std::trunc(d) != d) return {};
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d));
        return std::string(buffer, r.ptr);
    }
    return {};
}

// Returns true only when the file gave a usable uid; _UID and _sessionCount are left alone
// otherwise. A read or parse error is logged and ends up on the same path as a file without a uid.
bool DesktopStatisticPreprocessor::readLegacyFile() {
    namespace fs = std::filesystem;
    const fs::path file = _s.storage / LEGACY_FILE;
    // With an error code the file system calls report failure without throwing, so a file that
    // cannot be examined counts as absent.
    std::error_code ec;
    if (_s.storage.empty() || !fs::is_regular_file(file, ec)) return false;
    std::string uid;
    std::int32_t sessions = 0;
    {
        try {
            // An identity and a count: a few dozen bytes.
            const Value parsed = Value::parseJson(FileReader::readText(file, 64 * 1024));
            uid = uidText(parsed["uid"]);
            sessions = wholeNumber(parsed["sessionCount"]);
        } catch (const std::exception& e) {
            log(LOG_NAME, "the legacy identity file does not read:", e.what());
        }
    }
    // Read at most once, whatever it held.
    fs::remove(file, ec);
    if (uid.empty()) {
        log(LOG_NAME, "the legacy identity file holds no uid: a new one is made");
        return false;
    }
    _UID = uid;
    _sessionCount = sessions;
    return true;
}

// The order matters: every record carries the uid and the life time, so the install time and the
// identity have to be settled before the first send. A second call does nothing, which keeps the
// touch listener single.
void DesktopStatisticPreprocessor::init() {
    if (_started) return;
    _started = true;
    KeyValueStore* config = _s.config;
    if (config != nullptr) {
        _clientSoftVersion = wholeNumber(config->get("soft_update_version"));
        // Written only when no number is stored yet, so later runs keep the first run's time.
        if (!config->get("installTime").isNumber()) config->set("installTime", _s.deviceMs ? _s.deviceMs() : 0.0);
        _installTime = config->get("installTime").asNumber();
    }
    const std::string stored = config != nullptr ? uidText(config->get("uid")) : std::string();
    if (!stored.empty()) {
        _UID = stored;
        // The count continues from the store: with 4 stored, startSession below makes this run's
        // first session number 5.
        _sessionCount = config != nullptr ? wholeNumber(config->get("sessionCount")) : 0;
        // A numeric uid is rewritten as text, so the next start reads the text form.
        if (config != nullptr && !config->get("uid").isString()) config->set("uid", _UID);
        send("enter", Value::object());
    } else {
        const std::string earlier = config != nullptr ? config->get("statistics_uid").asString() : std::string();
        bool known = false;
        // This older key is accepted only as exactly sixteen digits, and its session count starts
        // again at 0.
        if (earlier.size() == 16 && allDigits(earlier)) {
            _UID = earlier;
            _sessionCount = 0;
            known = true;
        } else {
            known = readLegacyFile();
        }
        if (!known) {
            _UID = makeUID(_s.digit);
            _sessionCount = 0;
        }
        if (config != nullptr) {
            config->set("uid", _UID);
            config->set("sessionCount", _sessionCount);
            // The identity is flushed before the first record that carries it is sent.
            config->flush();
        }
        // An identity carried over from an earlier source is a returning install, so it sends
        // "enter"; only a newly made uid sends "install".
        if (known) {
            send("enter", Value::object());
        } else {
            send("install", Value::object({{"device_locale", _s.defaultLocale}}));
        }
    }
    if (_s.stage != nullptr) {
        _touchListener = _s.stage->addEventListener(TouchEvent::TOUCH, [this](const Event&) { startSession(); });
    }
    sendCapabilities();
    startSession();
}

// Runs at the start and on every touch. In a running session it only notes the time and restarts
// the inactivity timer: touches at 10 s and 50 s move the end from 70 s to 110 s. With no session
// running it first opens one with a new key and the next number.
void DesktopStatisticPreprocessor::startSession() {
    _currentTimeUserAction = runtimeSeconds();
    if (!_sessionIsActive) {
        _startSessionTime = runtimeSeconds();
        _sessionIsActive = true;
        _sessionKey = _s.guid ? _s.guid() : std::string();
        ++_sessionCount;
        if (_s.config != nullptr) {
            _s.config->set("uid", _UID);
            _s.config->set("sessionCount", _sessionCount);
        }
        sendOnline();
    }
    if (_s.scheduler == nullptr) return;
    if (_touchDelayID != 0) _s.scheduler->cancel(_touchDelayID);
    // The callback holds a weak reference, so it does nothing once the destructor has dropped
    // _alive.
    std::weak_ptr<int> alive = _alive;
    _touchDelayID = _s.scheduler->delayCall(DELAY_FOR_INACTIVE_SESSION, [this, alive] {
        if (alive.expired()) return;
        // Zero means that no timer is pending, so a later call does not try to cancel one that has
        // already fired.
        _touchDelayID = 0;
        endSession();
    });
}

// Sends nothing and keeps the key and the count; sessionKey() returns the last session's key until
// a new session replaces it.
void DesktopStatisticPreprocessor::endSession() {
    _sessionIsActive = false;
    _startSessionTime = 0;
}

void DesktopStatisticPreprocessor::sendOnline() {
    if (_s.scheduler != nullptr) {
        // Calls also come from online() and startSession; cancelling the pending timer first keeps
        // a single cycle running.
        if (_sendOnlineDelayID != 0) _s.scheduler->cancel(_sendOnlineDelayID);
        std::weak_ptr<int> alive = _alive;
        _sendOnlineDelayID = _s.scheduler->delayCall(DELAY_FOR_SEND_ONLINE, [this, alive] {
            if (alive.expired()) return;
            _sendOnlineDelayID = 0;
            sendOnline();
        });
    }
    // Checked after the next call is scheduled, so the cycle goes on through an inactive spell
    // without sending.
    if (!_sessionIsActive) return;
    // The length counts from the start of the session: one opened at second 100 reports 0 at once
    // and 15 at second 115.
    send("online", Value::object({{"session_length", runtimeSeconds() - _startSessionTime},
                                  {"session_key", _sessionKey},
                                  {"session_counter", _sessionCount}}));
}

void DesktopStatisticPreprocessor::enter() {
    // The gap has to exceed the limit: after a last action at second 100, second 160 does nothing
    // and second 161 sends "enter".
    if (runtimeSeconds() - _currentTimeUserAction <= static_cast<std::int64_t>(DELAY_FOR_INACTIVE_SESSION)) return;
    send("enter", Value::object());
    // Cleared by hand so that startSession opens a new session even if the inactivity timer has
    // not fired yet.
    _sessionIsActive = false;
    startSession();
}

void DesktopStatisticPreprocessor::sendCapabilities() {
    Value record = Value::object({{"event_type", "capabilities"}});
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "str" + std::to_string(i);
        record.set(name, _s.capabilities[name]);
    }
    for (const char* zero : {"completed_levels_count", "cash", "ltv", "time_of_poor", "sale_status"}) record.set(zero, 0);
    record.set("level_key", "");
    extra(std::move(record));
}

// The first 12 hours are day 0, then each started 24 hours adds one: 12.5 h and 36 h give 1, 37 h
// gives 2.
std::int32_t DesktopStatisticPreprocessor::getLifeTimeInDay() {
    const double hours = (serverTime() - _installTime) / MILLISECONDS_IN_HOUR;
    if (hours <= 12) return 0;
    return static_cast<std::int32_t>(std::ceil((hours - 12) / 24));
}

// The offset is in minutes and is subtracted: for date 1,000,000 and an offset of -120, local_time
// is 1,007,200. The utc_time field is date less a fixed 25,200, here 974,800.
Value DesktopStatisticPreprocessor::timeFields(bool withLocalTime) const {
    const std::int64_t date = dateSeconds();
    Value v = Value::object();
    if (withLocalTime) v.set("local_time", static_cast<double>(date) - _timeOffset * 60);
    v.set("utc_time", date - TIME_OFFSET_FOR_UTC_TIME);
    v.set("date", date);
    return v;
}

// The common fields are set last and replace any of the same name in the caller's record. A record
// that is not an object is replaced by an empty one, and test builds leave out local_time.
Value DesktopStatisticPreprocessor::dataBuilder(Value record) {
    if (!record.isObject()) record = Value::object();
    const Value times = timeFields(!_buildIsTest);
    for (const auto& [name, value] : times.asObject()) record.set(name, value);
    record.set("device_id", _deviceID);
    record.set("generated_id", _UID);
    record.set("project_id", _appID);
    record.set("user_locale", _deviceLanguage);
    record.set("version", _clientVersion);
    record.set("soft_update", _clientSoftVersion);
    record.set("life_time", getLifeTimeInDay());
    return record;
}

void DesktopStatisticPreprocessor::dataRemovalStarted(std::function<void()> ready) {
    // Set before the queue is emptied, so a record made meanwhile is dropped by send and cannot
    // refill it. Without a sender there is nothing to wait for and ready runs at once.
    _removing = true;
    if (_statisticSender != nullptr) {
        _statisticSender->discardAll(std::move(ready));
    } else if (ready) {
        ready();
    }
}

void DesktopStatisticPreprocessor::dataRemovalEnded(bool removed) {
    // After a successful removal _removing stays set, which is what keeps later records dropped.
    if (removed) return;
    _removing = false;
    if (_statisticSender != nullptr) _statisticSender->resumePosting();
}

void DesktopStatisticPreprocessor::stopForGood() {
    _blocked = true;
    if (_statisticSender != nullptr) _statisticSender->stop();
}

void DesktopStatisticPreprocessor::send(const std::string& type, Value record) {
    if (_blocked || _removing || _statisticSender == nullptr) return;
    _statisticSender->send(type, dataBuilder(std::move(record)));
}

// Needs no init and does not pass through send. Without a sender or a store it returns before
// leaving a mark, so the same mode can still be sent later.
void DesktopStatisticPreprocessor::sendGDPREvent(const std::string& mode) {
    if (_statisticSender == nullptr || _s.config == nullptr) return;
    if (_s.config->contains(mode) || _s.config->contains("gdpr_event_" + mode)) return;
    // The uid is written by init, so a consent given before the first init is reported as
    // "pre_install".
    const bool installed = _s.config->contains("uid");
    // The mark is stored and flushed before the record is handed over, so a run that ends in
    // between does not send it twice.
    _s.config->set(mode, mode);
    _s.config->flush();
    Value record = Value::object({{"event_type", "gdpr"}, {"str1", mode}, {"str2", installed ? "pre_enter" : "pre_install"}});
    addEmptyFieldsInExtraData(record);
    const Value times = timeFields(!_buildIsTest);
    for (const auto& [name, value] : times.asObject()) record.set(name, value);
    const Value rest = Value::object({{"device_id", ""}, {"generated_id", 0}, {"project_id", _appID}, {"user_locale", ""},
                                      {"version", _clientVersion}, {"soft_update", _clientSoftVersion},
                                      {"completed_levels_count", 0}, {"life_time", 0}, {"level_key", ""}, {"cash", 0},
                                      {"ltv", 0}, {"time_of_poor", 0}, {"sale_status", 0}, {"session_key", ""}});
    for (const auto& [name, value] : rest.asObject()) record.set(name, value);
    _statisticSender->send("extra", record);
}

// Posts directly instead of through the sender, so it still works while send drops records. The
// life time is the real one, and local_time is included in test builds too.
void DesktopStatisticPreprocessor::sendCompleteDeleteEvent() {
    if (_s.http == nullptr || _statisticsURL.empty()) return;
    Value record = Value::object({{"event_type", "component"}, {"str1", "component_personal_data"}, {"str2", "completeDelete"}});
    addEmptyFieldsInExtraData(record);
    const Value times = timeFields(true);
    for (const auto& [name, value] : times.asObject()) record.set(name, value);
    const Value rest = Value::object({{"device_id", ""}, {"generated_id", 0}, {"project_id", _appID}, {"user_locale", ""},
                                      {"version", ""}, {"soft_update", 0}, {"completed_levels_count", 0}, {"level_key", ""},
                                      {"cash", 0}, {"ltv", 0}, {"time_of_poor", 0}, {"sale_status", 0},
                                      {"session_key", ""}, {"life_time", getLifeTimeInDay()}});
    for (const auto& [name, value] : rest.asObject()) record.set(name, value);
    // The collector keeps a record once per key, as the queue's posts carry theirs.
    if (_s.guid) record.set("record_key", _s.guid());
    // Outside the queue and unanswered: the player's data is gone right after.
    if (!_deleteLoader) _deleteLoader = std::make_unique<UrlLoader>(*_s.http);
    // The path is appended as it stands, so the base URL has to end with a slash.
    UrlRequest request = prepareURLRequest(record, _statisticsURL + "extra/");
    request.timeoutSeconds = 30;
    _deleteLoader->load(request);
}

} // namespace wsp
