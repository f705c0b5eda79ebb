#pragma once

#include "engine/CommandLogDecoder.h"
#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wsp::test {

// A plain level: simple cells, random chips, no runes or goals, four equally weighted colours.
inline nlohmann::json plainLevel(int width, int height, int moves = 10)
{
    const auto area = static_cast<std::size_t>(width * height);
    return {{"width", width},
            {"height", height},
            {"cells", std::vector<uint32_t>(area, 1)},
            {"chips", std::vector<uint32_t>(area, 0)},
            {"exitsType", std::vector<uint32_t>(area, 0)},
            {"runes", std::vector<std::string>(area, "")},
            {"goals", nlohmann::json::array()},
            {"moves", moves},
            {"colors_weights", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}}}};
}

inline nlohmann::json loadLevel(const std::string& name)
{
    std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/tests/engine/data/" + name);
    if (!file) {
        throw std::runtime_error("no fixture " + name);
    }
    std::stringstream text;
    text << file.rdbuf();
    return LevelValidator::parse(text.str());
}

// The presentation's side of the host: collects what each frame delivers.
struct Presentation {
    explicit Presentation(uint64_t seed = 1) : host(std::make_unique<ThreadedGameFieldController>(RandomSource(seed)))
    {
        host->setListener([this](const OneThreadEvent& event) { delivered.push_back(event); });
    }

    // Runs frames until the host has nothing left to deliver; returns the messages in order.
    std::vector<OneThreadEvent> pump()
    {
        delivered.clear();
        for (int frame = 0; frame < 100 && host->isSubscribedToFrames(); ++frame) {
            host->onEnterFrame();
        }
        return delivered;
    }

    void start(const nlohmann::json& level, int attempt = 1, ThreadedGameFieldController::StartBoostersConfig boosters = {})
    {
        host->init(level, attempt, false, boosters, buffer);
    }

    // Every record written since the last call, read from the host's log.
    std::vector<CommandRecord> newRecords()
    {
        const auto& log = host->messagesByteArray();
        auto records = CommandLogDecoder::decode(log, seen, log.size());
        seen = log.size();
        return records;
    }

    std::unique_ptr<ThreadedGameFieldController> host;
    std::shared_ptr<std::vector<uint8_t>> buffer = std::make_shared<std::vector<uint8_t>>();
    std::vector<OneThreadEvent> delivered;
    std::size_t seen = 0;
};

// Records of the batch an "execCommands" message announces.
inline std::vector<CommandRecord> batchOf(const OneThreadEvent& event)
{
    return CommandLogDecoder::decode(*event.params->buffer, static_cast<std::size_t>(event.params->readFrom),
                                     static_cast<std::size_t>(event.params->readTo));
}

// "FUNCTION" or, for a dispatched event, "DISPATCH_EVENT:type".
inline std::string label(const CommandRecord& record)
{
    if (record.function == "DISPATCH_EVENT" && !record.arguments.empty() && record.arguments[0].is<std::string>()) {
        return record.function + ":" + record.arguments[0].as<std::string>();
    }
    return record.function;
}

inline std::vector<std::string> labels(const std::vector<CommandRecord>& records)
{
    std::vector<std::string> out;
    for (const auto& r : records) {
        out.push_back(label(r));
    }
    return out;
}

} // namespace wsp::test
