/*
 * Plans animation bundles for a map load, compares the plan with the previous one, and brings the
 * loader and the storage in line with the difference. The calls have an order:
 * loadResourcesForScenarios makes the plan and fills the loader's queue, and
 * instantiateResourcesForScenarios builds libraries from that plan once the queue is loaded.
 * disposeScenarioResources drops both plan and libraries. While planning, scenarios add to the
 * shared plan and raise _changeMap when they leave the map, which the quest walk reads to know
 * where to stop. Finding the current map is separate and reads only saved quests and their
 * scenarios.
 */
#include "map/quests/ScenariosController.h"

#include <algorithm>
#include <exception>
#include <map>
#include <queue>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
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

// The values index the list arrays in loadResourcesForScenarios and bound its loops, so they must
// stay consecutive from 0 and in the order of those arrays.
enum Kind { MAP_CHARACTERS = 0, DIALOG_CHARACTERS = 1, MOVIES = 2 };

// Tests plain ASCII ranges, so the result doesn't depend on the locale. Slashes and dots fail,
// which keeps a name from changing the folder or the extension of the path built from it; an empty
// name fails too.
bool isSafeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

template <class T>
void addLink(std::vector<T*>& list, T* node) {
    if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

} // namespace

// A node of the quest graph. Links are raw pointers to nodes owned by _questGraph, valid until the
// graph is rebuilt. The proto is null when a quest is named as a parent but has no record; such a
// node keeps its links but is never planned.
struct ScenariosController::QuestTempData {
    std::string ident;
    std::uint32_t stars = 0;
    std::shared_ptr<MapQuestPrototype> proto;
    std::vector<QuestTempData*> childs;
    std::vector<QuestTempData*> parents;
    // Planned this plan, with and without the start scenario.
    bool doneWithStart = false;
    bool doneWithoutStart = false;
};

// One pending step of the walk: a quest, the stars left on reaching it, and whether its start
// scenario is still to play. The order number breaks ties between equal budgets, so the planning
// order is repeatable.
struct ScenariosController::Visit {
    QuestTempData* node = nullptr;
    std::int64_t budget = 0;
    bool withStart = false;
    std::size_t order = 0;
};

// The storage reads the intro list from _s, because services has been moved from by then. This
// relies on _s being declared before _storage.
ScenariosController::ScenariosController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)), _storage(_s.introCharacters) {}

// Defined here, where QuestTempData is complete, because destroying the owning pointers in
// _questGraph needs the full type.
ScenariosController::~ScenariosController() = default;

void ScenariosController::loadResourcesForScenarios(const std::shared_ptr<UserTempMapData>& mapData,
                                                    const Steps& passedSteps) {
    _mapData = mapData;
    _passedSteps.clear();
    // Steps are recognised by address, not by content: two steps with equal data stay distinct,
    // and the caller must pass the same step objects the scenarios hold.
    for (const auto& step : passedSteps) _passedSteps.insert(step.get());
    // The old plan is kept aside for the comparison below. The reset that follows is needed
    // because a moved-from plan has no guaranteed content.
    const Plan old = std::move(_plan);
    _plan = {};
    _visits = 0;

    if (_mapData) {
        for (const auto& character : _mapData->getCharacters()) {
            if (!character || !character->m_characterProto()) continue;
            const std::string clip = character->m_characterProto()->m_clip().value_or("");
            if (!clip.empty()) addUnique(_plan.mapCharacters, _storage.convertMapCharClipToBundleName(clip));
        }
    }

    // An entered event replaces the quest walk altogether. Its start scenario and the completion
    // scenarios of its stages are planned without regard to stars, and a map change in one of them
    // ends only that scenario's part.
    const std::shared_ptr<EventData> event = _s.user != nullptr ? _s.user->enteredMapEvent : nullptr;
    if (event) {
        if (const auto& proto = event->m_proto()) {
            if (proto->m_startScenario()) addScenarioResources(*proto->m_startScenario());
            for (const auto& stage : proto->m_stages()) {
                if (stage && stage->m_completeScenario()) addScenarioResources(*stage->m_completeScenario());
            }
        }
    } else if (_s.user != nullptr) {
        buildQuestGraph();
        std::vector<Visit> roots;
        const std::int64_t stars = _s.user->coinValue();
        for (const auto& quest : _s.user->getQuestsCollection().m_userQuests()) {
            if (!quest || !quest->m_ident()) continue;
            const std::string state = quest->m_state().value_or("");
            const bool start = state == QuestState::START;
            // A quest in the START state still has its start scenario ahead, while NEW and
            // UNCOMPLETED ones have only the finish left. Quests in other states, completed ones
            // included, open no path.
            if (!start && state != QuestState::NEW && state != QuestState::UNCOMPLETED) continue;
            const auto found = _questIndex.find(*quest->m_ident());
            QuestTempData* node = found != _questIndex.end() ? found->second : nullptr;
            if (node == nullptr || node->proto == nullptr) {
                log(*this, "saved quest without a prototype, not planned:", *quest->m_ident());
                continue;
            }
            // Each root gets the full balance, since the player may spend it on any of them: with
            // 5 stars and two open quests of 3, both finish scenarios are planned although only
            // one can be paid.
            roots.push_back({node, stars, start, roots.size()});
        }
        planFromQuests(roots);
    }

    const std::vector<std::string>* newLists[] = {&_plan.mapCharacters, &_plan.dialogCharacters, &_plan.movies};
    const std::vector<std::string>* oldLists[] = {&old.mapCharacters, &old.dialogCharacters, &old.movies};
    // All disposals come before any queueing. A bundle name dropped under one kind but wanted
    // under another is then seen as absent by the texture check below and loaded again.
    for (int kind = MAP_CHARACTERS; kind <= MOVIES; ++kind) {
        for (const std::string& bundle : *oldLists[kind]) {
            if (!contains(*newLists[kind], bundle)) disposeBundle(kind, bundle);
        }
    }
    for (int kind = MAP_CHARACTERS; kind <= MOVIES; ++kind) {
        for (const std::string& bundle : *newLists[kind]) {
            // A kept bundle counts too: the movie window drops its bundle from the loader when it
            // hides, so the next showing needs it queued again.
            if (_s.loader != nullptr && _s.loader->getTexture(bundle) != nullptr) continue;
            queueBundle(bundle);
        }
    }
}

