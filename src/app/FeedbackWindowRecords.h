#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

class ComponentRegistryInfo;
class HttpClient;
class Scheduler;
struct StartupContext;

// The registry records of the rating, report and personal data windows with their result,
// failure and success windows. Their halves reach the profile, the statistics and the bridge
// through the controller chain of the parent they are made with, asked at each use (a data
// removal lets every mediator go), and the run's store, network, browser and end through the
// context.
class FeedbackWindowRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> records(StartupContext& context);
    // The windows' page opener: the run's browser, and where it cannot start, a note in the
    // window with the page's address.
    static std::function<void(const std::string&)> pageOpener(StartupContext& context);
    // The report's post of the form to the collector: done(true) only for a 2xx answer, any other
    // status or no connection done(false); nothing without a client or an address. The loader
    // lives until the outcome or until the returned call abandons it.
    // What a report names as its device on a desktop: the runtime's version, SDL's.
    static std::string runtimeDeviceId();
    // Minutes west of UTC, as the runtimes report a time-zone offset.
    static double timezoneOffsetMinutes();
    static std::function<void()> postForm(HttpClient* http, Scheduler* scheduler, const std::string& url, const Value& form,
                                          std::function<void(bool)> done);
};

} // namespace wsp
