#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace wsp {

// An exclusive hold on a profile folder for the life of a run: an flock on the folder itself and
// on a lock file in it, which the kernel lets go when the process ends in any way, a crash or a
// kill included, so a lock is never left behind. Two games on one folder would each overwrite the
// other's saves, and the start-up's clean-up would delete a live game's temporary files. The
// folder's own lock is the one that counts: a lock file deleted while a game runs would let a
// second game lock a new one. The file's lock keeps out a game that knows only the file.
// A folder that does not exist yet is made, so a fresh folder is never refused. A file system
// that cannot lock, or a lock file that cannot be opened, gives no hold but no refusal either:
// the game then runs as it did before locks, and its saves report their own failures.
class ProfileLock {
public:
    static constexpr const char* FILE_NAME = ".wispendale.lock";

    enum class Outcome { Held, Busy, Unavailable };

    // Takes the lock; `outcome` says how it went, `error` why there is none.
    static std::unique_ptr<ProfileLock> acquire(const std::filesystem::path& folder, Outcome* outcome,
                                                std::string* error = nullptr);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    const std::filesystem::path& folder() const { return _folder; }
    // After a data removal: when the hold ends, the lock file goes too, and then the folder if
    // nothing else is left in it.
    void removeWhenReleased() { _remove = true; }

private:
    ProfileLock(std::filesystem::path folder, int folderFd, int fileFd)
        : _folder(std::move(folder)), _folderFd(folderFd), _fileFd(fileFd) {}

    std::filesystem::path _folder;
    int _folderFd;
    int _fileFd; // -1: the folder cannot hold the file; its own lock still holds
    bool _remove = false;
};

} // namespace wsp
