#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"
#include "services/statistics/StatisticsPreprocessor.h"

namespace wsp {

class HttpClient;
class KeyValueStore;
class Scheduler;
class UrlLoader;

// The preprocessor proper: the install's uid and install time in "WPDConfig", the analytics
// session (a touch starts one, 60 s without touches end it, an "online" record every 15 s while
// it runs), the "install" / "enter" / "capabilities" / consent records and the common fields of
// every record. Without a sender it keeps identity and sessions and sends nothing.
//
// The uid is kept as its 16-digit text: as a 64-bit real it would lose digits above 2^53. It is
// "uid" of the store (an older numeric value is read by its decimal text), else the key
// "statistics_uid" that earlier desktop builds wrote, else the legacy "diu.yek" file (an
// unreadable one gives a new uid), else a new one.
//
// The consent: records are handed to the sender at once; the sender posts only once the player
// has consented ("userAlreadyGivePermission" in the store), which `consentGiven` reports. Each
// consent record goes at most once per install; the older mark "gdpr_event_" + mode counts too.
class DesktopStatisticPreprocessor : public StatisticsPreprocessor {
public:
    static constexpr std::string_view LOG_NAME = "DesktopStatisticPreprocessor";
    static constexpr const char* SHARED_OBJECT_NAME = "WPDConfig";
    static constexpr const char* CONSENT_KEY = "userAlreadyGivePermission";
    static constexpr const char* LEGACY_FILE = "diu.yek";
    static constexpr double DELAY_FOR_INACTIVE_SESSION = 60;
    static constexpr double DELAY_FOR_SEND_ONLINE = 15;
    static constexpr double MILLISECONDS_IN_HOUR = 3600000;
    static constexpr std::int64_t TIME_OFFSET_FOR_UTC_TIME = 25200;

    struct Services {
        KeyValueStore* config = nullptr;      // "WPDConfig"
        std::filesystem::path storage;        // where "diu.yek" may lie
        Scheduler* scheduler = nullptr;       // the online cycle and the session end
        EventDispatcher* stage = nullptr;     // every touch that reaches it runs the touch step
        HttpClient* http = nullptr;           // the one direct post (a completed data removal)
        std::function<double()> monotonicMs;  // the runtime's monotonic milliseconds
        std::function<double()> deviceMs;     // the device clock, milliseconds since 1970
        double timeOffsetMinutes = 0;         // UTC minus local time
        std::function<std::string()> guid;    // session keys
        std::function<int()> digit;           // a random decimal digit, 0 to 9
        std::string deviceLanguage;
        std::string defaultLocale;            // "device_locale" of the install record
        Value capabilities = Value::object(); // "str1".."str12" of the capabilities record
    };

    DesktopStatisticPreprocessor(std::string statisticsURL, std::string appID, bool isTest, std::string version,
                                 IStatisticsSender* sender, Services services);
    ~DesktopStatisticPreprocessor() override;

    void init() override;
    void online() override { sendOnline(); }
    void enter() override;
    void sendGDPREvent(const std::string& mode) override;
    std::string getUID() override { return _UID; }
    std::string getAppID() override { return _appID; }
    std::string getUserLocale() override { return _deviceLanguage; }
    std::string getClientVersion() override { return _clientVersion; }
    std::int32_t softUpdateVersion() const override { return _clientSoftVersion; }
    void softUpdateVersion(std::int32_t version) override { _clientSoftVersion = version; }
    std::string sessionKey() const override { return _sessionKey; }
    std::int32_t getLifeTimeInDay() override;
    void sendCompleteDeleteEvent() override;
    Value dataBuilder(Value record) override;

    // A data removal begins: records made from now on are dropped, and the queue is emptied (a
    // post on its way is waited for); `ready` runs once nothing of the player's is left to post.
    void dataRemovalStarted(std::function<void()> ready);
    // The removal ended: after a failure records are kept and posted again; after a removal
    // they stay dropped.
    void dataRemovalEnded(bool removed);
    // Nothing more is stored or sent in this run, and the queue lets go of its file (the local
    // data are being deleted).
    void stopForGood();

    bool consentRecorded() const;
    // The consent is in the store: the sender may post.
    void consentGiven();
    bool sessionIsActive() const { return _sessionIsActive; }
    std::int32_t sessionCount() const { return _sessionCount; }
    double installTime() const { return _installTime; }
    const std::string& statisticsURL() const { return _statisticsURL; }
    std::string_view logName() const { return LOG_NAME; }

    // A fresh uid: sixteen random digits taken out in random order.
    static std::string makeUID(const std::function<int()>& digit);
    // The uid text of a stored value: a text of digits, or a whole number by its decimal text.
    static std::string uidText(const Value& stored);

protected:
    // For subclasses that make their sender after this base.
    void attachSender(IStatisticsSender* sender);
    void send(const std::string& type, Value record) override;
    void startSession();
    void endSession();
    void sendOnline();
    void sendCapabilities();
    double serverTime() const;
    std::int64_t runtimeSeconds() const;
    std::int64_t dateSeconds() const;
    Services& services() { return _s; }

private:
    bool readLegacyFile();
    Value timeFields(bool withLocalTime) const;

    std::string _statisticsURL;
    Services _s;
    double _initTime = 0;
    double _serverTime = 0;
    double _timeOffset = 0;
    bool _buildIsTest = false;
    std::string _appID;
    std::string _deviceID;
    std::string _deviceLanguage;
    std::string _clientVersion;
    std::int32_t _clientSoftVersion = 0;
    std::string _UID;
    double _installTime = 0;
    bool _sessionIsActive = false;
    std::int64_t _startSessionTime = 0;
    std::int64_t _currentTimeUserAction = 0;
    std::string _sessionKey;
    std::int32_t _sessionCount = 0;
    SchedulerId _sendOnlineDelayID = 0;
    SchedulerId _touchDelayID = 0;
    ListenerId _touchListener = 0;
    bool _started = false;
    bool _removing = false;
    std::unique_ptr<UrlLoader> _deleteLoader;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
