#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the rating, report and personal data windows with their result,
// failure and success windows. Their halves reach the profile, the statistics and the bridge
// through the controller chain of the parent they are made with, asked at each use (a data
// removal lets every mediator go), and the run's store, network, browser and end through the
// context.
class FeedbackWindowRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> records(StartupContext& context);
};

} // namespace wsp