void ScenariosController::buildQuestGraph() {
    _questGraph.clear();
    _questIndex.clear();
    if (_s.quests == nullptr) return;
    for (const auto& quest : _s.quests->m_mapQuests()) {
        if (!quest || !quest->m_ident()) continue;
        // Nodes are made on first mention, as a quest or as a parent, so the records may come in
        // any order.
        QuestTempData* child = nodeFor(*quest->m_ident());
        for (const std::string& parentIdent : quest->m_parents()) {
            QuestTempData* parent = nodeFor(parentIdent);
            addLink(parent->childs, child);
            addLink(child->parents, parent);
        }
    }
}

ScenariosController::QuestTempData* ScenariosController::nodeFor(const std::string& ident) {
    if (const auto found = _questIndex.find(ident); found != _questIndex.end()) return found->second;
    auto node = std::make_unique<QuestTempData>();
    node->ident = ident;
    node->proto = _s.quests != nullptr ? _s.quests->getByIdent(ident) : nullptr;
    if (node->proto) {
        node->stars = node->proto->m_stars();
    } else {
        log(*this, "quest named as a parent has no record:", ident);
    }
    // The raw pointer is taken before ownership moves into _questGraph. It stays good as that
    // vector grows, because only the owning pointers are relocated, not the nodes.
    QuestTempData* made = node.get();
    _questIndex.emplace(ident, made);
    _questGraph.push_back(std::move(node));
    return made;
}

// Follows the quests the player could still play and pay for. With 5 stars, an open quest A of 2
// and its child B of 4: A is affordable, so its finish is planned and B is queued with 3. B's
// start scenario is planned, but 3 is less than 4, so its finish and its children are not.
void ScenariosController::planFromQuests(const std::vector<Visit>& roots) {
    // Richest visit first, then in the order the visits were asked for.
    const auto poorer = [](const Visit& a, const Visit& b) {
        // The queue puts the greatest element on top, so "less" must mean a smaller budget or, at
        // equal budgets, a later order number.
        return a.budget != b.budget ? a.budget < b.budget : a.order > b.order;
    };
    std::priority_queue<Visit, std::vector<Visit>, decltype(poorer)> pending(poorer, roots);
    std::size_t order = roots.size();
    while (!pending.empty()) {
        const Visit visit = pending.top();
        pending.pop();
        QuestTempData& node = *visit.node;
        // The two ways in are marked separately because a start scenario may leave the map and end
        // the visit early, while the same quest entered without it can go on to its finish and
        // children.
        bool& done = visit.withStart ? node.doneWithStart : node.doneWithoutStart;
        if (done || node.proto == nullptr) continue;
        done = true;
        ++_visits;

        // The flag belongs to one visit; left over from an earlier one, it would cut this path
        // short.
        _changeMap = false;
        const std::string startIdent = node.proto->m_startScenario().value_or("");
        if (visit.withStart && !startIdent.empty()) {
            const auto scenario = _s.scenarios != nullptr ? _s.scenarios->getScenarioById(startIdent) : nullptr;
            if (scenario) {
                addScenarioResources(*scenario);
            } else {
                log(*this, "scenario with ident : " + startIdent + " not found; planned as empty");
            }
        }
        // The start scenario is planned even when the quest can't be paid, since it plays before
        // payment. If it leaves the map, the finish is left out along with the children.
        if (visit.budget < static_cast<std::int64_t>(node.stars) || _changeMap) continue;
        const std::string finishIdent = node.proto->m_finishScenario().value_or("");
        if (!finishIdent.empty() && _s.scenarios != nullptr) {
            if (const auto scenario = _s.scenarios->getScenarioById(finishIdent)) addScenarioResources(*scenario);
        }
        // A finish scenario that isn't found adds nothing but doesn't stop the walk; one that
        // leaves the map does.
        if (_changeMap) continue;
        for (QuestTempData* child : node.childs) {
            // A child is queued as soon as one parent is passed, without checking its other
            // parents, so the plan may hold more than can be issued next. The subtraction can't go
            // below 0 after the price test above.
            pending.push({child, visit.budget - static_cast<std::int64_t>(node.stars), true, order++});
        }
    }
}

