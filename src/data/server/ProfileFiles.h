#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// The entries the game itself writes in the profile folder, known by name: the saved profile and
// its backup and split, the local stores, the analytics queue and its journal files, the app
// events journal, the advert cache, the temporary files of the game's own writes, the files a
// broken one was moved aside to, and the download and update folders. A data removal deletes
// these and nothing else, since the profile folder may be one the player shares with other files
// (a home folder given as the storage folder). The lock file is not among them: it holds the
// profile until the run ends.
class ProfileFiles {
public:
    static bool isOwn(std::string_view name);

    // Deletes the game's own entries of the folder without following a symbolic link, then the
    // folder itself when nothing else is left in it. Returns the paths of the game's entries that
    // are still there; empty when every one is gone (a missing folder has none).
    static std::vector<std::string> remove(const std::filesystem::path& folder);
};

} // namespace wsp
