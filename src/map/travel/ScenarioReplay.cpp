/*
 * Rebuilds a map's state by running story steps over fresh map data, without showing anything.
 * calculateViewerData fills the data with the map part's items, gathers the steps of the chosen
 * scenarios and then the passed steps, and feeds them in that order to calcStep. Later steps
 * overwrite what earlier ones set, so the order decides the result. _currentCalculationMap follows
 * the map the story stands on and decides whether many of the steps count. Characters are gathered
 * by name in Run and reach the data after the last step.
 */
#include "map/travel/ScenarioReplay.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/Logger.h"
#include "map/MapItemPrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/QuestState.h"
#include "map/QuestsData.h"
#include "map/ScenarioStepType.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"

namespace wsp {

namespace {

constexpr char IDLE_LABEL[] = "Idle_0";

// Keeps empty parts, so "a||b" gives three parts and an empty text gives one; the callers check
// the count to refuse malformed data.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return parts;
        begin = end + 1;
    }
}

double parseNumber(const std::string& text) {
    std::size_t used = 0;
    // stod reads a leading number and stops, so "12px" gives 12 with used at 2 of 4 and is refused
    // by the check below. Text without a number makes stod itself throw; either way the step is
    // dropped by the catch in calculateViewerData.
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value)) throw std::invalid_argument("not a number: " + text);
    return value;
}

} // namespace

// Working state of one calculateViewerData call. The two vectors grow together in place, so one
// index means the same character in both; the closing loop there relies on it.
struct ScenarioReplay::Run {
    const Input& input;
    std::shared_ptr<UserTempMapData> data;
    const EventData* event = nullptr;
    // Character name to its last state and to the map it was on then, in order of first meeting.
    std::vector<std::pair<std::string, std::shared_ptr<MapCharacterStatePrototype>>> characters;
    std::vector<std::pair<std::string, std::string>> maps;

    // The result points into the vector, so it holds only until place adds another character. An
    // unknown name gives null.
    std::shared_ptr<MapCharacterStatePrototype>* character(const std::string& name) {
        for (auto& [known, state] : characters) {
            if (known == name) return &state;
        }
        return nullptr;
    }
    void place(const std::string& name, std::shared_ptr<MapCharacterStatePrototype> state, const std::string& map) {
        if (auto* known = character(name)) {
            *known = std::move(state);
            for (auto& entry : maps) {
                if (entry.first == name) entry.second = map;
            }
            return;
        }
        characters.emplace_back(name, std::move(state));
        maps.emplace_back(name, map);
    }
    // Throws for an ident the map part lacks, which ends the step; steps that may quietly do
    // nothing ask the data directly instead.
    MapItemUserData& item(const std::string& ident) {
        std::shared_ptr<MapItemUserData> found = data->getItemDataByIdent(ident);
        if (!found) throw std::runtime_error("no map item " + ident);
        return *found;
    }
};

std::vector<std::shared_ptr<ScenarioPrototype>> ScenarioReplay::chosenScenarios(const Input& input) const {
    std::vector<std::shared_ptr<ScenarioPrototype>> chosen;
    const EventData* event = input.user != nullptr ? input.user->enteredMapEvent.get() : nullptr;
    // Inside an event the quests are not looked at: the replay is made of the event's own
    // scenarios, and an event without a prototype gives none.
    if (event != nullptr) {
        const auto& proto = event->m_proto();
        if (!proto) return chosen;
        if (event->m_maxShowedStage() >= 0 && proto->m_startScenario()) chosen.push_back(proto->m_startScenario());
        const auto& stages = proto->m_stages();
        // Stages before the displayed one are finished: with stage 2 displayed, the complete
        // scenarios of stages 0 and 1 are replayed. The second bound covers a displayed stage
        // beyond the list.
        for (std::int32_t i = 0; i < event->m_displayingStage() && i < static_cast<std::int32_t>(stages.size()); ++i) {
            if (stages[i] && stages[i]->m_completeScenario()) chosen.push_back(stages[i]->m_completeScenario());
        }
        return chosen;
    }
    if (input.user == nullptr || input.quests == nullptr || input.scenarios == nullptr) return chosen;
    const auto byIdent = [&](const std::optional<std::string>& ident) {
        if (ident && !ident->empty()) {
            if (auto scenario = input.scenarios->getScenarioById(*ident)) chosen.push_back(std::move(scenario));
        }
    };
    for (const auto& quest : input.user->getQuestsCollection().m_userQuests()) {
        if (!quest || !quest->m_ident()) continue;
        const std::shared_ptr<MapQuestPrototype> proto = input.quests->getByIdent(*quest->m_ident());
        if (!proto) continue;
        const std::string state = quest->m_state().value_or("");
        // A quest that has left its start state adds its start scenario; a completed one adds the
        // finish scenario after it, so the finish has the last word on the items both touch.
        if (state != QuestState::START) byIdent(proto->m_startScenario());
        if (state == QuestState::COMPLETED) byIdent(proto->m_finishScenario());
    }
    return chosen;
}

