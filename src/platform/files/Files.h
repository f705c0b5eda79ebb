#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RuntimeError.h"

namespace wsp {

// Synchronous file operations of the runtime. Every failure is a RuntimeError with an id:
// FILE_NOT_FOUND (3003) for a missing file or folder, ACCESS_DENIED (3001, kind Security) for a
// refused access, NO_SPACE (3004), IO_ERROR (2038) for anything else.
// writeAtomically is the one way to replace a file the game depends on: the bytes go to a
// temporary file in the same folder, are synced, renamed over the target and the folder is synced,
// so after a crash at any moment the target holds the old or the new bytes, never a mix.
class Files {
public:
    static constexpr int IO_ERROR = 2038;
    static constexpr int ACCESS_DENIED = 3001;
    static constexpr int FILE_NOT_FOUND = 3003;
    static constexpr int NO_SPACE = 3004;

    using Bytes = std::vector<std::uint8_t>;

    static Bytes readBytes(const std::filesystem::path& file);
    static std::string readText(const std::filesystem::path& file);
    static bool exists(const std::filesystem::path& path);
    static bool isDirectory(const std::filesystem::path& path);
    // Size in bytes of a file; throws FILE_NOT_FOUND when missing.
    static std::uint64_t size(const std::filesystem::path& file);
    // Entries of a folder, files and sub-folders alike, without descending, sorted by name.
    static std::vector<std::filesystem::path> list(const std::filesystem::path& folder);
    // Makes the folder and any missing parents; nothing when it exists.
    static void createDirectory(const std::filesystem::path& folder);
    // Deletes a file, or a folder with everything in it. Throws FILE_NOT_FOUND when missing.
    static void deleteRecursive(const std::filesystem::path& path);

    static void writeAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static void writeAtomically(const std::filesystem::path& file, std::string_view text);

    // Deletes the temporary files that writes of these file names in the folder leave while they
    // run (".name.tmp<pid>_<n>" of writeAtomically, ".name.part<pid>_<n>" of a file stream) when
    // another process made them: a write killed midway leaves its temporary file behind. The
    // caller makes sure that none of its own writes of those names is being abandoned. Returns
    // the number deleted; a folder that does not exist has none.
    static std::size_t removeStaleTemporaries(const std::filesystem::path& folder,
                                              std::span<const std::string> names);

    // The error for a failed system call with errno `err` on `path`.
    static RuntimeError errorFromErrno(int err, std::string_view action, const std::filesystem::path& path);
    // Flushes a folder's entries (a rename inside it) to disk.
    static void syncDirectory(const std::filesystem::path& folder);
};

} // namespace wsp
