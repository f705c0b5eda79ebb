// Any bytes as a saved state file: the reader must refuse or accept them without crashing, an
// accepted state must write back in the sorted layout and read back to the same text, and the
// start-up resolver must always end with a readable "state", moving a bad one aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/state/DesktopStateResolver.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/state/StateFileText.h"
#include "platform/files/Files.h"

namespace {

struct Folders {
    std::filesystem::path root;
    Folders() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("wsp_fuzz_state_" + std::to_string(rd()));
        std::filesystem::create_directories(root / "app" / "data");
        std::filesystem::create_directories(root / "storage");
        std::ofstream(root / "app" / "data" / "state") << "{\"version\":200,\"lives\":{\"value\":5}}";
    }
    ~Folders() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const wsp::StateFileText::Parsed parsed = wsp::StateFileText::parse(text);
    if (parsed.valid) {
        const std::string encoded = wsp::SortedJsonEncoder::encode(parsed.state);
        const wsp::StateFileText::Parsed again = wsp::StateFileText::parse(encoded);
        if (!again.valid || wsp::SortedJsonEncoder::encode(again.state) != encoded) std::abort();
    } else if (parsed.errorPosition > size + 1) {
        std::abort();
    }

    const std::filesystem::path storage = folders.root / "storage";
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
    std::filesystem::create_directories(storage);
    std::ofstream(storage / "state", std::ios::binary) << text;
    bool done = false;
    wsp::DesktopStateResolver resolver({folders.root / "app", storage});
    resolver.resolveState(nullptr, [&] { done = true; }, {}, {});
    if (!done) std::abort();
    if (!wsp::StateFileText::parse(wsp::Files::readText(storage / "state")).valid) std::abort();
    if (!parsed.valid && !wsp::Files::exists(storage / "state.broken")) std::abort();
    return 0;
}
