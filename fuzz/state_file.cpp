// Any bytes as a saved state file and its backup: the reader must refuse or accept them without
// crashing, an accepted state must write back in the sorted layout and read back to the same
// text, and the start-up resolver must always end with a readable "state", taking a good backup
// when "state" is bad or missing and moving bad files aside.
//
// The input is the state, optionally followed by the separator bytes 0xFF 0xFE and the backup
// (no "state" at all when the state part is empty). A first byte 0xFD makes the state part
// large: it is repeated as the members of one object up to about 1 MB, past the sizes where the
// parser's object index and the time limits matter.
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

namespace {

bool hasBroken(const std::filesystem::path& storage, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(storage)) {
        if (entry.path().filename().string().starts_with(name + ".broken-")) return true;
    }
    return false;
}

std::string scaled(const std::string& part) {
    std::string text = "{";
    for (std::size_t i = 0; text.size() < (1u << 20); ++i) {
        if (i > 0) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + (part.empty() ? std::string("0") : part);
    }
    return text + "}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    std::string input(reinterpret_cast<const char*>(data), size);
    const bool large = !input.empty() && static_cast<unsigned char>(input[0]) == 0xFD;
    if (large) input.erase(0, 1);
    const std::size_t separator = input.find("\xFF\xFE");
    std::string text = input.substr(0, separator);
    const bool hasBackup = separator != std::string::npos;
    const std::string backup = hasBackup ? input.substr(separator + 2) : std::string();
    if (large) text = scaled(text);

    const wsp::StateFileText::Parsed parsed = wsp::StateFileText::parse(text);
    if (parsed.valid) {
        const std::string encoded = wsp::SortedJsonEncoder::encode(parsed.state);
        const wsp::StateFileText::Parsed again = wsp::StateFileText::parse(encoded);
        if (!again.valid || wsp::SortedJsonEncoder::encode(again.state) != encoded) std::abort();
    } else if (parsed.errorPosition > text.size() + 1) {
        std::abort();
    }
    const bool backupValid = hasBackup && wsp::StateFileText::parse(backup).valid;

    const std::filesystem::path storage = folders.root / "storage";
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
    std::filesystem::create_directories(storage);
    const bool hasState = !text.empty();
    if (hasState) std::ofstream(storage / "state", std::ios::binary) << text;
    if (hasBackup) std::ofstream(storage / "state_backup", std::ios::binary) << backup;
    bool done = false;
    wsp::DesktopStateResolver resolver({folders.root / "app", storage});
    resolver.resolveState(nullptr, [&] { done = true; }, {}, {});
    if (!done) std::abort();
    const std::string resolved = wsp::Files::readText(storage / "state");
    if (!wsp::StateFileText::parse(resolved).valid) std::abort();
    if (hasState && parsed.valid) {
        if (resolved != text) std::abort(); // a good state stays as it is
    } else if (backupValid) {
        if (resolved != backup) std::abort(); // else a good backup is the profile
    } else {
        if (hasState && !hasBroken(storage, "state")) std::abort();
        if (hasBackup && !hasBroken(storage, "state_backup")) std::abort();
    }
    return 0;
}