// Adds the bundles of the steps still to play, in step order. Reaching a change to another map
// raises _changeMap and returns at once: bundles found before it stay planned, later steps are
// ignored.
void ScenariosController::addScenarioResources(const ScenarioPrototype& scenario) {
    for (const auto& step : scenario.m_steps()) {
        // A passed map change is skipped like any other passed step, so the steps behind it are
        // still planned.
        if (!step || _passedSteps.contains(step.get())) continue;
        const std::string type = step->m_type().value_or("");
        const std::string data = step->m_data().value_or("");
        if (type == ScenarioStepType::CHARACTER_ACTION) {
            const auto& character = step->m_character();
            // Only the show action names a clip to load; other character actions add no bundle.
            if (character && character->m_actionType().value_or("") == MapCharacterStatePrototype::ACTION_SHOW) {
                const std::string clip = character->m_clip().value_or("");
                if (!clip.empty()) addUnique(_plan.mapCharacters, _storage.convertMapCharClipToBundleName(clip));
            }
        } else if (type == ScenarioStepType::MOVIE) {
            if (!data.empty()) addUnique(_plan.movies, data);
        } else if (type == ScenarioStepType::SHOW_DIALOG) {
            addDialog(data);
        } else if (type == ScenarioStepType::SHOW_RANDOM_DIALOG) {
            std::size_t begin = 0;
            while (begin <= data.size()) {
                // Without a further comma the end of the text closes the last name. For "a,,b" the
                // pieces start at 0, 2 and 3: "a" is added, the empty piece is skipped, "b" is
                // added, and begin becomes 5, past the size of 4, which ends the loop.
                const std::size_t comma = std::min(data.find(',', begin), data.size());
                if (comma > begin) addDialog(data.substr(begin, comma - begin));
                begin = comma + 1;
            }
        } else if (type == ScenarioStepType::CHANGE_MAP) {
            // A change to the map already shown doesn't stop planning. Without map data, any
            // change counts as leaving.
            if (!_mapData || data != _mapData->m_ident()) {
                _changeMap = true;
                return;
            }
        }
    }
}

// Takes the characters of all replicas, since the whole dialog plays from one load. An unknown
// dialog is logged and the scenario's other steps are still planned.
void ScenariosController::addDialog(const std::string& ident) {
    const auto dialog = _s.dialogs != nullptr ? _s.dialogs->getDialogByIdent(ident) : nullptr;
    if (!dialog) {
        log(*this, "dialog not found, its characters not planned:", ident);
        return;
    }
    for (const auto& replica : dialog->m_replicas()) {
        if (!replica) continue;
        for (const auto& character : replica->m_characters()) {
            const std::string name = character ? character->m_characterIdent().value_or("") : "";
            if (!name.empty()) {
                addUnique(_plan.dialogCharacters, ScenarioResourcesStorage::convertDialogCharNameToBundleName(name));
            }
        }
    }
}

// The gate for all three lists: a name refused here never reaches queueBundle, which builds paths
// without checking again.
void ScenariosController::addUnique(std::vector<std::string>& list, const std::string& name) {
    if (contains(list, name)) return;
    if (!isSafeName(name)) {
        log(*this, "bundle name refused:", name);
        return;
    }
    list.push_back(name);
}

// Releases a bundle through its library if there is one, otherwise directly from the loader. The
// names used there are those of the two files queueBundle asks for, without folder and extension.
void ScenariosController::disposeBundle(int kind, const std::string& bundle) {
    bool disposed = false;
    if (kind == MAP_CHARACTERS) disposed = _storage.disposeMapAnimationLib(bundle);
    if (kind == DIALOG_CHARACTERS) disposed = _storage.disposeDialogAnimationLib(bundle);
    if (kind == MOVIES) disposed = _storage.disposeMovieAnimationLib(bundle);
    // A load that never reached the end of its queue made no library, yet its files may be in the
    // loader; they go too, or they would stay for the whole run.
    if (!disposed && _s.loader != nullptr) {
        _s.loader->removeTexture(bundle, true);
        _s.loader->removeObject(bundle + "_config");
    }
}

