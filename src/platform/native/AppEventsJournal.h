#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/core/Value.h"

namespace wsp {

// "app_events.jsonl" in the storage folder: what the desktop's crash reporter, social events and
// attribution client would have sent, one JSON record a line. It stays under a size limit: when a
// line would pass it, the older half of the lines is dropped first. A file that cannot be written
// loses the record, never the game.
class AppEventsJournal {
public:
    static constexpr const char* FILE_NAME = "app_events.jsonl";
    static constexpr std::uintmax_t DEFAULT_LIMIT = 1024 * 1024;

    explicit AppEventsJournal(std::filesystem::path folder, std::uintmax_t limit = DEFAULT_LIMIT)
        : _file(std::move(folder) / FILE_NAME), _limit(limit) {}

    // False when the line could not be written.
    bool append(const Value& record);
    const std::filesystem::path& file() const { return _file; }

private:
    void dropOlderHalf();

    std::filesystem::path _file;
    std::uintmax_t _limit;
};

} // namespace wsp
