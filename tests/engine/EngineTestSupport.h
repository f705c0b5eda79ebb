#pragma once

#include "engine/BombDestroyer.h"
#include "engine/CommandLogDecoder.h"
#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"

#include "board/BoardDataError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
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

// Every level file shipped in data/levels, in name order.
inline std::vector<std::filesystem::path> shippedLevels()
{
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels")) {
        if (entry.path().extension() == ".json") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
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

// Starts a level that must be refused with an error naming `message`, having written nothing.
inline void expectRefused(Presentation& p, const nlohmann::json& level, const std::string& name, const std::string& message)
{
    try {
        p.start(level);
        ADD_FAILURE() << name << ": accepted";
    } catch (const BoardDataError& error) {
        EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << name << ": " << error.what();
    }
    EXPECT_TRUE(p.host->messagesByteArray().empty()) << name;
}

// 5 x 5, fixed colours, no start match; moving the 1 at 17 up to 12 makes a row of three, and
// swapping 0 with 1 matches nothing.
inline nlohmann::json rowOfThreeLevel(int moves)
{
    nlohmann::json level = plainLevel(5, 5, moves);
    level["chips"] = std::vector<uint32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 1, 1, 2, 3, 4,
                                           3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    return level;
}

// A level started and answered with "ready", resting in input with its log read.
struct StartedGame {
    explicit StartedGame(const nlohmann::json& level, uint64_t seed = 1) : p(seed)
    {
        p.start(level);
        p.host->updateState();
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    std::vector<CommandRecord> move(int from, int to)
    {
        p.host->move(from, to);
        return p.newRecords();
    }
    Presentation p;
};

// The records of one function, in order.
inline std::vector<CommandRecord> only(const std::vector<CommandRecord>& records, const std::string& function)
{
    std::vector<CommandRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [&](const CommandRecord& r) { return r.function == function; });
    return out;
}

inline std::vector<std::vector<CommandArgument>> argumentsOf(const std::vector<CommandRecord>& records)
{
    std::vector<std::vector<CommandArgument>> out;
    for (const auto& r : records) {
        out.push_back(r.arguments);
    }
    return out;
}

// The cells within the pattern around (x, y) that lie on a w x h board.
inline std::set<int32_t> around(int x, int y, int w, int h, std::span<const BombDestroyer::Offset> offsets)
{
    std::set<int32_t> out;
    for (const auto& [dx, dy] : offsets) {
        if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) {
            out.insert((y + dy) * w + x + dx);
        }
    }
    return out;
}

} // namespace wsp::test
