#pragma once

#include <unistd.h>

namespace wsp {

// A file descriptor closed on every way out of the scope that opened it; -1 holds none. It is
// not copied, so no descriptor is closed twice.
struct FileDescriptor {
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }

    int fd = -1;
};

} // namespace wsp
