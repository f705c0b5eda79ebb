#include "engine/GameConfig.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"

#include <utility>

namespace wsp {

GameConfig::GameConfig(ThreadedGameFieldController& host, const nlohmann::json& level) : m_host(&host)
{
    // Members in the order the events list them; the values are set before every write.
    m_turnsData["delay"] = 0;
    m_turnsData["turns"] = 0;
    m_turnsData["exclamate"] = false;
    m_pointsData["points"] = 0;
    m_pointsData["delay"] = 0.0;
    m_starsData["stars"] = 0;
    m_starsData["delay"] = 0.0;
    m_goalData["type"] = 0;
    m_goalData["subType"] = 0;
    m_goalData["num"] = 0;
    m_goalData["target"] = 0;
    m_goalData["isComplete"] = false;
    m_goalData["delay"] = 0.0;
    if (const auto stars = level.find("stars"); stars != level.end() && stars->is_array()) {
        for (const auto& threshold : *stars) {
            if (threshold.is_number()) {
                m_thresholds.push_back(threshold.get<double>());
            }
        }
    }
}

void GameConfig::setMovies(int32_t value, double delay, bool exclamate)
{
    if (value == m_movies) {
        return;
    }
    m_movies = value < 0 ? 0 : value;
    m_turnsData["turns"] = m_movies;
    m_turnsData["exclamate"] = exclamate;
    dispatch("turnsChange", delay, m_turnsData);
}

void GameConfig::setPoints(int32_t value, double delay)
{
    if (value == m_points) {
        return;
    }
    const int32_t old = m_points;
    m_points = value;
    for (double threshold : m_thresholds) {
        if (old < threshold && value >= threshold) {
            setStars(m_stars + 1, delay);
            break;
        }
    }
    m_pointsData["points"] = value;
    m_pointsData["delay"] = delay;
    dispatch("pointsChange", 0, m_pointsData);
}

uint32_t GameConfig::forceIncreasePoints(int32_t value, double delay)
{
    const int32_t before = m_stars;
    m_points += value;
    int32_t count = 0;
    for (double threshold : m_thresholds) {
        if (threshold <= m_points) {
            ++count;
        }
    }
    setStars(count, delay);
    m_pointsData["points"] = m_points;
    m_pointsData["delay"] = delay;
    dispatch("pointsChange", 0, m_pointsData);
    return static_cast<uint32_t>(count - before);
}

void GameConfig::setStars(int32_t value, double delay)
{
    m_stars = value;
    m_hasNewStar = true;
    m_starsData["stars"] = m_stars;
    m_starsData["delay"] = delay;
    dispatch("starsChange", 0, m_starsData);
}

void GameConfig::setGoalProgress(int32_t type, int32_t subType, int32_t value, int32_t target, double delay)
{
    const bool isComplete = target > 0 ? value >= target : value == 0;
    // This event goes out for every chip a goal counts: the kept object is refilled in place.
    m_goalData["type"] = type;
    m_goalData["subType"] = subType;
    m_goalData["num"] = value;
    m_goalData["target"] = target;
    m_goalData["isComplete"] = isComplete;
    m_goalData["delay"] = delay;
    dispatch("goalsChange", 0, m_goalData);
}

void GameConfig::destroy()
{
    m_movies = 0;
    m_points = 0;
    m_stars = 0;
}

void GameConfig::dispatch(const char* type, double recordDelay, const nlohmann::ordered_json& data)
{
    m_host->write(GameFieldThreadProtocol::COMMAND_SYSTEM, GameFieldThreadProtocol::SYSTEM_FUNCTION_DISPATCH_EVENT,
                         recordDelay, type, false, data);
}

} // namespace wsp
