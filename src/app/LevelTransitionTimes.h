#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wsp {

class StartupRunner;

// Times the two waits a player feels between the map and a level, from the frame in which the
// request is taken to the first frame whose picture takes touches again, and reports each as one
// line: "level open: N ms, F frames" from the level start's opening of the game screen (the tap on
// a PLAY, a named level's start) to the first frame on which a touch on the board reaches the
// board's own touch zone while the board waits for a move; "map back: N ms, F frames" from
// leaving the level (the tap that ends the finale, or the game screen's close when there is no
// finale or the finale's reward window waited for the player) to the first frame on which the map stands loaded with no level screen and no loading
// overlay over it. N is real time, F the frames between (a headless run steps its frames faster
// than real time, so there F is the measure). A replay's close brings no map back, so it is not
// timed; an opening that ends before its board takes touches is dropped.
//
// Called once at the start of every frame, so what it sees has been drawn.
class LevelTransitionTimes {
public:
    using Report = std::function<void(const std::string& line)>;

    explicit LevelTransitionTimes(Report report) : _report(std::move(report)) {}

    void frame(StartupRunner& runner, double seconds, std::uint64_t frame);

    static bool boardTakesTouches(StartupRunner& runner);
    static bool mapTakesTouches(StartupRunner& runner);

private:
    struct Since {
        double seconds = 0;
        std::uint64_t frame = 0;
    };
    void report(const char* what, const Since& since, double seconds, std::uint64_t frame);

    Report _report;
    std::uint32_t _openings = 0;
    bool _finaleWaited = false;
    bool _closingSeen = false;
    std::optional<Since> _opened;
    std::optional<Since> _left;
};

} // namespace wsp