std::shared_ptr<UserTempMapData> ScenarioReplay::calculateViewerData(const Input& input) {
    Run run{input, std::make_shared<UserTempMapData>(input.shownMap), nullptr, {}, {}};
    run.event = input.user != nullptr ? input.user->enteredMapEvent.get() : nullptr;
    if (input.mapPart != nullptr) {
        for (const auto& item : input.mapPart->m_mapItems()) {
            // The first item of an ident wins; null items and repeats are passed over.
            if (!item || run.data->getItemDataByIdent(item->getIdent())) continue;
            run.data->items.push_back(std::make_shared<MapItemUserData>(item->getIdent(), item));
        }
    }
    // The story's starting point. It must be set before the steps run, as change_map steps move it
    // on from here and the other steps compare it with the shown map.
    _currentCalculationMap = run.event != nullptr ? run.event->actualMapIdent.value_or("") : MapModuleUserData::START_MAP;

    std::vector<const ScenarioStepPrototype*> steps;
    for (const auto& scenario : chosenScenarios(input)) {
        for (const auto& step : scenario->m_steps()) {
            if (step) steps.push_back(step.get());
        }
    }
    if (input.passedSteps != nullptr) {
        for (const auto& step : *input.passedSteps) {
            if (step) steps.push_back(step.get());
        }
    }
    for (const ScenarioStepPrototype* step : steps) {
        try {
            calcStep(run, *step);
        } catch (const std::exception& error) {
            log(LOG_NAME, std::string(error.what()) + "  " + _currentCalculationMap + "/" + input.shownMap + "  " +
                              step->m_type().value_or("") + "  " + step->m_data().value_or("") + "; step skipped");
        }
    }

    for (std::size_t i = 0; i < run.characters.size(); ++i) {
        const auto& [name, state] = run.characters[i];
        // A character stands on the shown map only if its last action was there, was a show and
        // does not end in hiding. One shown here and later met on another map is left out.
        if (run.maps[i].second != input.shownMap || !state) continue;
        if (state->m_actionType().value_or("") != MapCharacterStatePrototype::ACTION_SHOW || state->m_hideAfterRouteEnd()) {
            continue;
        }
        run.data->addCharacter(modelKey(), std::make_shared<UserMapCharacterData>(input.shownMap, state));
    }
    return run.data;
}

