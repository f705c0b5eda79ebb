// Any bytes as the named-value store's file ("WPDConfig.json"): the store opens with what it can
// read (a file that is no JSON object is set aside, never lost), a value set and flushed reads
// back from the file in the next start, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/Value.h"
#include "platform/storage/KeyValueStore.h"

namespace {

struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("wsp_fuzz_kvs_" + std::to_string(rd()));
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::error_code ec;
    std::filesystem::remove_all(scratch.folder, ec);
    std::filesystem::create_directories(scratch.folder);
    {
        std::ofstream out(scratch.folder / "WPDConfig.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const wsp::Value mark = wsp::Value::object({{"n", static_cast<double>(size)}, {"text", "it's \"here\""}});
    {
        wsp::KeyValueStore store(scratch.folder, "WPDConfig");
        if (!store.loadError().empty() && !std::filesystem::exists(scratch.folder / "WPDConfig.json.broken")) __builtin_trap();
        (void)store.get("uid");
        (void)store.contains("installTime");
        store.set("fuzz_mark", mark);
        store.flush();
        if (!store.waitForWrites().empty()) return 0; // the disk refused: nothing to compare
    }
    wsp::KeyValueStore again(scratch.folder, "WPDConfig");
    if (again.get("fuzz_mark") != mark) __builtin_trap();
    return 0;
}
