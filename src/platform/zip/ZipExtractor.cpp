/*
 * Unpacks a zip archive on a worker thread and reports a complete or error event through the
 * main-thread queue. extract() first checks the whole archive (entry count, names, links, stated
 * sizes) and only then creates the target and writes, so a refused archive leaves nothing on disk.
 * Failures travel as exceptions up to the posted job, which turns them into the event's value.
 */
#include "platform/zip/ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"

namespace wsp {

namespace fs = std::filesystem;

namespace {

// The archive is refused for what it holds, not for a fault of the disk or of its data.
struct ContentRefused : RuntimeError {
    // A type of its own lets extractAsync() tell a refusal from a damaged archive and set
    // "refused" to true.
    ContentRefused(int id, const std::string& text) : RuntimeError(id, text, ErrorKind::Security) {}
};

struct Archive {
    zip_t* z = nullptr;
    // zip_discard closes the archive without writing changes back, on every way out of extract(),
    // exceptions included.
    ~Archive() {
        if (z != nullptr) zip_discard(z);
    }
};

std::string zipMessage(zip_t* z) {
    const char* m = zip_strerror(z);
    return m ? m : "unknown zip error";
}

void extractEntry(zip_t* z, zip_uint64_t index, const std::string& name, const fs::path& target) {
    const fs::path out = target / fs::path(name).relative_path();
    // A trailing slash marks a folder. The name is not empty here, since refuseName() turns such
    // names away, so back() is valid.
    if (name.back() == '/') {
        Files::createDirectory(out);
        return;
    }
    Files::createDirectory(out.parent_path());
    zip_file_t* in = zip_fopen_index(z, index, 0);
    if (in == nullptr) throw RuntimeError(ZipExtractor::BAD_ARCHIVE, name + ": " + zipMessage(z));
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so the
    // data does not land in the link's target. An existing plain file is overwritten.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved at once, because zip_fclose can change errno.
        const int err = errno;
        zip_fclose(in);
        throw Files::errorFromErrno(err, "unpack", out);
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            const std::string why = zip_file_strerror(in);
            zip_fclose(in);
            ::close(fd);
            throw RuntimeError(ZipExtractor::BAD_ARCHIVE, name + ": " + why);
        }
        if (n == 0) break;
        std::size_t off = 0;
        // write() may take less than it was given: of 65536 bytes it may take 40000, and the next
        // round sends the other 25536.
        while (off < static_cast<std::size_t>(n)) {
            const ssize_t w = ::write(fd, buffer.data() + off, static_cast<std::size_t>(n) - off);
            if (w < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                zip_fclose(in);
                ::close(fd);
                throw Files::errorFromErrno(err, "unpack", out);
            }
            off += static_cast<std::size_t>(w);
        }
    }
    zip_fclose(in);
    ::close(fd);
}

int extract(const fs::path& zipFile, const fs::path& target, const ZipExtractor::Limits& limits) {
    int err = 0;
    Archive a;
    // ZIP_CHECKCONS adds consistency checks on opening, so some damaged archives fail before an
    // entry is looked at.
    a.z = zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (a.z == nullptr) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw RuntimeError(err == ZIP_ER_NOENT ? Files::FILE_NOT_FOUND : ZipExtractor::BAD_ARCHIVE,
                           zipFile.string() + ": " + why);
    }
    const zip_int64_t count = zip_get_num_entries(a.z, 0);
    if (count < 0) throw RuntimeError(ZipExtractor::BAD_ARCHIVE, zipMessage(a.z));
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        throw ContentRefused(ZipExtractor::TOO_LARGE, "refused archive: " + std::to_string(count) +
                                                          " entries, more than " + std::to_string(limits.maxEntries));
    }
    std::uint64_t unpacked = 0;
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(a.z, index, ZIP_FL_ENC_GUESS);
        if (raw == nullptr) throw RuntimeError(ZipExtractor::BAD_ARCHIVE, zipMessage(a.z));
        std::string name = raw;
        if (auto why = ZipExtractor::refuseName(name)) {
            throw ContentRefused(ZipExtractor::UNSAFE_ENTRY, "refused entry \"" + name + "\": " + *why);
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits hold the file mode; a mode of 0120777 masked
        // with S_IFMT gives S_IFLNK, a symbolic link.
        if (zip_file_get_external_attributes(a.z, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
            ((attributes >> 16) & S_IFMT) == S_IFLNK) {
            throw ContentRefused(ZipExtractor::UNSAFE_ENTRY, "refused entry \"" + name + "\": a link");
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(a.z, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
            throw RuntimeError(ZipExtractor::BAD_ARCHIVE, name + ": no size");
        }
        unpacked += stat.size;
        // The first test covers a size so large that the 64-bit sum wraps: 10 plus 2^64 - 5 gives
        // a total of 5, which the second test would pass.
        if (stat.size > limits.maxUnpackedBytes || unpacked > limits.maxUnpackedBytes) {
            throw ContentRefused(ZipExtractor::TOO_LARGE, "refused archive: it unpacks to more than " +
                                                              std::to_string(limits.maxUnpackedBytes) + " bytes");
        }
        names.push_back(std::move(name));
    }
    Files::createDirectory(target);
    // names was filled in index order without gaps, so position i is also the entry's index in the
    // archive.
    for (std::size_t i = 0; i < names.size(); ++i) extractEntry(a.z, i, names[i], target);
    return static_cast<int>(names.size());
}

} // namespace

ZipExtractor::ZipExtractor(MainThreadQueue& queue) : _queue(queue) {}

ZipExtractor::~ZipExtractor() {
    // The token goes first, so a report still in the queue finds it expired and returns before it
    // touches the destroyed object.
    _alive.reset();
    _worker.reset();
}

std::optional<std::string> ZipExtractor::refuseName(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name.front() == '/') return "an absolute name";
    if (name.find('\\') != std::string_view::npos) return "a backslash";
    if (name.find('\0') != std::string_view::npos) return "a zero byte";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return "a drive letter";
    }
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes. A name ending in a
    // slash yields an empty last part, which matches nothing.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "a \"..\" part";
        start = end + 1;
    }
    return std::nullopt;
}

void ZipExtractor::extractAsync(const fs::path& zipFile, const fs::path& targetFolder, Limits limits) {
    if (!_worker) _worker = std::make_unique<SerialWorker>();
    std::weak_ptr<int> alive = _alive;
    _worker->post([this, alive, zipFile, targetFolder, limits] {
        Value error;
        int files = 0;
        // ContentRefused derives from RuntimeError, so its handler has to stand first or refusals
        // would be reported with "refused" false.
        try {
            files = extract(zipFile, targetFolder, limits);
        } catch (const ContentRefused& e) {
            error = Value::object({{"errorID", e.errorID()}, {"text", e.what()}, {"refused", true}});
        } catch (const RuntimeError& e) {
            error = Value::object({{"errorID", e.errorID()}, {"text", e.what()}, {"refused", false}});
        } catch (const std::exception& e) {
            error = Value::object({{"errorID", BAD_ARCHIVE}, {"text", e.what()}});
        }
        _queue.post([this, alive, error, files] {
            if (alive.expired()) return;
            if (error.isNull()) {
                dispatchEventWith(COMPLETE, false, Value::object({{"files", files}}));
            } else {
                dispatchEventWith(ERROR, false, error);
            }
        });
    });
}

} // namespace wsp
