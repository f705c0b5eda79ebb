/*
 * Keeps the move, point and star counters of a level and logs the setters' changes as event
 * records through the host. A setter stores the new value first and then sends it through
 * dispatch, with member names that were encoded beforehand. Point changes are also tested against
 * the star thresholds, and a star event they cause goes out before the points event. Goal progress
 * is passed on the same way, and its last value is kept for later lookup.
 */
#include "engine/GameConfig.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"

#include <algorithm>
#include <utility>

namespace wsp {

GameConfig::GameConfig(ThreadedGameFieldController& host, const nlohmann::json& level) : m_host(&host)
{
    // Goals first reported late in a level (in magic time) find room already there.
    m_reported.reserve(16);
    // Entries that are not numbers are skipped, and without an array no threshold exists, so
    // points then earn no stars.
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
    // The data's own delay has always read 0; the record carries the real one.
    dispatch("turnsChange", delay, m_movesNames,
             std::array<Amf3Codec::Member, 3>{{{"delay", 0}, {"turns", m_movies}, {"exclamate", exclamate}}});
}

void GameConfig::setPoints(int32_t value, double delay)
{
    if (value == m_points) {
        return;
    }
    const int32_t old = m_points;
    m_points = value;
    // Only the first threshold passed by this step counts. With thresholds 100, 200 and 300, going
    // from 50 to 250 passes two of them but adds one star, because the loop breaks at 100.
    for (double threshold : m_thresholds) {
        if (old < threshold && value >= threshold) {
            setStars(m_stars + 1, delay);
            break;
        }
    }
    dispatch("pointsChange", 0, m_pointsNames, std::array<Amf3Codec::Member, 2>{{{"points", value}, {"delay", delay}}});
}

uint32_t GameConfig::forceIncreasePoints(int32_t value, double delay)
{
    const int32_t before = m_stars;
    m_points += value;
    int32_t count = 0;
    // The stars are recounted from the new total: with thresholds 100, 200 and 300, going from 50
    // to 250 gives 2 stars at once.
    for (double threshold : m_thresholds) {
        if (threshold <= m_points) {
            ++count;
        }
    }
    setStars(count, delay);
    dispatch("pointsChange", 0, m_pointsNames, std::array<Amf3Codec::Member, 2>{{{"points", m_points}, {"delay", delay}}});
    return static_cast<uint32_t>(count - before);
}

void GameConfig::setStars(int32_t value, double delay)
{
    m_stars = value;
    m_hasNewStar = true;
    dispatch("starsChange", 0, m_starsNames, std::array<Amf3Codec::Member, 2>{{{"stars", m_stars}, {"delay", delay}}});
}

void GameConfig::setGoalProgress(int32_t type, int32_t subType, int32_t value, int32_t target, double delay)
{
    // A positive target is counted up to; with a target of 0 or less the goal is complete when its
    // value is 0, as for the chocolate count, which is sent with target -1.
    const bool isComplete = target > 0 ? value >= target : value == 0;
    dispatch("goalsChange", 0, m_goalsNames,
             std::array<Amf3Codec::Member, 6>{{{"type", type},
                                               {"subType", subType},
                                               {"num", value},
                                               {"target", target},
                                               {"isComplete", isComplete},
                                               {"delay", delay}}});
    const auto found = std::find_if(m_reported.begin(), m_reported.end(), [&](const Reported& goal) {
        return goal.type == type && goal.subType == subType;
    });
    if (found == m_reported.end()) {
        m_reported.push_back({type, subType, value});
    } else {
        found->value = value;
    }
}

int32_t GameConfig::reportedGoalProgress(int32_t type, int32_t subType) const
{
    for (const Reported& goal : m_reported) {
        if (goal.type == type && goal.subType == subType) {
            return goal.value;
        }
    }
    return 0;
}

// Resets the counters without sending events; the thresholds and the reported goals stay.
void GameConfig::destroy()
{
    m_movies = 0;
    m_points = 0;
    m_stars = 0;
}

template <std::size_t N>
void GameConfig::dispatch(const char* type, double recordDelay, const Amf3Codec::Layout& layout,
                          const std::array<Amf3Codec::Member, N>& data)
{
    m_host->write(GameFieldThreadProtocol::COMMAND_SYSTEM, GameFieldThreadProtocol::SYSTEM_FUNCTION_DISPATCH_EVENT,
                  recordDelay, type, false, Amf3Codec::LaidOut{layout, data});
}

} // namespace wsp
