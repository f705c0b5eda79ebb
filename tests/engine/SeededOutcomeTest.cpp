// Whole seeded games on every shipped level, folded into one fingerprint per level: every byte of
// the command log the presentation is handed, every hint list the player picks from, and the moves,
// points and stars at each rest. The fingerprints were taken from the engine as it plays today; a
// change that is meant to make the engine faster must leave every one of them as it is.
#include "engine/EngineTestSupport.h"
#include "engine/GameConfig.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace wsp {
namespace {

struct Fingerprint {
    uint64_t value = 1469598103934665603ull;

    void add(const uint8_t* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    void add(int64_t number) { add(reinterpret_cast<const uint8_t*>(&number), sizeof number); }
    void add(const std::string& text) { add(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
};

// Plays one game as the headless runner does: a move drawn from the hint list, the log taken, the
// board at rest. Stops at the end of the game, when no move is left, or after maxMoves.
void playGame(const nlohmann::json& level, uint64_t seed, int maxMoves, Fingerprint& print)
{
    ThreadedGameFieldController host{RandomSource(seed)};
    host.setListener([&print](const OneThreadEvent& event) {
        print.add(event.action);
        if (event.params && event.params->buffer) {
            const auto& buffer = *event.params->buffer;
            print.add(event.params->readTo - event.params->readFrom);
            print.add(buffer.data() + event.params->readFrom,
                      static_cast<std::size_t>(event.params->readTo - event.params->readFrom));
        }
    });
    const auto drain = [&host] {
        while (host.isSubscribedToFrames()) {
            host.onEnterFrame();
        }
    };
    host.init(level, 1, false, {}, nullptr);
    drain();
    host.updateState();
    drain();
    RandomSource picker(seed);
    ThreadedGameFieldLogicController& c = *host.controller();
    for (int move = 0; move < maxMoves && c.state() != nullptr; ++move) {
        const std::vector<int32_t>& groups = c.statesResult().possibleMoves;
        print.add(static_cast<int64_t>(groups.size()));
        print.add(reinterpret_cast<const uint8_t*>(groups.data()), groups.size() * sizeof(int32_t));
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i == 0 || groups[i - 1] == -1) {
                starts.push_back(i);
            }
        }
        if (starts.empty()) {
            break;
        }
        const std::size_t at = starts[picker.index(starts.size())];
        host.no_chips_in_move();
        host.move(groups[at], groups[at + 1]);
        drain();
        print.add(c.gameConfig().movies());
        print.add(c.gameConfig().points());
        print.add(c.gameConfig().stars());
    }
}

TEST(SeededOutcome, EveryShippedLevelPlaysExactlyAsBefore)
{
    // Five games of up to 40 moves each per level, seeds 1 to 5.
    const std::map<std::string, uint64_t> expected{
        {"001", 0xf5e6118eba483d3cull},
        {"002", 0x6069485bf380f77cull},
        {"003", 0xac62aa0fc5712b71ull},
        {"004", 0x98c60a2be363b040ull},
        {"005", 0xf0e4f139a9268df3ull},
        {"006", 0xed1ca5025be0d6bcull},
        {"007", 0x1b9f09783d6e97ddull},
        {"008", 0xf805b071b0359540ull},
        {"008_b", 0xeba9958c837bd646ull},
        {"009", 0xbd9cd9996bdf5bb8ull},
        {"010", 0x8e73b760d8ccacb4ull},
        {"011", 0x74940b66a1a8ee74ull},
        {"012", 0x82a6019ae1ce4d56ull},
        {"012_b", 0x2550e15e50c86946ull},
        {"013", 0x49f5e11db124358aull},
        {"014", 0x900bd815b14012d3ull},
        {"014_b", 0x57d5877f71d1b564ull},
        {"015", 0x7b604d1cf066f140ull},
        {"016", 0x3b953340ba4bcc9aull},
        {"017", 0x73bc991826f06ff2ull},
        {"018", 0x34fc3cc5beb4bc10ull},
        {"019", 0xa3e0febde1da9ca0ull},
        {"020", 0xe2ab86b8b9c41674ull},
        {"021", 0xb7f76c60c71aded2ull},
        {"ev_cap_1", 0xaf3c2b2bb28aa53cull},
        {"ev_cap_2", 0x7b604d1cf066f140ull},
        {"ev_shoe_1", 0xac62aa0fc5712b71ull},
        {"ev_shoe_2", 0x3298807b4d74c7deull},
        {"ev_shoe_3", 0xcc1018f3679383a4ull},
    };
    const auto levels = test::shippedLevels();
    ASSERT_GE(levels.size(), 21u);
    for (const auto& path : levels) {
        const nlohmann::json level = LevelValidator::parse([&path] {
            std::ifstream file(path);
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        }());
        Fingerprint print;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            playGame(level, seed, 40, print);
        }
        const std::string name = path.stem().string();
        const auto found = expected.find(name);
        char shown[32];
        std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(print.value));
        if (found == expected.end()) {
            ADD_FAILURE() << "no fingerprint for {\"" << name << "\", " << shown << "},";
            continue;
        }
        EXPECT_EQ(found->second, print.value) << name << " now plays as " << shown;
    }
}

} // namespace
} // namespace wsp
