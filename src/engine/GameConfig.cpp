#include "engine/GameConfig.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"

#include <utility>

namespace wsp {

GameConfig::GameConfig(ThreadedGameFieldController& host, const nlohmann::json& level) : m_host(&host)
{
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
    nlohmann::ordered_json data(nlohmann::ordered_json::value_t::object);
    data.get_ref<nlohmann::ordered_json::object_t&>().reserve(3);
    data["delay"] = 0;
    data["turns"] = m_movies;
    data["exclamate"] = exclamate;
    dispatch("turnsChange", delay, std::move(data));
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
    dispatch("pointsChange", 0, {{"points", value}, {"delay", delay}});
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
    dispatch("pointsChange", 0, {{"points", m_points}, {"delay", delay}});
    return static_cast<uint32_t>(count - before);
}

void GameConfig::setStars(int32_t value, double delay)
{
    m_stars = value;
    m_hasNewStar = true;
    dispatch("starsChange", 0, {{"stars", m_stars}, {"delay", delay}});
}

void GameConfig::setGoalProgress(int32_t type, int32_t subType, int32_t value, int32_t target, double delay)
{
    const bool isComplete = target > 0 ? value >= target : value == 0;
    // Filled member by member into reserved room: the initialiser-list form allocates for every
    // pair, and this event goes out for every chip a goal counts.
    nlohmann::ordered_json data(nlohmann::ordered_json::value_t::object);
    data.get_ref<nlohmann::ordered_json::object_t&>().reserve(6);
    data["type"] = type;
    data["subType"] = subType;
    data["num"] = value;
    data["target"] = target;
    data["isComplete"] = isComplete;
    data["delay"] = delay;
    dispatch("goalsChange", 0, std::move(data));
}

void GameConfig::destroy()
{
    m_movies = 0;
    m_points = 0;
    m_stars = 0;
}

void GameConfig::dispatch(const char* type, double recordDelay, nlohmann::ordered_json data)
{
    m_host->write(GameFieldThreadProtocol::COMMAND_SYSTEM, GameFieldThreadProtocol::SYSTEM_FUNCTION_DISPATCH_EVENT,
                         recordDelay, type, false, std::move(data));
}

} // namespace wsp
