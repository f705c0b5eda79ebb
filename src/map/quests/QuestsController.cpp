/*
 * Drives quests from issue to completion and moves the player on to the next chapter. Scenarios
 * are handed to the map screen, and their end comes back through handleScenarioCompleted(), where
 * _finishingQuest and _startingQuest tell which kind of scenario it was. The callback given there
 * is kept in _scenarioFinishCallback until the follow-up work is ready, which for a finished
 * chapter means after its reward. Quest records carry the progress in their state, so an
 * interrupted start can be found again.
 */
#include "map/quests/QuestsController.h"

#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "level/StartLevelController.h"
#include "map/CustomComponentNames.h"
#include "map/ICinemaComponentController.h"
#include "map/IMapTravelComponentController.h"
#include "map/MapModuleUserData.h"
#include "map/QuestState.h"
#include "map/QuestsData.h"
#include "map/ScenariosProtoCollection.h"

namespace wsp {

namespace {
constexpr char COMPONENT_MAIN_CASH[] = "component_main_cash";
constexpr char CHAPTER_PREFIX[] = "chapter_";
} // namespace

QuestsController::QuestsController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {
    if (_s.user == nullptr || _s.quests == nullptr) return;
    // Links the saved records to their prototypes. A record whose prototype is gone keeps its
    // place with a null link, and the methods below test that link before playing it.
    for (const auto& record : _s.user->getQuestsCollection().m_userQuests()) {
        if (!record || !record->m_ident()) continue;
        std::shared_ptr<MapQuestPrototype> proto = _s.quests->getByIdent(*record->m_ident());
        if (!proto) log(*this, "saved quest without a prototype, kept:", *record->m_ident());
        record->m_proto(modelKey(), std::move(proto));
    }
}

// A record without a prototype does not count as completed, whatever its state says, so quests
// that have it as a parent are not issued.
bool QuestsController::isCompleted(const UserQuestData* record) const {
    return record != nullptr && record->m_proto() && record->m_state().value_or("") == QuestState::COMPLETED;
}

void QuestsController::handleUserInit() {
    if (_s.user == nullptr) return;
    for (const auto& record : _s.user->getQuestsCollection().m_userQuests()) {
        // A quest whose prototype is gone can never be played, so it keeps nothing back.
        if (record && record->m_proto() && QuestState::isOpen(record->m_state().value_or(""))) return;
    }
    // Reached only when no playable quest is open.
    tryIssueNewQuests();
}

void QuestsController::tryIssueNewQuests() {
    if (_s.user == nullptr || _s.quests == nullptr) return;
    const UserQuestsCollectionData& issued = _s.user->getQuestsCollection();
    for (const auto& proto : _s.quests->m_mapQuests()) {
        if (!proto || !proto->m_ident()) continue;
        // One record per ident: a quest already issued is passed over in any state, so this method
        // can be called repeatedly.
        if (issued.getById(*proto->m_ident())) continue;
        std::size_t completedParents = 0;
        for (const std::string& parent : proto->m_parents()) {
            if (isCompleted(issued.getById(parent).get())) ++completedParents;
        }
        // All parents must be completed. With two parents and one completed, 1 is not 2 and the
        // quest waits; with no parents, 0 equals 0 and it is issued at once.
        if (completedParents == proto->m_parents().size()) issueQuest(proto);
    }
}

void QuestsController::issueQuest(const std::shared_ptr<MapQuestPrototype>& proto) {
    auto record = std::make_shared<UserQuestData>();
    record->m_ident(modelKey(), proto->m_ident());
    record->m_state(modelKey(), std::string(QuestState::NEW));
    record->m_proto(modelKey(), proto);
    _s.user->getQuestsCollection().push(modelKey(), record);
    const std::string start = proto->m_startScenario().value_or("");
    const bool startExists = !start.empty() && _s.scenarios != nullptr && _s.scenarios->getScenarioById(start);
    // One start scenario at a time: the first quest of a batch whose start scenario exists takes
    // the slot and the START state, and the others stay NEW.
    if (startExists && !_startingQuest) {
        _startingQuest = record;
        record->m_state(modelKey(), std::string(QuestState::START));
    }
}

// Finds a start that has not been played yet by its START state and plays it. Only the first match
// is taken, as there is a single _startingQuest.
void QuestsController::checkStartScenarioToRun() {
    if (_s.user == nullptr) return;
    for (const auto& record : _s.user->getQuestsCollection().m_userQuests()) {
        if (!record || !record->m_proto() || record->m_state().value_or("") != QuestState::START) continue;
        _startingQuest = record;
        beginQuestStartProcess();
        return;
    }
}

void QuestsController::beginQuestStartProcess() {
    if (!_startingQuest || !_startingQuest->m_proto()) return;
    handOverScenario(_startingQuest->m_proto()->m_startScenario().value_or(""), _startingQuest->m_ident().value_or(""));
}

// Moves seen quests from NEW to UNCOMPLETED. The prototype is looked up again first; a record
// without one stays NEW and sends no event. Saves once, after the loop, and only if something
// changed.
void QuestsController::setNewQuestsSeen() {
    if (_s.user == nullptr || _s.quests == nullptr) return;
    bool changed = false;
    for (const auto& record : _s.user->getQuestsCollection().m_userQuests()) {
        if (!record || record->m_state().value_or("") != QuestState::NEW) continue;
        record->m_proto(modelKey(), record->m_ident() ? _s.quests->getByIdent(*record->m_ident()) : nullptr);
        if (!record->m_proto()) continue;
        sendQuestExtraEvent(*record, 0);
        record->m_state(modelKey(), std::string(QuestState::UNCOMPLETED));
        changed = true;
    }
    if (changed) save();
}

void QuestsController::beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>& quest) {
    if (!quest || !quest->m_proto()) {
        log(*this, "refused: a completion of a quest without a prototype", quest ? quest->m_ident().value_or("") : "");
        return;
    }
    // Must be set before the scenario is handed over, since it is what marks the scenario's end as
    // a completion. The state becomes COMPLETED only in handleQuestCompletionShowed().
    _finishingQuest = quest;
    sendQuestExtraEvent(*quest, 1);
    handOverScenario(quest->m_proto()->m_finishScenario().value_or(""), quest->m_ident().value_or(""));
}

