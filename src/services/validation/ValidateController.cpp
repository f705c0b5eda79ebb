/*
 * Sends purchase records to a validator and hands each answer to the callback given with it. post
 * checks the input, builds the form and lists a Report before loading; each of the three loader
 * events leads to finish, which runs the answer and moves the report from _reports to _finished.
 * It stays there until the next post or destruct, since its loader is still inside its own
 * listener.
 */
#include "services/validation/ValidateController.h"

#include <algorithm>

#include "core/IStatisticsPreprocessor.h"
#include "core/environment/EnvironmentSettings.h"
#include "core/Logger.h"
#include "platform/net/UrlLoader.h"

namespace wsp {

// Held by pointer, so its address stays the same when it moves between the lists; the listeners
// capture that address.
struct ValidateController::Report {
    std::unique_ptr<UrlLoader> loader;
    Answer answer;
};

ValidateController::ValidateController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

ValidateController::~ValidateController() = default;

void ValidateController::destruct() {
    _reports.clear();
    _finished.clear();
    BaseController::destruct();
}

bool ValidateController::isAcceptableUrl(std::string_view url) { return EnvironmentSettings::acceptableAddress(url); }

void ValidateController::validateRealPurchase(const Value& purchaseData, const std::string& storeData) {
    post(purchaseData, storeData, [this](const std::optional<std::string>&) {});
}

void ValidateController::post(const Value& purchaseData, const std::string& storeData, Answer answer) {
    _finished.clear();
    log(*this, "validateRealPurchase", storeData);
    // A purchase turned down here or below never gets its answer called.
    if (!purchaseData.isObject() || purchaseData.asObject().empty() || storeData.empty()) return;
    if (_s.http == nullptr || _s.validatorUrl.empty()) {
        log(*this, "no validator: the purchase is not reported");
        return;
    }
    if (!isAcceptableUrl(_s.validatorUrl)) {
        log(*this, "the validator is not reached over https: the purchase is not reported");
        return;
    }
    Value record = purchaseData;
    record.set("store_data", storeData);
    record.set("session_key", _s.preprocessor != nullptr ? _s.preprocessor->sessionKey() : std::string());
    if (_s.preprocessor != nullptr) record = _s.preprocessor->dataBuilder(std::move(record));
    UrlRequest::Form form;
    for (const auto& [key, value] : record.asObject()) {
        // Text goes in without quotes, null as an empty value and the rest as JSON, so true is
        // sent as "true".
        form.emplace_back(key, value.isString() ? value.asString() : value.isNull() ? std::string() : value.toJson());
    }

    auto report = std::make_unique<Report>();
    Report* raw = report.get();
    raw->answer = std::move(answer);
    raw->loader = std::make_unique<UrlLoader>(*_s.http);
    UrlLoader* loader = raw->loader.get();
    loader->addEventListener(UrlLoader::COMPLETE, [this, raw, loader](const Event&) {
        finish(raw, loader->text(), "answer " + loader->text());
    });
    loader->addEventListener(UrlLoader::IO_ERROR, [this, raw](const Event& e) {
        finish(raw, std::nullopt, "io error " + e.data()["text"].asString());
    });
    loader->addEventListener(UrlLoader::SECURITY_ERROR, [this, raw](const Event& e) {
        finish(raw, std::nullopt, "security error " + e.data()["text"].asString());
    });
    // Listed before load, because finish ignores a report it cannot find in _reports.
    _reports.push_back(std::move(report));
    UrlRequest request = UrlRequest::post(_s.validatorUrl, std::move(form), TIMEOUT_SECONDS);
    request.maxBytes = 4096;
    loader->load(request);
}

void ValidateController::finish(Report* report, const std::optional<std::string>& text, const std::string& outcome) {
    auto it = std::find_if(_reports.begin(), _reports.end(), [report](const auto& r) { return r.get() == report; });
    // A second event for a report that has already ended stops here, so its answer runs once.
    if (it == _reports.end()) return;
    // Closed here, released only after the listener has returned.
    report->loader->close();
    Answer answer = std::move(report->answer);
    log(*this, "validation", outcome);
    // The report joins _finished only after this call: an answer that starts another post empties
    // that list, and would otherwise destroy the loader whose listener is running.
    if (answer) answer(text);
    // A loader may not be destroyed inside its own listener: it is released by the next report
    // or by the controller's end.
    _finished.push_back(std::move(*it));
    _reports.erase(it);
}

} // namespace wsp
