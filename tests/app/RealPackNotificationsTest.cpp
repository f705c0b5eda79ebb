// The road of the notifications over the generated pack, through a recording core mobile
// mediator: the map's set-up once seven levels are won, and the full-lives reminder after a save,
// sent only once the mediator is set up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/UserData.h"
#include "data/support/ModelEvents.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "services/environment/BaseEnvironmentMediator.h"
#include "services/environment/commands/CoreMobileCancelLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileInitEnvCmd.h"
#include "services/environment/commands/CoreMobileScheduleLocalNotifEnvCmd.h"

namespace wsp {
namespace {

using namespace realpack;

// Takes the three commands; ready from the first init on, as the real one is.
class RecordingCoreMobile : public BaseEnvironmentMediator {
public:
    RecordingCoreMobile(IBaseController* parent, std::vector<std::string>& sent) : BaseEnvironmentMediator(parent), _sent(sent) {}
    std::string name() const override { return "coreMobileMediator"; }
    void registerCommands(EnvironmentCommandTable& table) override {
        for (const char* id : {CoreMobileInitEnvCmd::ID, CoreMobileScheduleLocalNotifEnvCmd::ID, CoreMobileCancelLocalNotifEnvCmd::ID}) {
            table[id] = this;
        }
    }
    void processCommand(const BaseEnvironmentCommand& command) override {
        if (command.commandId == CoreMobileInitEnvCmd::ID) {
            _isReady = true;
            _sent.push_back("init");
        } else if (const auto* s = dynamic_cast<const CoreMobileScheduleLocalNotifEnvCmd*>(&command)) {
            _sent.push_back("schedule " + std::to_string(s->scheduleNotificationData().id()));
        } else if (const auto* c = dynamic_cast<const CoreMobileCancelLocalNotifEnvCmd*>(&command)) {
            _sent.push_back("cancel " + std::to_string(c->notificationId()));
        }
    }

private:
    std::vector<std::string>& _sent;
};

TEST(RealPackNotifications, TheMapSetsThemUpFromSevenWonLevelsAndASaveThenSendsTheFullLivesReminder) {
    for (const int won : {6, 7}) {
        SCOPED_TRACE(won);
        std::vector<std::string> sent;
        std::vector<EnvironmentMediatorClass> mediators{{"test::RecordingCoreMobile", [&sent](IBaseController* parent) {
                                                             return std::unique_ptr<BaseEnvironmentMediator>(
                                                                 std::make_unique<RecordingCoreMobile>(parent, sent));
                                                         }}};
        RealPackStart start(true, "notifications_" + std::to_string(won), nullptr, {}, std::nullopt, false, "en_US",
                            std::move(mediators));
        wonLevels(start.storage, won);
        start.runner->start();
        ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        for (int i = 0; i < 30; ++i) start.tick();
        auto& user = dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god());
        auto* game = dynamic_cast<GameController*>(start.runner->systemController()->gameController());
        ASSERT_NE(game, nullptr);
        // The ruler event these profiles bring asks for its reminder too, which the mediator drops before its set-up.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "init"), won >= 7 ? 1 : 0);

        // A life spent: the save tells the mediator when lives are full again, once it is set up.
        sent.clear();
        user.getLives().setValueQuietly(test::ModelWriter::key(), user.getLives().getValue() - 1);
        game->userController()->saveUser();
        game->userController()->saveUser();
        EXPECT_EQ(sent, won >= 7 ? std::vector<std::string>{"schedule 3"} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace wsp
