/*
 * Runs file reads and writes as jobs on a worker and reports their results as events on the main
 * thread. openAsync, writeBytes and close queue jobs that share one Disk, which holds the
 * descriptor and the temporary file; post carries each result back through the queue, where the
 * stream's own fields are updated before the event goes out. Jobs run in call order, so a write
 * finds the descriptor that the open before it made, and close commits what was written before it.
 * After a failure the descriptor is -1, which turns the remaining write and close jobs into
 * no-ops.
 */
#include "platform/files/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/files/Files.h"

namespace wsp {

namespace fs = std::filesystem;

// What the worker thread touches; the display thread never does after open.
struct FileStream::Disk {
    fs::path target;
    // Set just while a Write has a temporary file that is not yet renamed. The destructor deletes
    // whatever it still names, so a stream dropped without close(), or one that failed, leaves no
    // partial file behind.
    fs::path temp;
    int fd = -1;
    ~Disk() {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
    }
};

namespace {

Value errorData(const RuntimeError& e) {
    return Value::object({{"errorID", e.errorID()},
                          {"text", e.what()},
                          {"kind", e.kind() == ErrorKind::Security ? "security" : "io"}});
}

} // namespace

FileStream::FileStream(MainThreadQueue& queue) : _queue(queue) {}

FileStream::~FileStream() {
    // The order matters: the token goes first, so queued results are dropped, and the worker goes
    // before the remaining members because its jobs use this.
    _alive.reset(); // results still in flight find no stream
    _worker.reset(); // finishes what was handed over
}

// Called from worker jobs to run onMain on the main thread. The token is tested when the queued
// call runs, not when it is posted, since the stream may be destroyed in between.
void FileStream::post(std::function<void(FileStream&)> onMain) {
    std::weak_ptr<int> alive = _alive;
    _queue.post([this, alive, fn = std::move(onMain)] {
        if (alive.expired()) return;
        fn(*this);
    });
}

void FileStream::openAsync(const fs::path& file, FileMode mode) {
    if (_open) throw RuntimeError(Files::IO_ERROR, "stream already open: " + file.string());
    // Checked on the caller's thread, so a missing file throws here instead of arriving later as
    // an ioError event.
    if (mode == FileMode::Read && !Files::exists(file)) {
        throw RuntimeError(Files::FILE_NOT_FOUND, "file does not exist: " + file.string());
    }
    // Kept across close() and a new open, so the jobs of a reopened stream line up behind those of
    // the previous session.
    if (!_worker) _worker = std::make_unique<SerialWorker>();
    _open = true;
    _failed = false;
    _mode = mode;
    _pending = 0;
    _loaded.clear();
    _readPos = 0;
    _disk = std::make_shared<Disk>();
    _disk->target = file;
    // The jobs hold their own reference, so the Disk outlives the stream's _disk until the last
    // job using it is gone.
    auto disk = _disk;
    std::weak_ptr<int> alive = _alive;
    _worker->post([this, disk, mode, alive] {
        try {
            if (mode == FileMode::Read) {
                Files::Bytes bytes = Files::readBytes(disk->target);
                const std::size_t total = bytes.size();
                post([bytes = std::move(bytes), total](FileStream& s) mutable {
                    // close() may have been called while the file was loading; the bytes are then
                    // discarded and neither event is sent.
                    if (!s._open) return;
                    s._loaded = std::move(bytes);
                    s._readPos = 0;
                    s.dispatchEventWith(PROGRESS, false,
                                        Value::object({{"bytesLoaded", total}, {"bytesTotal", total}}));
                    // Tested again because a progress listener may have closed the stream.
                    if (s._open) s.dispatchEventWith(COMPLETE);
                });
                return;
            }
            int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
            fs::path path = disk->target;
            if (mode == FileMode::Append) {
                flags |= O_APPEND;
            } else {
                // The random suffix keeps two streams writing the same target apart, and O_EXCL
                // turns a name clash into an error instead of a shared file. The temporary sits in
                // the target's folder because rename cannot cross file systems.
                std::random_device rd;
                disk->temp = disk->target.parent_path() /
                             ("." + disk->target.filename().string() + ".part" + std::to_string(::getpid()) + "_" +
                              std::to_string(rd()));
                path = disk->temp;
                flags |= O_EXCL | O_TRUNC;
            }
            disk->fd = ::open(path.c_str(), flags, 0644);
            if (disk->fd < 0) {
                const int err = errno;
                disk->temp.clear(); // nothing was made
                throw Files::errorFromErrno(err, "open", disk->target);
            }
        } catch (const RuntimeError& e) {
            post([data = errorData(e)](FileStream& s) {
                // Set before the event, so a listener that writes in response is already ignored.
                s._failed = true;
                s.dispatchEventWith(IO_ERROR, false, data);
            });
        }
    });
}

void FileStream::writeUTFBytes(std::string_view text) {
    writeBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileStream::writeBytes(std::span<const std::uint8_t> bytes) {
    if (!_open || _mode == FileMode::Read) {
        throw RuntimeError(Files::IO_ERROR, "stream is not open for writing");
    }
    // Writing after a reported failure is silently ignored, unlike writing to a closed or read
    // stream, which throws.
    if (_failed) return;
    // Counted at the call, before the disk work, so bytesPending() includes writes still waiting
    // in the worker.
    _pending += bytes.size();
    auto disk = _disk;
    const bool append = _mode == FileMode::Append;
    // The bytes are copied into the job, so the caller may reuse its buffer as soon as this
    // returns.
    _worker->post([this, disk, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end()), append] {
        if (disk->fd < 0) return; // the open failed and said so
        const std::uint8_t* p = data.data();
        std::size_t left = data.size();
        try {
            while (left > 0) {
                // write may take fewer bytes than asked; p and left then move on to the rest.
                const ssize_t n = ::write(disk->fd, p, left);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throw Files::errorFromErrno(errno, "write", disk->target);
                }
                p += n;
                left -= static_cast<std::size_t>(n);
            }
            // Replacing: nothing is durable before the close commits it.
            if (append) {
                post([n = data.size()](FileStream& s) {
                    // Writes of 100 and 50 bytes leave 150 pending; the first result lowers it to
                    // 50, the second to 0. The min keeps the unsigned count from wrapping.
                    s._pending -= std::min<std::uint64_t>(s._pending, n);
                    s.dispatchEventWith(OUTPUT_PROGRESS, false, Value::object({{"bytesPending", s._pending}}));
                });
            }
        } catch (const RuntimeError& e) {
            ::close(disk->fd);
            // Marks the Disk as failed for the jobs behind this one. In Write mode temp stays set,
            // so the Disk's destructor deletes the partial file.
            disk->fd = -1;
            post([data = errorData(e)](FileStream& s) {
                s._failed = true;
                s.dispatchEventWith(IO_ERROR, false, data);
            });
        }
    });
}