void ScenarioReplay::calcStep(Run& run, const ScenarioStepPrototype& step) {
    const std::string type = step.m_type().value_or("");
    const std::string data = step.m_data().value_or("");
    const std::string& shown = run.input.shownMap;
    const bool onShownMap = _currentCalculationMap == shown;
    const MapModuleUserData* user = run.input.user;
    // Without a user, or with a saved value below 0, the first look is taken: the label ends in
    // "_v1", while a saved 3 gives "_v3".
    const auto variant = [user](const std::string& map, const std::string& item) {
        const std::int32_t saved = user != nullptr ? user->getDecorVariant(map, item) : -1;
        return std::to_string(saved < 0 ? 1 : saved);
    };

    if (type == ScenarioStepType::UNLOCK_MAP) {
        run.data->unlockMap(modelKey(), data);
    } else if (type == ScenarioStepType::REPAIR_MAP_ITEM) {
        if (!onShownMap) return;
        std::shared_ptr<MapItemUserData> item = run.data->getItemDataByIdent(data);
        if (!item || !item->m_proto()) return;
        std::string label = step.m_animAfterCast().value_or("");
        if (step.m_choseVariants()) label += "_v" + variant(_currentCalculationMap, data);
        item->m_animation(modelKey(), label);
        // A look the player chose comes back as the item's choice, so the window offers it again
        // as chosen; one never chosen shows the first look and stays unchosen.
        const bool chosen = step.m_choseVariants() && user != nullptr && user->getDecorVariant(_currentCalculationMap, data) > 0;
        item->m_choice(modelKey(), chosen ? std::optional<std::string>(label) : std::nullopt);
        // The guide ends a repair at the item's wizard point, so its first route point is moved
        // there. Nothing happens if no earlier step has placed the guide.
        if (auto* guide = run.character(GUIDE); guide != nullptr && *guide) {
            if (auto point = (*guide)->getRoutePoint(0)) {
                const Point& rest = item->m_proto()->wizard_point();
                // Route points are whole numbers: 10.9 becomes 10 and -10.9 becomes -10.
                point->m_position(modelKey(), static_cast<std::int32_t>(std::trunc(rest.x)),
                                  static_cast<std::int32_t>(std::trunc(rest.y)));
            }
        }
        if (step.m_moveCameraWithFairy()) run.data->cameraPos = item->m_proto()->map_point();
    } else if (type == ScenarioStepType::CHARACTER_ACTION) {
        const auto& state = step.m_character();
        if (!state) return;
        const std::string name = state->m_name().value_or("");
        // Recorded whatever map the story is on, unlike the item steps: a character last met
        // elsewhere must drop out of the shown map.
        run.place(name, state, _currentCalculationMap);
        if (onShownMap && state->m_actionType().value_or("") == MapCharacterStatePrototype::ACTION_SHOW && name == GUIDE &&
            step.m_moveCameraWithFairy()) {
            if (auto point = state->getRoutePoint(0)) run.data->cameraPos = Point{double(point->m_x()), double(point->m_y())};
        }
    } else if (type == ScenarioStepType::MOVE_CAMERA_ON_ITEM) {
        if (!onShownMap) return;
        const MapItemUserData& item = run.item(data);
        if (item.m_proto()) run.data->cameraPos = item.m_proto()->map_point();
    } else if (type == ScenarioStepType::MOVE_CAMERA_ON_POINT) {
        if (!onShownMap) return;
        const std::vector<std::string> parts = split(data, '|');
        if (parts.size() != 2) throw std::invalid_argument("a point is x|y");
        run.data->cameraPos = Point{parseNumber(parts[0]), parseNumber(parts[1])};
    } else if (type == ScenarioStepType::PLAY_ANIMATION) {
        const std::string map = step.m_map().value_or("");
        // A step that names a map counts when that is the shown one, wherever the story stands; a
        // step without a name goes by the story's current map.
        if (map.empty() ? !onShownMap : map != shown) return;
        run.item(data).m_animation(modelKey(), step.m_animAfterCast().value_or(""));
    } else if (type == ScenarioStepType::COPY_CHOICE) {
        if (!step.m_map() || *step.m_map() != shown) return;
        const std::vector<std::string> parts = split(data, '|');
        if (parts.size() != 3) throw std::invalid_argument("a copied choice is item|map|item");
        MapItemUserData& item = run.item(parts[0]);
        // With data "lamp|yard|bench", a label "on" and look 2 saved for the bench on yard, the
        // lamp gets "on_v2".
        item.m_animation(modelKey(), step.m_animAfterCast().value_or("") + "_v" + variant(parts[1], parts[2]));
    } else if (type == ScenarioStepType::UPDATE_EVENT_OBJECT) {
        if (run.event == nullptr) throw std::runtime_error("no event map entered");
        run.item(EVENT_ITEM).m_animation(modelKey(), "stage_" + std::to_string(run.event->m_displayingStage()));
    } else if (type == ScenarioStepType::CHANGE_MAP) {
        _currentCalculationMap = data;
    } else if (type == ScenarioStepType::ZOOM || type == ScenarioStepType::SHOW_DIALOG ||
               type == ScenarioStepType::SHOW_RANDOM_DIALOG || type == ScenarioStepType::SHOW_TEXT ||
               type == ScenarioStepType::SOMETIMES_LATER || type == ScenarioStepType::MOVIE) {
        // Nothing of the map's state.
    } else {
        log(LOG_NAME, "Non Parsed scenario type: " + type);
    }
}

} // namespace wsp
