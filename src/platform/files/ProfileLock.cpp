#include "platform/files/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/Files.h"

namespace wsp {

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
    const std::filesystem::path file = folder / FILE_NAME;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return result(Outcome::Unavailable, "open " + file.string() + ": " + std::strerror(errno));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        ::close(fd);
        if (err == EWOULDBLOCK) return result(Outcome::Busy, "another game holds " + file.string());
        return result(Outcome::Unavailable, "lock " + file.string() + ": " + std::strerror(err));
    }
    if (outcome) *outcome = Outcome::Held;
    return std::unique_ptr<ProfileLock>(new ProfileLock(folder, fd));
}

ProfileLock::~ProfileLock() {
    // Closing the descriptor lets the lock go; the file stays for the next run.
    ::close(_fd);
}

} // namespace wsp
