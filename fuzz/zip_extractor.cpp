// Any bytes as a downloaded zip pack: the extractor unpacks it or refuses it with an error, never
// crashing, and never writes anything outside its target folder.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/async/MainThreadQueue.h"
#include "platform/events/Event.h"
#include "platform/zip/ZipExtractor.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path root;
    Scratch() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("wsp_fuzz_zip_" + std::to_string(rd()));
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::error_code ec;
    fs::remove_all(scratch.root, ec);
    fs::create_directories(scratch.root / "target");
    const fs::path zip = scratch.root / "pack.zip";
    {
        std::ofstream out(zip, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    wsp::MainThreadQueue queue;
    bool done = false;
    {
        wsp::ZipExtractor extractor(queue);
        extractor.addEventListener(wsp::ZipExtractor::COMPLETE, [&](const wsp::Event&) { done = true; });
        extractor.addEventListener(wsp::ZipExtractor::ERROR, [&](const wsp::Event&) { done = true; });
        wsp::ZipLimits limits;
        limits.maxUnpackedBytes = 64u << 20;
        limits.maxEntries = 2000;
        extractor.extractAsync(zip, scratch.root / "target", limits);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < until) {
            if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    if (!done) __builtin_trap(); // neither unpacked nor refused
    // Only the archive and the target folder may be in the scratch folder.
    for (const auto& entry : fs::directory_iterator(scratch.root)) {
        const std::string name = entry.path().filename().string();
        if (name != "pack.zip" && name != "target") __builtin_trap();
    }
    return 0;
}
