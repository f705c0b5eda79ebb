#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/RuntimeError.h"

namespace wsp {

// A file the reader would not take: not a regular file, or over the cap (IO_ERROR, 2038).
class FileRefusedError : public RuntimeError {
public:
    FileRefusedError(const std::string& message, bool tooLarge)
        : RuntimeError(2038, message), _tooLarge(tooLarge) {}
    // Over the cap; else not a regular file.
    bool tooLarge() const { return _tooLarge; }

private:
    bool _tooLarge;
};

// The one way to read a file that comes from outside the program (the profile's files, levels,
// settings, scripts, layouts): it refuses what is not a regular file, so a device never streams
// gigabytes and a FIFO never blocks the game, and it stops at its cap by the bytes it has read,
// not by the size the file claims. Failures are RuntimeErrors with Files' ids (FILE_NOT_FOUND,
// ACCESS_DENIED, IO_ERROR); a refused kind of file or a file over the cap is a FileRefusedError.
class FileReader {
public:
    // What no file of the game comes near; callers with a tighter bound pass their own.
    static constexpr std::uint64_t DEFAULT_MAX_BYTES = 256ull * 1024 * 1024;

    static std::vector<std::uint8_t> readBytes(const std::filesystem::path& file,
                                               std::uint64_t maxBytes = DEFAULT_MAX_BYTES);
    // The bytes as text, without a leading byte-order mark.
    static std::string readText(const std::filesystem::path& file, std::uint64_t maxBytes = DEFAULT_MAX_BYTES);
};

} // namespace wsp
