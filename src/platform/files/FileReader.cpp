/*
 * Loads a whole regular file into memory under a byte cap, or throws. readBytes checks the path,
 * opens it, checks the opened descriptor again and reads blocks until end of file; readText builds
 * on it and drops a leading byte-order mark. System call failures become RuntimeErrors through
 * Files::errorFromErrno, while a refused kind of file or an oversized one becomes a
 * FileRefusedError.
 */
#include "platform/files/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/FileDescriptor.h"
#include "platform/files/Files.h"

namespace wsp {

namespace fs = std::filesystem;

namespace {

FileRefusedError notAFile(const fs::path& file, const struct stat& st) {
    const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "not a regular file";
    return FileRefusedError("read " + file.string() + ": " + kind + ", not a file", false);
}

} // namespace

std::vector<std::uint8_t> FileReader::readBytes(const fs::path& file, std::uint64_t maxBytes) {
    // Looked at before it is opened: opening a device or a FIFO can itself block or act.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw Files::errorFromErrno(errno, "open", file);
    if (!S_ISREG(st.st_mode)) throw notAFile(file, st);
    // Non-blocking, in case a FIFO took its place meanwhile; fstat tells what was opened.
    FileDescriptor f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) throw Files::errorFromErrno(errno, "open", file);
    if (::fstat(f.fd, &st) != 0) throw Files::errorFromErrno(errno, "stat", file);
    if (!S_ISREG(st.st_mode)) throw notAFile(file, st);
    std::vector<std::uint8_t> out;
    // The reported size is just a hint that saves reallocations, clipped to maxBytes so that a
    // huge claim reserves no more than the cap.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)),
                                                                 maxBytes)));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Files::errorFromErrno(errno, "read", file);
        }
        if (n == 0) break;
        // Checked before the block is appended, so out stays within the cap, and a file of exactly
        // maxBytes passes. With a cap of 100000, a first read of 65536 fits; a second of 40000
        // would make 105536 and throws.
        if (out.size() + static_cast<std::uint64_t>(n) > maxBytes) {
            throw FileRefusedError("read " + file.string() + ": larger than the " + std::to_string(maxBytes) +
                                       " bytes allowed", true);
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

std::string FileReader::readText(const fs::path& file, std::uint64_t maxBytes) {
    const std::vector<std::uint8_t> bytes = readBytes(file, maxBytes);
    std::size_t start = 0;
    // A byte-order mark is not part of the text.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

} // namespace wsp