void FileStream::close() {
    if (!_open) return;
    // The stream counts as closed at once, while the commit still waits its turn in the worker.
    // The Disk moves into the job, which leaves a later openAsync free to make its own.
    _open = false;
    auto disk = std::move(_disk);
    const FileMode mode = _mode;
    const bool failed = _failed;
    _worker->post([this, disk, mode, failed] {
        if (mode == FileMode::Read) {
            post([](FileStream& s) { s.dispatchEventWith(CLOSE); });
            return;
        }
        if (disk->fd < 0) return; // failed earlier: the error was the last word
        try {
            if (mode == FileMode::Write && !failed) {
                // The data must reach the disk before the rename; otherwise a crash could leave
                // the target's name on incomplete content.
                if (::fsync(disk->fd) != 0) throw Files::errorFromErrno(errno, "sync", disk->target);
                ::close(disk->fd);
                disk->fd = -1;
                if (::rename(disk->temp.c_str(), disk->target.c_str()) != 0) {
                    throw Files::errorFromErrno(errno, "replace", disk->target);
                }
                // The temporary name no longer exists after the rename, so the destructor must not
                // try to delete it.
                disk->temp.clear();
                Files::syncDirectory(disk->target.parent_path());
            } else {
                ::close(disk->fd);
                disk->fd = -1;
            }
            post([](FileStream& s) {
                s._pending = 0;
                s.dispatchEventWith(OUTPUT_PROGRESS, false, Value::object({{"bytesPending", 0}}));
                s.dispatchEventWith(CLOSE);
            });
        } catch (const RuntimeError& e) {
            post([data = errorData(e)](FileStream& s) { s.dispatchEventWith(IO_ERROR, false, data); });
        }
    });
}

std::string FileStream::readUTFBytes(std::size_t count) {
    // A count beyond the end is cut short: with 10 bytes loaded and 4 already taken, asking for 8
    // returns 6. At the end the result is empty.
    const std::size_t n = count == 0 ? bytesAvailable() : std::min(count, bytesAvailable());
    std::string out(_loaded.begin() + static_cast<std::ptrdiff_t>(_readPos),
                    _loaded.begin() + static_cast<std::ptrdiff_t>(_readPos + n));
    _readPos += n;
    return out;
}

std::vector<std::uint8_t> FileStream::readBytes(std::size_t count) {
    const std::size_t n = count == 0 ? bytesAvailable() : std::min(count, bytesAvailable());
    std::vector<std::uint8_t> out(_loaded.begin() + static_cast<std::ptrdiff_t>(_readPos),
                                  _loaded.begin() + static_cast<std::ptrdiff_t>(_readPos + n));
    _readPos += n;
    return out;
}

} // namespace wsp