void QuestsController::handleScenarioCompleted(std::function<void()> scenarioFinishCallback) {
    // Stored before the handlers run, because they call it through runCallback(). A completion
    // takes precedence over a start when both quests are set.
    _scenarioFinishCallback = std::move(scenarioFinishCallback);
    if (_finishingQuest) {
        handleQuestCompletionShowed();
    } else if (_startingQuest) {
        handleQuestStartShowed();
    } else {
        runCallback();
    }
    if (_s.user != nullptr) {
        const auto& quests = _s.user->getQuestsCollection().m_userQuests();
        // Looked at after the handlers: handleQuestStartShowed() has put its quest back to NEW by
        // now, so that quest does not start a level a second time here.
        if (quests.size() == 1 && quests.front() && quests.front()->m_state().value_or("") == QuestState::START) {
            startNextMainLevelWithoutWindows();
        }
    }
}

void QuestsController::handleQuestStartShowed() {
    // Back to NEW, not on to UNCOMPLETED, so that setNewQuestsSeen() still finds it and sends its
    // event. The slot is emptied before the callback, which may bring in another scenario end.
    _startingQuest->m_state(modelKey(), std::string(QuestState::NEW));
    _startingQuest.reset();
    runCallback();
    if (_s.user != nullptr && _s.user->getLevelsCollection().completedLevelCount() == 0) startNextMainLevelWithoutWindows();
    save();
}

// The order carries the result. The start slot is emptied so that a newly issued quest can take
// it, the event is sent while the balance still holds the quest's price, and the state is
// COMPLETED before tryIssueNewQuests() so that child quests see their parent done.
void QuestsController::handleQuestCompletionShowed() {
    _startingQuest.reset();
    std::shared_ptr<UserQuestData> quest = _finishingQuest;
    sendQuestExtraEvent(*quest, 2);
    quest->m_state(modelKey(), std::string(QuestState::COMPLETED));
    tryIssueNewQuests();
    if (_s.user != nullptr && quest->m_proto()) {
        _s.user->getCoin().increase(modelKey(), -static_cast<std::int32_t>(quest->m_proto()->m_stars()), false);
    }
    save();
    // Cleared before anything else is played; otherwise the end of the next start scenario would
    // be taken for another completion of this quest.
    _finishingQuest.reset();

    if (checkCompletedCurrentChapter()) {
        ComponentManager* manager = _s.componentManager;
        if (manager != nullptr) {
            if (auto* cinema = dynamic_cast<ICinemaComponentController*>(manager->takeController(CustomComponentNames::COMPONENT_CINEMA).get())) {
                cinema->hideWithAnim();
            }
            // The successful check above already proves that the user, the quests and this chapter
            // exist. The chapter must be read before incrementChapter() changes the current ident.
            std::shared_ptr<ChapterPrototype> chapter = _s.quests->getChapterByIdent(_s.user->m_currentChapter().value_or(""));
            Value record = Value::object();
            chapter->writeExternal(record);
            Value params = Value::object({{"completedChapter", std::move(record)}});
            params.set("chapterRewardCallback", Value::Callable([this](const Value::Array&) {
                           onChapterRewardTaken();
                           return Value();
                       }));
            manager->show(CustomComponentNames::COMPONENT_ORGANIZER, std::move(params));
        }
        // The chapter number moves on without waiting for the reward. The stored callback and any
        // new _startingQuest stay set for onChapterRewardTaken().
        incrementChapter();
        // The map screen waits for the reward.
        return;
    }
    // The next start scenario is handed to the map before the callback tells it that the finished
    // one is dealt with.
    if (_startingQuest) beginQuestStartProcess();
    runCallback();
}

