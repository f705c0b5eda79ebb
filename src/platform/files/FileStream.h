#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/MainThreadQueue.h"
#include "platform/async/SerialWorker.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

enum class FileMode { Read, Write, Append };

// An asynchronous file stream: the disk work runs on the stream's own worker thread in call order
// and every result arrives as an event through the main-thread queue.
// - Read: the whole file is loaded; "progress" {bytesLoaded, bytesTotal} per chunk, then
//   "complete"; the bytes are then read with readUTFBytes / readBytes.
// - Write: replaces the file atomically. Writes go to a temporary file beside it and close()
//   syncs and renames it over the old one, so "outputProgress" {bytesPending} reaches 0 only once
//   the new content is safely in place; "close" follows.
// - Append: writes go straight to the end of the file; bytesPending reaches 0 after each write.
// A failure sends "ioError" {errorID, text, kind} (kind "io" or "security") and the stream takes
// no further writes; in Write mode the old file stays untouched. Destroying the stream finishes
// the work already handed over but sends no more events.
class FileStream : public EventDispatcher {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* OUTPUT_PROGRESS = "outputProgress";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* IO_ERROR = "ioError";

    explicit FileStream(MainThreadQueue& queue);
    ~FileStream() override;

    // Throws RuntimeError when already open, and for Read when the file does not exist
    // (FILE_NOT_FOUND, 3003), so callers learn of a missing file at once.
    void openAsync(const std::filesystem::path& file, FileMode mode);
    void writeBytes(std::span<const std::uint8_t> bytes);
    void writeUTFBytes(std::string_view text);
    void close();

    bool isOpen() const { return _open; }
    std::size_t bytesAvailable() const { return _loaded.size() - _readPos; }
    std::uint64_t bytesPending() const { return _pending; }
    // Take up to `count` loaded bytes (all when count is 0).
    std::string readUTFBytes(std::size_t count = 0);
    std::vector<std::uint8_t> readBytes(std::size_t count = 0);

private:
    struct Disk; // owned by the worker's jobs
    void post(std::function<void(FileStream&)> onMain);

    MainThreadQueue& _queue;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<SerialWorker> _worker;
    std::shared_ptr<Disk> _disk;
    FileMode _mode = FileMode::Read;
    bool _open = false;
    bool _failed = false;
    std::uint64_t _pending = 0;
    std::vector<std::uint8_t> _loaded;
    std::size_t _readPos = 0;
};

} // namespace wsp
