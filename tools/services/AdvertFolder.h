#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace wsp::services {

// The house adverts: the video files of one folder, handed out one per request in turn (by
// name, starting again after the last), so a player sees each of them before one comes back.
// The folder is read again on every request: files added or taken away while the program runs
// count from the next request. Names starting with a dot and files over MAX_BYTES are left out.
// Thread-safe: the server's handlers share it.
class AdvertFolder {
public:
    static constexpr std::size_t MAX_BYTES = 32u << 20;

    // An empty folder path hands out nothing.
    explicit AdvertFolder(std::filesystem::path folder = {}) : _folder(std::move(folder)) {}

    // The next advert's bytes; none when the folder has no advert (or is missing).
    std::optional<std::string> next();

private:
    std::mutex _mutex;
    std::filesystem::path _folder;
    std::size_t _turn = 0;
};

} // namespace wsp::services