// The share root is joined as it stands, so it must bring its own trailing separator. With "s/"
// and "mapchar_anna" the files are "s/map/animations/mapchar_anna.atf" and
// "s/map/animations/mapchar_anna_config.json".
void ScenariosController::queueBundle(const std::string& bundle) {
    if (_s.loader == nullptr) return;
    // The loader reads a description by its extension, so the config goes as ".json".
    const std::string base = _s.share + "map/animations/" + bundle;
    _s.loader->addToQueue(true, {base + ".atf", base + "_config.json"});
}

// Must run after the queue has loaded, because the libraries are built on the loader's files. One
// bundle that fails is logged and the rest still get theirs.
void ScenariosController::instantiateResourcesForScenarios() {
    if (_s.loader == nullptr) return;
    const std::pair<const std::vector<std::string>*, ScenarioResourcesStorage::Libraries*> kinds[] = {
        {&_plan.mapCharacters, &_storage.mapCharactersLibraryAssets},
        {&_plan.dialogCharacters, &_storage.dialogueCharactersLibraryAssets},
        {&_plan.movies, &_storage.movieCharactersLibraryAssets}};
    for (const auto& [bundles, libraries] : kinds) {
        for (const std::string& bundle : *bundles) {
            // A library kept from an earlier load is replaced, not disposed: the files it reads
            // stay in the loader and serve the new one.
            try {
                (*libraries)[bundle] = std::make_shared<LibraryAssetManager>(*_s.loader, bundle);
            } catch (const std::exception& error) {
                // A failed build may leave the library of an earlier load under the name; erasing
                // it makes lookups return null. A later disposeBundle then finds no library and
                // clears the loader's files by name.
                libraries->erase(bundle);
                log(*this, "no library for bundle", bundle, error.what());
            }
        }
    }
}

// Goes by the plan first, so that bundles without a library also leave the loader, then disposes
// whatever libraries remain outside the plan. The emptied plan keeps the next load from disposing
// the same bundles again.
void ScenariosController::disposeScenarioResources() {
    for (int kind = MAP_CHARACTERS; kind <= MOVIES; ++kind) {
        const std::vector<std::string>& bundles =
            kind == MAP_CHARACTERS ? _plan.mapCharacters : kind == DIALOG_CHARACTERS ? _plan.dialogCharacters : _plan.movies;
        for (const std::string& bundle : bundles) disposeBundle(kind, bundle);
    }
    for (auto* libraries : {&_storage.mapCharactersLibraryAssets, &_storage.dialogueCharactersLibraryAssets,
                            &_storage.movieCharactersLibraryAssets}) {
        for (auto& [name, library] : *libraries) {
            if (library) library->dispose();
        }
        libraries->clear();
    }
    _plan = {};
}

// Replays the map changes of the saved quests in collection order, starting from START_MAP; the
// last change found wins. If a completed quest's finish leads to "b" and the next quest's start
// scenario has no map change, the answer is "b".
std::string ScenariosController::calculateCurrentMapIdent() const {
    std::string result = MapModuleUserData::START_MAP;
    if (_s.user == nullptr || _s.scenarios == nullptr) return result;
    for (const auto& quest : _s.user->getQuestsCollection().m_userQuests()) {
        if (!quest) continue;
        std::shared_ptr<MapQuestPrototype> proto = quest->m_proto();
        if (!proto && quest->m_ident() && _s.quests != nullptr) proto = _s.quests->getByIdent(*quest->m_ident());
        if (!proto) continue;
        const std::string state = quest->m_state().value_or("");
        std::string ident;
        // One scenario is read per quest: the finish of a completed one, the start of a new or
        // uncompleted one. In the START state the ident stays empty and the quest is skipped, as
        // its start scenario has yet to play.
        if (state == QuestState::COMPLETED) ident = proto->m_finishScenario().value_or("");
        if (state == QuestState::NEW || state == QuestState::UNCOMPLETED) ident = proto->m_startScenario().value_or("");
        if (ident.empty()) continue;
        const auto scenario = _s.scenarios->getScenarioById(ident);
        if (!scenario) {
            log(*this, "scenario of a played quest not found:", ident);
            continue;
        }
        for (const auto& step : scenario->m_steps()) {
            if (step && step->m_type().value_or("") == ScenarioStepType::CHANGE_MAP) result = step->m_data().value_or("");
        }
    }
    return result;
}

} // namespace wsp
