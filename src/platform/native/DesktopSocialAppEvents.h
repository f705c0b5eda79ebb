#pragma once

#include "platform/native/AppEventsJournal.h"
#include "platform/native/SocialAppEventsService.h"

namespace wsp {

// A desktop has no social network's application events: they are unsupported, so the game drops
// them; what still comes (the initiated checkout, sent without the test) goes to the journal.
class DesktopSocialAppEvents : public SocialAppEventsService {
public:
    explicit DesktopSocialAppEvents(AppEventsJournal& journal) : _journal(journal) {}

    void initialise(const std::string&) override {}
    bool supported() const override { return false; }
    void logEvent(const std::string& name, const Value& parameters, std::optional<double> valueToSum) override {
        Value record = Value::object({{"service", "social"}, {"kind", "event"}, {"name", name}, {"parameters", parameters}});
        if (valueToSum) record.set("value", *valueToSum);
        _journal.append(record);
    }
    void logPurchase(double amount, const std::string& currency, const Value& parameters) override {
        _journal.append(Value::object({{"service", "social"}, {"kind", "purchase"}, {"amount", amount},
                                       {"currency", currency}, {"parameters", parameters}}));
    }

private:
    AppEventsJournal& _journal;
};

} // namespace wsp
