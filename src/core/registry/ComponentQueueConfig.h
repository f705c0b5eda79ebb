#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wsp {

// How a component goes through the window queue: its rank among waiting windows and the queue
// lockers under which a waiting entry of it is dropped or waits. Plain settings, written freely.
class ComponentQueueConfig {
public:
    explicit ComponentQueueConfig(std::int32_t priority,
                                  std::optional<std::vector<std::string>> removingLockers = std::nullopt,
                                  std::optional<std::vector<std::string>> pausingLockers = std::nullopt)
        : priority(priority), removingLockers(std::move(removingLockers)), pausingLockers(std::move(pausingLockers)) {}

    std::int32_t priority;
    std::optional<std::vector<std::string>> removingLockers;
    std::optional<std::vector<std::string>> pausingLockers;
};

} // namespace wsp
