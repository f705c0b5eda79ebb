#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldController;

// The counters of a level: moves left, points and stars. Every change is written to the command
// log as the event the level screen updates its counters from.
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
    void destroy();

private:
    void dispatch(const char* type, double recordDelay, const nlohmann::ordered_json& data);

    ThreadedGameFieldController* m_host;
    std::vector<double> m_thresholds;
    int32_t m_movies = 0;
    int32_t m_points = 0;
    int32_t m_stars = 0;
    bool m_hasNewStar = false;
    // The events' data objects, built once with their members and refilled before each write, so
    // an event allocates nothing.
    nlohmann::ordered_json m_turnsData;
    nlohmann::ordered_json m_pointsData;
    nlohmann::ordered_json m_starsData;
    nlohmann::ordered_json m_goalData;
};

} // namespace wsp
