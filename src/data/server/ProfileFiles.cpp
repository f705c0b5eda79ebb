#include "data/server/ProfileFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "data/update/DesktopExpansionPackLoader.h"
#include "data/update/DesktopSoftUpdater.h"
#include "platform/ads/HouseAdService.h"
#include "platform/native/AppEventsJournal.h"

namespace wsp {

namespace fs = std::filesystem;

namespace {

// Files the game writes at the top of the profile folder. The analytics queue's names are its
// own ("statistics.db", its record journal "statistics.journal", the legacy identity file
// "diu.yek"); that layer sits above this one.
const std::string_view OWN_FILES[] = {
    "state", "state_backup", "state_split", "WPDConfig.json", "ConfigChecker_SO.json", "statistics.db", "statistics.journal", "diu.yek",
    AppEventsJournal::FILE_NAME, HouseAdService::CACHE_NAME,
};

const std::string_view OWN_FOLDERS[] = {
    DesktopExpansionPackLoader::EXPANSION_FOLDER, DesktopExpansionPackLoader::ZIPS_FOLDER,
    DesktopSoftUpdater::UPDATE_FOLDER,            DesktopSoftUpdater::ZIPS_FOLDER,
    DesktopSoftUpdater::UNPACK_FOLDER,            DesktopSoftUpdater::RETIRED_FOLDER,
};

bool digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<pid>_<n>", the end of a temporary file's name.
bool processAndCount(std::string_view text) {
    const std::size_t bar = text.find('_');
    return bar != std::string_view::npos && digits(text.substr(0, bar)) && digits(text.substr(bar + 1));
}

// Whether `name` is `file` itself or a name the game's writes derive from it.
bool derivedFrom(std::string_view name, std::string_view file) {
    if (name == file) return true;
    // A write under way: ".<file>.tmp<pid>_<n>" of an atomic write, ".<file>.part<pid>_<n>" of a stream.
    if (name.starts_with('.') && name.substr(1).starts_with(file)) {
        const std::string_view rest = name.substr(1 + file.size());
        for (std::string_view kind : {".tmp", ".part"}) {
            if (rest.starts_with(kind) && processAndCount(rest.substr(kind.size()))) return true;
        }
        return false;
    }
    if (!name.starts_with(file)) return false;
    const std::string_view rest = name.substr(file.size());
    // A file that did not read, set aside: ".broken", or ".broken-<time>" and its side files.
    if (rest == ".broken" || rest.starts_with(".broken-")) return true;
    if (file == "statistics.db") return rest == "-journal" || rest == "-wal" || rest == "-shm";
    if (file == AppEventsJournal::FILE_NAME) return rest == ".tmp";
    return false;
}

} // namespace

bool ProfileFiles::isOwn(std::string_view name) {
    if (std::find(std::begin(OWN_FOLDERS), std::end(OWN_FOLDERS), name) != std::end(OWN_FOLDERS)) return true;
    return std::any_of(std::begin(OWN_FILES), std::end(OWN_FILES),
                       [name](std::string_view file) { return derivedFrom(name, file); });
}

std::vector<std::string> ProfileFiles::remove(const fs::path& folder) {
    std::vector<std::string> left;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) return left;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        left.push_back(folder.string() + " (" + ec.message() + ")");
        return left;
    }
    std::vector<fs::path> own;
    for (const fs::directory_entry& entry : it) {
        if (isOwn(entry.path().filename().string())) own.push_back(entry.path());
    }
    for (const fs::path& path : own) {
        // remove_all deletes a symbolic link itself, never what it points to.
        std::error_code removeError;
        fs::remove_all(path, removeError);
        std::error_code statusError;
        if (fs::exists(fs::symlink_status(path, statusError))) {
            left.push_back(path.string() + (removeError ? " (" + removeError.message() + ")" : std::string()));
        }
    }
    std::sort(left.begin(), left.end());
    // Only an empty folder goes: anything else in it is not the game's.
    if (left.empty()) ::rmdir(folder.c_str());
    return left;
}

} // namespace wsp