// Takes up what handleQuestCompletionShowed() left waiting: it brings the cinema back with the
// cash counter transparent, then hands over the next start scenario and runs the stored callback.
void QuestsController::onChapterRewardTaken() {
    ComponentManager* manager = _s.componentManager;
    if (manager != nullptr) {
        manager->show(CustomComponentNames::COMPONENT_CINEMA);
        if (auto cash = manager->takeComponent(COMPONENT_MAIN_CASH)) cash->setAlpha(0);
    }
    if (_startingQuest) beginQuestStartProcess();
    runCallback();
}

void QuestsController::incrementChapter() {
    if (_s.user == nullptr) return;
    const std::int32_t number = _s.user->getNumberCurrentChapter();
    // From chapter number 1 this writes "chapter_2".
    _s.user->m_currentChapter(modelKey(), std::string(CHAPTER_PREFIX) + std::to_string(number + 1));
    save();
}

// Quests not yet issued are skipped, so call this after tryIssueNewQuests(): by then a quest whose
// parents are done has a record, and that record holds the chapter open until completed. A
// coming-soon or unknown chapter does not count as completed.
bool QuestsController::checkCompletedCurrentChapter() const {
    if (_s.user == nullptr || _s.quests == nullptr) return false;
    std::shared_ptr<ChapterPrototype> chapter = _s.quests->getChapterByIdent(_s.user->m_currentChapter().value_or(""));
    if (!chapter || chapter->m_isComingSoon()) return false;
    const UserQuestsCollectionData& issued = _s.user->getQuestsCollection();
    for (const std::string& ident : chapter->m_quests()) {
        std::shared_ptr<UserQuestData> record = issued.getById(ident);
        if (record && !isCompleted(record.get())) return false;
    }
    return true;
}

// Subtype 0 is sent when a new quest is seen, 1 when its completion begins and 2 when the finish
// scenario has been shown. Subtype 0 reports both balances as 0; the others report them before and
// after payment, so 5 stars and a cost of 2 give 5 and 3. Subtype 2 must therefore be sent before
// the stars are taken.
void QuestsController::sendQuestExtraEvent(const UserQuestData& quest, std::int32_t subtype) {
    if (quest.isFakeForVideoAd() || _s.statistics == nullptr || _s.user == nullptr) return;
    const std::int32_t cost = quest.m_proto() ? static_cast<std::int32_t>(quest.m_proto()->m_stars()) : 0;
    const std::int64_t stars = subtype == 0 ? 0 : _s.user->coinValue();
    const std::int64_t after = subtype == 0 ? 0 : stars - cost;
    Value record = Value::object({
        {"event_type", QUEST_EVENT},
        {"str1", _s.user->m_currentMapIdent().value_or("")},
        {"str3", quest.m_proto() ? quest.m_proto()->m_finishScenario().value_or("") : std::string()},
        {"str4", _s.user->getCoin().getType().value_or("coin")},
        {"int1", cost},
        {"int2", stars},
        {"int3", after},
        {"int4", subtype},
    });
    _s.statistics->sendExtraEvent(std::move(record));
}

void QuestsController::handOverScenario(const std::string& scenarioIdent, std::string_view questIdent) {
    std::shared_ptr<const ScenarioPrototype> scenario =
        scenarioIdent.empty() || _s.scenarios == nullptr ? nullptr : _s.scenarios->getScenarioById(scenarioIdent);
    if (!scenario && !scenarioIdent.empty()) log(*this, "quest", questIdent, "names a missing scenario", scenarioIdent);
    IMapTravelComponentController* map = nullptr;
    if (_s.componentManager != nullptr) {
        map = dynamic_cast<IMapTravelComponentController*>(
            _s.componentManager->takeController(CustomComponentNames::MAP_TRAVEL_COMPONENT).get());
    }
    if (map == nullptr) {
        log(*this, "no map screen to play the scenario of quest", questIdent);
        return;
    }
    // A null scenario is handed over as well, whether the quest names none or a missing one; the
    // missing one is logged above.
    map->addScenarioProcess(std::move(scenario));
}

void QuestsController::runCallback() {
    // Taken first: the map screen may hand the next scenario end in from inside it.
    std::function<void()> callback = std::move(_scenarioFinishCallback);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
    // Each stored callback thus runs at most once.
    _scenarioFinishCallback = nullptr;
    if (callback) callback();
}

void QuestsController::save() {
    if (_s.saveUser) _s.saveUser();
}

void QuestsController::startNextMainLevelWithoutWindows() {
    // Asked for at each use; without a start controller no level is started.
    StartLevelController* start = _s.startLevel ? _s.startLevel() : nullptr;
    if (start != nullptr) start->startNextMainLevel(true);
}

} // namespace wsp
