#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/MainThreadQueue.h"
#include "platform/async/SerialWorker.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

// What one archive may hold.
struct ZipLimits {
    std::uint64_t maxEntries = 20000;
    std::uint64_t maxUnpackedBytes = 1ull << 30; // 1 GiB
};

// Unpacks a zip file into a folder on a background thread; "complete" {files} or "error"
// {errorID, text} arrives on the display thread.
// Archives come from the network, so every entry name is checked before anything is written:
// absolute names, drive letters, backslashes, ".." parts and symbolic links refuse the whole
// archive, and nothing is ever written outside the target folder. The limits are checked the
// same way, before anything is written: more entries or more unpacked bytes (by the sizes the
// archive declares, which its data cannot exceed without failing its CRC) refuse the archive.
// A refusal for the content is an "error" with "refused" true. A damaged archive (not a zip,
// bad data, a wrong CRC) stops with an error; what was unpacked before it stays.
class ZipExtractor : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ERROR = "error";
    static constexpr int UNSAFE_ENTRY = 3001;
    static constexpr int BAD_ARCHIVE = 2038;
    static constexpr int TOO_LARGE = 3004;

    using Limits = ZipLimits;

    explicit ZipExtractor(MainThreadQueue& queue);
    ~ZipExtractor() override;

    void extractAsync(const std::filesystem::path& zipFile, const std::filesystem::path& targetFolder,
                      Limits limits = {});

    // Why an entry name is refused, or nothing when it is safe.
    static std::optional<std::string> refuseName(std::string_view name);

private:
    MainThreadQueue& _queue;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::unique_ptr<SerialWorker> _worker;
};

} // namespace wsp
