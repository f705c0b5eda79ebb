#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"

namespace wsp::test {

// A zip made with libzip exactly as listed: names are not checked, as in a hostile archive.
// Stored entries keep their bytes as they are, so a test can damage one.
inline std::string makeZip(const std::filesystem::path& scratch,
                           const std::vector<std::pair<std::string, std::string>>& entries, bool stored = false) {
    int err = 0;
    zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    if (z == nullptr) return {};
    for (const auto& [name, content] : entries) {
        char* copy = static_cast<char*>(std::malloc(content.size() + 1));
        std::memcpy(copy, content.data(), content.size());
        zip_source_t* src = zip_source_buffer(z, copy, content.size(), 1);
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        EXPECT_GE(index, 0) << name;
        if (stored && index >= 0) zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    const auto bytes = Files::readBytes(scratch);
    std::filesystem::remove(scratch);
    return std::string(bytes.begin(), bytes.end());
}

// Runs frames as the runtime does (drain, then the scheduler) until `done` holds. A frame with
// nothing to drain waits a millisecond for the real server thread and moves the scheduler by
// that much, so the code's own timers only fire when the test waits that long; bounded.
inline bool runFrames(MainThreadQueue& queue, Scheduler& scheduler, const std::function<bool()>& done,
                      double maxSchedulerSeconds = 20) {
    double passed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (passed > maxSchedulerSeconds || std::chrono::steady_clock::now() > end) return false;
        if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scheduler.advanceTime(0.002);
        passed += 0.002;
    }
    return true;
}

// Moves the scheduler by `seconds` in frames of 1/60 s, draining the queue each frame.
inline void advance(MainThreadQueue& queue, Scheduler& scheduler, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        queue.drain();
        scheduler.advanceTime(1.0 / 60);
    }
}

} // namespace wsp::test
