#include "platform/files/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/Files.h"

namespace wsp {

namespace {

// 0 when locked, else the errno of the refusal.
int lockNow(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

} // namespace

std::unique_ptr<ProfileLock> ProfileLock::acquire(const std::filesystem::path& folder, Outcome* outcome,
                                                  std::string* error) {
    auto result = [&](Outcome o, std::string why) {
        if (outcome) *outcome = o;
        if (error) *error = std::move(why);
        return nullptr;
    };
    try {
        Files::createDirectory(folder);
    } catch (const std::exception& e) {
        return result(Outcome::Unavailable, e.what());
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return result(Outcome::Unavailable, "open " + folder.string() + ": " + std::strerror(errno));
    if (const int err = lockNow(folderFd); err != 0) {
        ::close(folderFd);
        if (err == EWOULDBLOCK) return result(Outcome::Busy, "another game holds " + folder.string());
        return result(Outcome::Unavailable, "lock " + folder.string() + ": " + std::strerror(err));
    }
    const std::filesystem::path file = folder / FILE_NAME;
    const int fileFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fileFd >= 0) {
        if (lockNow(fileFd) == EWOULDBLOCK) {
            ::close(fileFd);
            ::close(folderFd);
            return result(Outcome::Busy, "another game holds " + file.string());
        }
    }
    if (outcome) *outcome = Outcome::Held;
    return std::unique_ptr<ProfileLock>(new ProfileLock(folder, folderFd, fileFd));
}

ProfileLock::~ProfileLock() {
    if (_remove) {
        // Only the file this run locked: another may have been put in its place.
        const std::filesystem::path file = _folder / FILE_NAME;
        struct stat held {}, there {};
        if (_fileFd >= 0 && ::fstat(_fileFd, &held) == 0 && ::lstat(file.c_str(), &there) == 0 &&
            held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
            ::unlink(file.c_str());
        }
        // Refused unless empty: whatever else is in it is not ours to delete.
        ::rmdir(_folder.c_str());
    }
    // Closing the descriptors lets the locks go; the file stays for the next run.
    if (_fileFd >= 0) ::close(_fileFd);
    ::close(_folderFd);
}

} // namespace wsp
