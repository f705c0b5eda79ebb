#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace wsp {

// An exclusive hold on a profile folder for the life of a run: an flock on a lock file in the
// folder, which the kernel lets go when the process ends in any way, a crash or a kill included,
// so a lock is never left behind. Two games on one folder would each overwrite the other's
// saves, and the start-up's clean-up would delete a live game's temporary files.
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

private:
    ProfileLock(std::filesystem::path folder, int fd) : _folder(std::move(folder)), _fd(fd) {}

    std::filesystem::path _folder;
    int _fd;
};

} // namespace wsp
