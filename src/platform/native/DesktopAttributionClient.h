#pragma once

#include "platform/native/AppEventsJournal.h"
#include "platform/native/AttributionClient.h"

namespace wsp {

// A desktop install comes from no advertising campaign: the client reports no attribution and no
// advertising id; the session start, revenue events and forget-me go to the journal. Its log level
// is ignored, so nothing of the device is ever logged.
class DesktopAttributionClient : public AttributionClient {
public:
    explicit DesktopAttributionClient(AppEventsJournal& journal) : _journal(journal) {}

    void configure(const std::string&, const std::string& environment, const std::string&, Callbacks) override {
        _environment = environment;
    }
    void start() override {
        _journal.append(Value::object({{"service", "attribution"}, {"kind", "session"}, {"environment", _environment}}));
    }
    void requestAdvertisingId() override {}
    void trackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) override {
        Value record = Value::object({{"service", "attribution"}, {"kind", "event"}, {"token", token}});
        if (revenue) {
            record.set("revenue", *revenue);
            record.set("currency", currency);
        }
        _journal.append(record);
    }
    void forgetMe() override { _journal.append(Value::object({{"service", "attribution"}, {"kind", "forget_me"}})); }

private:
    AppEventsJournal& _journal;
    std::string _environment;
};

} // namespace wsp
