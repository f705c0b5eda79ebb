/*
 * Synchronous file operations that turn system failures into RuntimeErrors with a small set of
 * ids. errorFromErrno does that mapping for the functions here and for FileReader and FileStream
 * as well. writeAtomically replaces a file by writing and syncing a temporary beside it, renaming
 * it over the target and syncing the folder. removeStaleTemporaries later clears the temporaries
 * that interrupted writes left behind, recognising them by the name patterns used here and in
 * FileStream.
 */
#include "platform/files/Files.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace wsp {

namespace fs = std::filesystem;

namespace {

// Loops because write may take just part of the data; an interrupted call is repeated. An empty
// buffer writes nothing and succeeds.
void writeAll(int fd, const std::uint8_t* data, std::size_t size, const fs::path& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Files::errorFromErrno(errno, "write", path);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

RuntimeError fromErrorCode(const std::error_code& ec, std::string_view action, const fs::path& path) {
    return Files::errorFromErrno(ec.value(), action, path);
}

} // namespace

// Callers must pass errno before another call can change it. Permission failures alone get
// ErrorKind::Security, which FileStream passes on as kind "security"; codes not listed fall back
// to IO_ERROR.
RuntimeError Files::errorFromErrno(int err, std::string_view action, const fs::path& path) {
    std::string text = std::string(action) + " " + path.string() + ": " + std::strerror(err);
    switch (err) {
    case ENOENT:
    case ENOTDIR: return RuntimeError(FILE_NOT_FOUND, text);
    case EACCES:
    case EPERM:
    case EROFS: return RuntimeError(ACCESS_DENIED, text, ErrorKind::Security);
    case ENOSPC:
    case EDQUOT: return RuntimeError(NO_SPACE, text);
    default: return RuntimeError(IO_ERROR, text);
    }
}

// Uses FileReader's default cap, so a larger file throws a FileRefusedError.
Files::Bytes Files::readBytes(const fs::path& file) { return FileReader::readBytes(file); }

std::string Files::readText(const fs::path& file) { return FileReader::readText(file); }

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    // With the error code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return fs::exists(path, ec);
}

bool Files::isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::uint64_t Files::size(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw errorFromErrno(errno, "stat", file);
    if (S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::vector<fs::path> Files::list(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) throw fromErrorCode(ec, "list", folder);
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : it) out.push_back(e.path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Files::createDirectory(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw fromErrorCode(ec, "create folder", folder);
    // Covers a path that exists but is not a folder, which would otherwise pass without an error.
    if (!fs::is_directory(folder, ec)) throw errorFromErrno(ENOTDIR, "create folder", folder);
}

void Files::deleteRecursive(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // deleted. remove_all does not follow links either.
    if (!fs::exists(fs::symlink_status(path, ec))) throw errorFromErrno(ENOENT, "delete", path);
    fs::remove_all(path, ec);
    if (ec) throw fromErrorCode(ec, "delete", path);
}

void Files::syncDirectory(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor d{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd < 0) throw errorFromErrno(errno, "open folder", folder);
    // EINVAL is tolerated because some file systems do not support syncing a folder.
    if (::fsync(d.fd) != 0 && errno != EINVAL) throw errorFromErrno(errno, "sync folder", folder);
}

void Files::writeAtomically(const fs::path& file, std::span<const std::uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = file.parent_path();
    // Unique per process and call, so two writers never share a temporary file.
    const fs::path temp = folder / ("." + file.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                                    std::to_string(counter.fetch_add(1)));
    {
        // This scope closes the descriptor before the rename. O_EXCL refuses a name that already
        // exists instead of overwriting it.
        FileDescriptor f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
        if (f.fd < 0) throw errorFromErrno(errno, "create", temp);
        try {
            writeAll(f.fd, bytes.data(), bytes.size(), temp);
            if (::fsync(f.fd) != 0) throw errorFromErrno(errno, "sync", temp);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        throw errorFromErrno(err, "replace", file);
    }
    // The rename is an entry in the folder, so the folder has to be synced for it to survive a
    // crash.
    syncDirectory(folder);
}

std::size_t Files::removeStaleTemporaries(const fs::path& folder, std::span<const std::string> names) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // The underscore ends the number, so process 4 does not take ".save.tmp41_0" for its own. For
    // the name "save", process 41 keeps ".save.tmp41_0" and removes ".save.tmp7_3".
    const std::string ours = std::to_string(::getpid()) + "_";
    std::size_t removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        for (const std::string& name : names) {
            for (const char* kind : {".tmp", ".part"}) {
                const std::string prefix = "." + name + kind;
                if (!file.starts_with(prefix)) continue;
                if (file.compare(prefix.size(), ours.size(), ours) == 0) continue;
                std::error_code removeError;
                // Errors are swallowed here: an entry that cannot be removed is left in place and
                // not counted.
                if (entry.is_regular_file(removeError) && fs::remove(entry.path(), removeError)) ++removed;
            }
        }
    }
    if (removed > 0) syncDirectory(folder);
    return removed;
}

void Files::writeAtomically(const fs::path& file, std::string_view text) {
    writeAtomically(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace wsp
