#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "service_windows/ButtonWiring.h"

namespace wsp {

class IStatisticController;
class ReportComponentViewer;
class ReportResultComponentController;
class UserData;

// The report window's logic ("component_report"): a bug report, or feedback when its show
// parameter is a callable (the feedback callback, run as soon as a feedback is sent). The typed
// texts are kept for the next showing in this run, never stored. Sending posts the report form
// under the busy overlay and waits at most TIMEOUT seconds: the first of the answer, a failure or
// the time-out decides, and what comes later of the same post is ignored. Only a 2xx answer
// counts as sent; any other status is a failure, as is no answer.
//
// "user_time" is the player's local wall clock in milliseconds (UTC milliseconds minus the
// time-zone offset in minutes times 60,000), so the collector reads one unit.
class ReportComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_report";
    static constexpr const char* RESULT = "component_report_result";
    static constexpr const char* BANK_PRELOADER = "component_bank_preloader";
    static constexpr const char* FEEDBACK_PREFIX = "FEEDBACK_";
    static constexpr double TIMEOUT = 10;

    // The outcome of one post: true only for a 2xx answer.
    using Done = std::function<void(bool sent)>;

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        std::string platformAppID;
        // The runtime's system text ("desktop" and "web": its version text).
        std::string deviceId;
        std::string version;
        std::string platform;
        std::function<std::string()> uid;
        std::function<std::string()> locale;
        std::function<std::int32_t()> softUpdate;
        // The device clock in UTC milliseconds, and the time-zone offset in minutes, west positive.
        std::function<double()> nowMs;
        std::function<double()> timezoneOffsetMinutes;
        // The profile written into an object, and the whole "WPDConfig" as one.
        std::function<Value()> userState;
        std::function<Value()> store;
        // Posts the form to the collector and calls done once; returns what abandons the post.
        std::function<std::function<void()>(const Value& form, Done done)> post;
    };

    ReportComponentController(ReportComponentViewer& viewer, IBaseController* parent, Services services);
    ~ReportComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    // The form for the texts of the two fields, every field as text but "soft_update" and "time".
    Value buildForm(const std::string& mail, const std::string& message) const;
    bool feedbackMode() const { return _feedbackCallback.isCallable(); }
    bool sending() const { return _sending; }
    const std::string& savedMail() const { return _savedMail; }
    const std::string& savedReport() const { return _savedReport; }
    std::string_view logName() const { return "ReportComponentController"; }

private:
    void sendConversionEvent(const char* action) const;
    void saveTexts();
    void sendReport();
    void finish(std::uint64_t post, bool sent);
    void listenToResult(bool sent);
    void stopListeningToResult();

    ReportComponentViewer& _viewer;
    Services _s;
    Value _feedbackCallback;
    std::string _savedMail, _savedReport;
    ButtonWiring _buttons;
    bool _sending = false;
    std::uint64_t _post = 0;
    std::function<void()> _abandon;
    SchedulerId _timeout = 0;
    std::weak_ptr<ReportResultComponentController> _result;
    ListenerId _resultListener = 0;
    std::string _resultEvent;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
