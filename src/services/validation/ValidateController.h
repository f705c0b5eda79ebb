#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "core/IValidateController.h"
#include "platform/core/Value.h"

namespace wsp {

class HttpClient;
class IStatisticsPreprocessor;
class UrlLoader;

// Posts each credited purchase to the validator as one URL-encoded form: the record's fields,
// the store's transaction id and the analytics session with the preprocessor's common fields.
// The base only logs the answer.
//
// Every report has a loader of its own and a 30 s bound, so several may run at once and none
// waits forever; whatever ends a report (answer, error, time-out) ends it exactly once. The
// validator sees purchase records, so it is only spoken to over https, a loopback address
// excepted (the local services program).
class ValidateController : public BaseController, public IValidateController {
public:
    struct Services {
        HttpClient* http = nullptr;
        IStatisticsPreprocessor* preprocessor = nullptr;
        std::string validatorUrl;
    };
    static constexpr double TIMEOUT_SECONDS = 30;

    ValidateController(IBaseController* parent, Services services);
    ~ValidateController() override;

    void validateRealPurchase(const Value& purchaseData, const std::string& storeData) override;
    void destruct() override;

    std::size_t pendingCount() const { return _reports.size(); }
    // https, or http to a loopback host.
    static bool isAcceptableUrl(std::string_view url);
    std::string_view logName() const { return "ValidateController"; }

protected:
    // One report's end: the answer's text, or none after an error or time-out.
    using Answer = std::function<void(const std::optional<std::string>& text)>;
    // Sends the report; the answer runs once, from the loader's event.
    void post(const Value& purchaseData, const std::string& storeData, Answer answer);

private:
    struct Report;
    void finish(Report* report, const std::optional<std::string>& text, const std::string& outcome);

    Services _s;
    std::list<std::unique_ptr<Report>> _reports;
    std::list<std::unique_ptr<Report>> _finished;
};

} // namespace wsp
