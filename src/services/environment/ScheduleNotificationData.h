#pragma once

#include <cstdint>
#include <string>

namespace wsp {

// One local notification to schedule: its id, when it fires (ms since 1970), its title and text.
// An empty text is replaced, so a notification never goes out blank. A repeat interval other
// than -1 makes it repeat and gives no fire date; nothing in the game sets one.
class ScheduleNotificationData {
public:
    ScheduleNotificationData(std::int32_t id, double fireDateMs, std::string title, std::string message)
        : _id(id), _title(std::move(title)), _message(message.empty() ? "Unknown  for " + std::to_string(id) : std::move(message)),
          _fireDate(fireDateMs) {}

    std::int32_t id() const { return _id; }
    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }
    double fireDate() const { return _fireDate; }
    std::int32_t repeatInterval = -1;

    std::string toString() const {
        return "[ScheduleNotificationData id=" + std::to_string(_id) +
               ", fireTime=" + std::to_string(static_cast<long long>(_fireDate)) + ", title=" + _title + "]";
    }

private:
    std::int32_t _id;
    std::string _title;
    std::string _message;
    double _fireDate;
};

} // namespace wsp
