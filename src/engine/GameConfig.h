#pragma once

#include "engine/Amf3Codec.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldController;

// The counters of a level: moves left, points and stars. Every change is written to the command
// log as the event the level screen updates its counters from. The events' data objects are
// written member by member, in the order the screen has always received them, without building a
// JSON object for each.
class GameConfig {
public:
    // level: the checked level object; its optional "stars" holds the point thresholds.
    GameConfig(ThreadedGameFieldController& host, const nlohmann::json& level);

    int32_t movies() const { return m_movies; }
    // A negative count is stored as 0.
    void setMovies(int32_t value, double delay, bool exclamate = false);
    int32_t points() const { return m_points; }
    // Awards at most one star per call, for the first threshold crossed.
    void setPoints(int32_t value, double delay);
    // Adds points and sets the stars to every threshold reached; returns the stars gained.
    uint32_t forceIncreasePoints(int32_t value, double delay = 0);
    int32_t stars() const { return m_stars; }
    void setStars(int32_t value, double delay);
    bool hasNewStar() const { return m_hasNewStar; }
    void setGoalProgress(int32_t type, int32_t subType, int32_t value, int32_t target, double delay);
    // The value last reported for the goal of this type and sub-type, 0 before any report: what a
    // reader of every "goalsChange" event would hold, without decoding them.
    int32_t reportedGoalProgress(int32_t type, int32_t subType) const;
    void destroy();

private:
    struct Reported {
        int32_t type;
        int32_t subType;
        int32_t value;
    };

    template <std::size_t N>
    void dispatch(const char* type, double recordDelay, const Amf3Codec::Layout& layout,
                  const std::array<Amf3Codec::Member, N>& data);

    ThreadedGameFieldController* m_host;
    std::vector<double> m_thresholds;
    int32_t m_movies = 0;
    int32_t m_points = 0;
    int32_t m_stars = 0;
    bool m_hasNewStar = false;
    // A level has a handful of goals.
    std::vector<Reported> m_reported;
    // The events' member names, encoded once: a move sends several counter events.
    Amf3Codec::Layout m_movesNames{"delay", "turns", "exclamate"};
    Amf3Codec::Layout m_pointsNames{"points", "delay"};
    Amf3Codec::Layout m_starsNames{"stars", "delay"};
    Amf3Codec::Layout m_goalsNames{"type", "subType", "num", "target", "isComplete", "delay"};
};

} // namespace wsp
