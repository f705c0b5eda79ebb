#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/BaseController.h"
#include "map/IQuestsController.h"

namespace wsp {

class ComponentManager;
class IStatisticController;
class MapModuleUserData;
class QuestsData;
class ScenariosProtoCollection;
class StartLevelController;
class UserQuestData;

// The story's quest rules on the main map: issues the quests whose parents are all completed,
// hands their start scenarios to the map screen, completes a quest the player paid for once its
// finish scenario has played, spends its stars, pays a completed chapter through the organizer and
// moves the player on to the next chapter. One "quest" analytics record per step.
//
// What a scenario end belongs to is told by the pending start and completion alone. The order of
// hand-over and callback is the point of the completion and reward steps: a start scenario handed
// to the map screen before its callback runs joins the screen's queue and plays right after the
// finish scenario that just ended.
//
// A saved quest whose prototype is gone stays in the profile but is never handed over, never
// counts as completed and never keeps a new pass from running. The level start is asked for
// lazily: the quests controller is made before the platform's game-level controllers.
class QuestsController : public BaseController, public IQuestsController {
public:
    static constexpr std::string_view LOG_NAME = "QuestsController";
    static constexpr char QUEST_EVENT[] = "quest";

    struct Services {
        MapModuleUserData* user = nullptr;
        const QuestsData* quests = nullptr;
        const ScenariosProtoCollection* scenarios = nullptr;
        ComponentManager* componentManager = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
        std::function<StartLevelController*()> startLevel;
    };

    QuestsController(IBaseController* parent, Services services);

    void handleUserInit() override;
    void checkStartScenarioToRun() override;
    void setNewQuestsSeen() override;
    void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>& quest) override;
    void handleScenarioCompleted(std::function<void()> scenarioFinishCallback) override;

    const std::shared_ptr<UserQuestData>& startingQuest() const { return _startingQuest; }
    const std::shared_ptr<UserQuestData>& finishingQuest() const { return _finishingQuest; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    // The current chapter has a record, is not coming soon, and no quest it lists has an issued
    // record in another state than "completed".
    virtual bool checkCompletedCurrentChapter() const;

private:
    void tryIssueNewQuests();
    void issueQuest(const std::shared_ptr<class MapQuestPrototype>& proto);
    void beginQuestStartProcess();
    void handleQuestStartShowed();
    void handleQuestCompletionShowed();
    void onChapterRewardTaken();
    void incrementChapter();
    void sendQuestExtraEvent(const UserQuestData& quest, std::int32_t subtype);
    void handOverScenario(const std::string& scenarioIdent, std::string_view questIdent);
    void runCallback();
    void save();
    void startNextMainLevelWithoutWindows();
    bool isCompleted(const UserQuestData* record) const;

    Services _s;
    std::shared_ptr<UserQuestData> _startingQuest;
    std::shared_ptr<UserQuestData> _finishingQuest;
    std::function<void()> _scenarioFinishCallback;
};

} // namespace wsp
