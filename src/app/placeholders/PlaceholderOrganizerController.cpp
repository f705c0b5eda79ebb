/*
 * Fills the organizer book with quests and acts on the viewer's events, or pays a chapter's reward
 * when the show parameters carry one. listQuests() builds the viewer's rows and _shown side by
 * side, so the index sent with a tap finds its quest in _shown. onQuestTapped() checks that quest
 * again and hands it to the quests controller. On the reward path, _chapterPaid ties the reward
 * window's callback to the current opening.
 */
#include "app/placeholders/PlaceholderOrganizerController.h"

#include "app/placeholders/PlaceholderOrganizerViewer.h"
#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/reward/TakeRewardComponentController.h"
#include "map/IQuestsController.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
#include "map/QuestState.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

namespace {
constexpr char SELF[] = "component_organizer";
constexpr char MORE_STARS[] = "component_more_stars";
} // namespace

PlaceholderOrganizerController::PlaceholderOrganizerController(BaseComponentViewer& viewer, IBaseController* parent,
                                                               Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    // The viewer lives as long as this controller; its listeners go with it.
    viewer.addEventListener(PlaceholderOrganizerViewer::QUEST, [this](const Event& event) {
        onQuestTapped(static_cast<std::size_t>(event.data().asInt()));
    });
    viewer.addEventListener(PlaceholderOrganizerViewer::CLOSE, [this](const Event&) { close(); });
}

// An unset function would throw when called, so it is tested first and gives null, the same as a
// function that finds no profile.
MapModuleUserData* PlaceholderOrganizerController::user() { return _s.user ? _s.user() : nullptr; }

IQuestsController* PlaceholderOrganizerController::quests() { return _s.quests ? _s.quests() : nullptr; }

void PlaceholderOrganizerController::post_component_show() {
    BaseComponentController::post_component_show();
    // The reward path lists the quests too, but does not mark them as seen.
    if (additionalControllerParams.contains("completedChapter")) {
        listQuests();
        payChapterReward();
        return;
    }
    listQuests();
    if (IQuestsController* q = quests()) q->setNewQuestsSeen();
}

void PlaceholderOrganizerController::listQuests() {
    _shown.clear();
    std::vector<PlaceholderOrganizerViewer::Row> rows;
    MapModuleUserData* profile = user();
    const ApplicationServices* s = services();
    ILocalization* localization = s != nullptr ? s->localization() : nullptr;
    if (profile != nullptr) {
        for (const auto& quest : profile->getQuestsCollection().m_userQuests()) {
            if (!quest || !quest->m_proto()) continue;
            // A quest without a state counts as an empty string here and in onQuestTapped().
            const std::string state = quest->m_state().value_or("");
            if (!QuestState::isOpen(state)) continue;
            const std::string ident = quest->m_ident().value_or("");
            PlaceholderOrganizerViewer::Row row;
            row.title = localization != nullptr ? localization->getLocalizedText(ident) : ident;
            row.price = static_cast<int>(quest->m_proto()->m_stars());
            // Both conditions are needed: at a price of 3, an uncompleted quest is affordable from
            // 3 stars on, while a quest in another open state gets the dimmer row however many
            // stars there are.
            row.affordable = state == QuestState::UNCOMPLETED && profile->coinValue() >= row.price;
            rows.push_back(std::move(row));
            // Pushed together with its row, and only after the skips above, so both lists keep the
            // same indices.
            _shown.push_back(quest);
            // Stops at the viewer's own limit, so setRows() has nothing to cut off and each entry
            // in _shown has a row.
            if (_shown.size() == PlaceholderOrganizerViewer::MAX_ROWS) break;
        }
    }
    if (auto* view = dynamic_cast<PlaceholderOrganizerViewer*>(&component())) view->setRows(std::move(rows));
}

void PlaceholderOrganizerController::onQuestTapped(std::size_t index) {
    // An index past the end is ignored. A negative one becomes a huge size_t in the listener's
    // cast and ends here too.
    if (index >= _shown.size()) return;
    // A copy of the pointer, so the quest stays alive even if _shown is cleared while the book is
    // being hidden.
    const std::shared_ptr<UserQuestData> quest = _shown[index];
    // State, price and stars are read again at the tap and not taken from the row, as they may
    // have changed since the list was built.
    if (quest->m_state().value_or("") != QuestState::UNCOMPLETED) return;
    MapModuleUserData* profile = user();
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    const int price = quest->m_proto() ? static_cast<int>(quest->m_proto()->m_stars()) : 0;
    // With a price of 3, 2 stars open the window for more stars and leave the book open; 3 stars
    // go on to the completion.
    if (profile == nullptr || profile->coinValue() < price) {
        if (manager != nullptr) manager->show(MORE_STARS);
        return;
    }
    // The finish scenario plays on the map, which the open book would keep from input.
    if (manager != nullptr) manager->hide(SELF);
    if (IQuestsController* q = quests()) q->beginQuestCompletionProcess(quest);
}

void PlaceholderOrganizerController::payChapterReward() {
    // Copied, because finish may run long after this method has returned and must not depend on
    // the show parameters.
    const Value callback = additionalControllerParams["chapterRewardCallback"];
    const Value& rewards = additionalControllerParams["completedChapter"]["rewards"];
    auto paid = std::make_shared<bool>(false);
    // Once this method returns, the member is the flag's only owner. A later chapter opening
    // replaces it and the controller's destruction frees it; either way the old token expires.
    _chapterPaid = paid;
    std::weak_ptr<bool> token = paid;
    auto finish = [this, token, callback] {
        auto flag = token.lock();
        // The token is tested before this is used, so a late call from an earlier opening, or
        // after the controller is gone, does nothing. The flag is set before close() and the
        // callback, so a call made from within them stops here as well.
        if (!flag || *flag) return;
        *flag = true;
        close();
        callback.call();
    };
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // With no reward window to wait for, the chapter is finished at once, so whoever waits for the
    // callback still gets it.
    if (manager == nullptr || rewards.size() == 0) {
        if (rewards.size() == 0) log("PlaceholderOrganizerController", "the completed chapter has no reward");
        finish();
        return;
    }
    // Only the first reward is handed over: of three, the other two are not passed on. The book is
    // closed by finish, when the reward window calls back.
    manager->show(TakeRewardComponentController::COMPONENT_NAME,
                  Value::object({{"rewards", Value::array({rewards[0]})},
                                 {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY},
                                 {"callback", Value::Callable([finish](const Value::Array&) {
                                      finish();
                                      return Value();
                                  })}}));
}

void PlaceholderOrganizerController::close() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // The book may already be down when finish runs, so it is hidden only if still open.
    if (manager != nullptr && manager->isOpened(SELF)) manager->hide(SELF);
}

} // namespace wsp
