#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/TouchEvent.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "services/statistics/IStatisticsSender.h"

namespace wsp::test {

// A sender that keeps what it is handed, in order, with its type.
class RecordingSender : public IStatisticsSender {
public:
    struct Sent {
        std::string type;
        Value record;
    };
    void send(const std::string& type, const Value& record) override { sent.push_back({type, record}); }
    void allowPosting() override { allowed = true; }
    void discardAll(std::function<void()> done) override {
        ++discards;
        sent.clear();
        paused = true;
        if (done) done();
    }
    void resumePosting() override { paused = false; }
    void stop() override { stopped = true; }
    // "type" or "extra:event_type" of each record.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.type == "extra" ? "extra:" + s.record["event_type"].asString() : s.type);
        return out;
    }
    std::vector<Sent> sent;
    bool allowed = false;
    int discards = 0;
    bool paused = false, stopped = false;
};

// A preprocessor over a scratch storage folder, a fresh "WPDConfig", a scheduler and a stage that
// touches are dispatched on, and a clock the test moves: `seconds` since the start of the run.
class PreprocessorWorld {
public:
    static constexpr double kDeviceStart = 1798000000000.0;

    explicit PreprocessorWorld(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("wsp_stats_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        reopenStore();
    }
    ~PreprocessorWorld() {
        preprocessor.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    void reopenStore() {
        preprocessor.reset();
        if (store) store->waitForWrites();
        store.reset();
        store = std::make_unique<KeyValueStore>(folder, "WPDConfig");
    }
    // url and http: the collector the preprocessor posts to itself, outside the queue.
    DesktopStatisticPreprocessor& make(bool isTest = false, std::string url = {}, HttpClient* http = nullptr) {
        DesktopStatisticPreprocessor::Services s;
        s.http = http;
        s.config = store.get();
        s.storage = folder;
        s.scheduler = &scheduler;
        s.stage = &stage;
        s.monotonicMs = [this] { return seconds * 1000; };
        s.deviceMs = [this] { return kDeviceStart + deviceShift + seconds * 1000; };
        s.timeOffsetMinutes = -180;
        s.guid = [this] { return "session-" + std::to_string(++guids); };
        s.digit = [this] { return digits[(nextDigit++) % digits.size()]; };
        s.deviceLanguage = "en-US";
        s.defaultLocale = "en_US";
        s.capabilities = Value::object({{"str1", "Linux"}, {"str3", false}, {"str5", true}});
        preprocessor = std::make_unique<DesktopStatisticPreprocessor>(std::move(url), "1234", isTest, "1.2.3", &sender, std::move(s));
        return *preprocessor;
    }
    // Moves the clock and runs what the scheduler has due, a frame at a time.
    void pass(double s) {
        const double step = 0.5;
        for (double left = s; left > 1e-9; left -= step) {
            const double dt = left < step ? left : step;
            seconds += dt;
            scheduler.advanceTime(dt);
        }
    }
    void touch() {
        TouchEvent e(std::vector<Touch>{Touch{}});
        stage.dispatchEvent(e);
    }

    std::filesystem::path folder;
    Scheduler scheduler;
    EventDispatcher stage;
    RecordingSender sender;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<DesktopStatisticPreprocessor> preprocessor;
    double seconds = 0;
    double deviceShift = 0;
    int guids = 0;
    std::vector<int> digits{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
    std::size_t nextDigit = 0;
};

} // namespace wsp::test
