// The game-side notification scheduler over a recording core mobile mediator: ids by event
// ident, fire times, texts, and the full-lives time remembered only once the mediator can take it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/environment/EnvironmentController.h"
#include "services/environment/LocalNotificationController.h"
#include "services/environment/commands/CoreMobileCancelLocalNotifEnvCmd.h"
#include "services/environment/commands/CoreMobileScheduleLocalNotifEnvCmd.h"

namespace wsp {
namespace {

// A fixed clock in milliseconds. Whole milliseconds of this size are exact in a double, so
// subtracting it from a fire date adds no rounding.
constexpr double kNow = 1'800'000'000'000.0;
constexpr double kHour = 3600.0 * 1000;

class RecordingCoreMobile : public BaseEnvironmentMediator {
public:
    explicit RecordingCoreMobile(IBaseController* parent) : BaseEnvironmentMediator(parent) {}
    std::string name() const override { return "coreMobileMediator"; }
    void registerCommands(EnvironmentCommandTable& table) override {
        table[CoreMobileScheduleLocalNotifEnvCmd::ID] = this;
        table[CoreMobileCancelLocalNotifEnvCmd::ID] = this;
    }
    void processCommand(const BaseEnvironmentCommand& command) override {
        // The kind of command is found by its type, not its id; a command of another type would
        // leave no entry.
        if (const auto* s = dynamic_cast<const CoreMobileScheduleLocalNotifEnvCmd*>(&command)) {
            const ScheduleNotificationData& d = s->scheduleNotificationData();
            // The delay is written in hours from kNow, and std::to_string gives a double six
            // decimals: 3.5 hours reads "+3.500000h".
            sent.push_back("schedule " + std::to_string(d.id()) + " +" + std::to_string((d.fireDate() - kNow) / kHour) + "h " +
                           d.title() + ": " + d.message());
        } else if (const auto* c = dynamic_cast<const CoreMobileCancelLocalNotifEnvCmd*>(&command)) {
            sent.push_back("cancel " + std::to_string(c->notificationId()));
        }
    }
    // Sets the inherited flag, which lets a test play a mediator that is registered but not yet
    // set up. The recorder itself does not look at the flag.
    void setReady(bool ready) { _isReady = ready; }
    std::vector<std::string> sent;
};

struct Fixture {
    // Borrowed from the bridge, which owns the mediator; it stays null when the fixture is made
    // without one.
    RecordingCoreMobile* mediator = nullptr;
    std::unique_ptr<EnvironmentController> bridge;
    std::unique_ptr<LocalNotificationController> controller;

    explicit Fixture(bool withMediator = true, bool ready = true) {
        std::vector<EnvironmentMediatorClass> types;
        if (withMediator) {
            types.push_back({"test::RecordingCoreMobile", [this, ready](IBaseController* parent) {
                                 auto m = std::make_unique<RecordingCoreMobile>(parent);
                                 m->setReady(ready);
                                 // Taken before the move, as m is empty afterwards.
                                 mediator = m.get();
                                 return std::unique_ptr<BaseEnvironmentMediator>(std::move(m));
                             }});
        }
        bridge = std::make_unique<EnvironmentController>(nullptr, types, nullptr);
        LocalNotificationController::Services s;
        // The controller gets a plain pointer, so bridge is declared before controller and is
        // destroyed after it.
        s.environment = bridge.get();
        s.nowMs = [] { return kNow; };
        // A constant in place of chance makes the choice among several texts repeatable, so the
        // expected messages can name one exact key.
        s.random = [] { return 0.99; };
        // Returns the key as its own text, so the recorded message shows which key was picked.
        s.text = [](const std::string& key) -> std::optional<std::string> { return key; };
        controller = std::make_unique<LocalNotificationController>(nullptr, s);
    }
};

TEST(LocalNotificationController, EventIdentsMapToTheirFamilyByTheFirstRuleThatHolds) {
    // 0 means that no family matches. "winter_cake_event_2" shows that a family is also found in
    // the middle of an ident, and "wizard_event_" that no number is needed. The ident with both
    // cake and shoe gets 5, the shoe's id, so the shoe rule comes before the cake rule.
    const std::pair<const char*, std::int32_t> cases[] = {{"ruler_event_3", 7},          {"shoe_event_1", 5},
                                                           {"winter_cake_event_2", 10},   {"wizard_event_", 6},
                                                           {"cake_event_1_shoe_event_2", 5}, {"safe_event_1", 0},
                                                           {"", 0}};
    for (const auto& [ident, id] : cases) EXPECT_EQ(LocalNotificationController::eventNotificationId(ident), id) << ident;
}

TEST(LocalNotificationController, EventsFireHalfwayTheWheelAfterSeventyThreeHoursAndTheTestAfterItsSeconds) {
    Fixture f;
    // The second argument is the hours left, and the notification falls halfway: 7 gives 3.5, 25
    // gives 12.5.
    f.controller->scheduleEventNotification("ruler_event_3", 7);
    f.controller->scheduleEventNotification("shoe_event_1", 25);
    f.controller->scheduleEventNotification("winter_cake_event_2", 48);
    f.controller->scheduleEventNotification("wizard_event_9", 10);
    f.controller->scheduleEventNotification("safe_event_1", 10);
    // Cancels id 7 although it was scheduled for "ruler_event_3": the id belongs to the family,
    // and the number in the ident plays no part.
    f.controller->cancelEventNotificationByIdent("ruler_event_4");
    f.controller->cancelEventNotificationByIdent("safe_event_1");
    f.controller->scheduleWheelOfFortuneNotification();
    // 36 seconds are 0.01 of an hour, hence "+0.010000h".
    f.controller->scheduleTestNotification(36);
    // Nine calls leave seven entries. The two for "safe_event_1" send nothing, neither a schedule
    // nor a cancel with id 0.
    EXPECT_EQ(f.mediator->sent, (std::vector<std::string>{
                                    "schedule 7 +3.500000h Wispendale: push_message_ruler_2",
                                    "schedule 5 +12.500000h Wispendale: push_message_shoe_3",
                                    "schedule 10 +24.000000h Wispendale: push_message_cake_2",
                                    "schedule 6 +5.000000h Wispendale: push_message_wizard_2",
                                    "cancel 7",
                                    "schedule 2 +73.000000h Wispendale: push_message_daily_bonus_4",
                                    "schedule 1 +0.010000h Wispendale: Message test",
                                }));
}

TEST(LocalNotificationController, FullLivesSendsEachNewTimeOnceAndCancelsWhenLivesAreFull) {
    Fixture f;
    // A time of 0 stands for full lives. Here nothing is scheduled yet, so nothing is sent; the
    // next call sends the new time, its repeat is swallowed, and the closing 0 cancels id 3.
    f.controller->requestScheduleFullLivesNotification(0);
    f.controller->requestScheduleFullLivesNotification(kNow + 2 * kHour);
    f.controller->requestScheduleFullLivesNotification(kNow + 2 * kHour);
    f.controller->requestScheduleFullLivesNotification(0);
    EXPECT_EQ(f.mediator->sent, (std::vector<std::string>{"schedule 3 +2.000000h Wispendale: push_message_lives_restored_9",
                                                           "cancel 3"}));
}

// Before the mediator is set up its commands are dropped: the time is not remembered then, so the
// same time asked again once it is set up is sent.
TEST(LocalNotificationController, AFullLivesTimeAskedBeforeTheMediatorIsReadyIsSentOnceItIs) {
    Fixture f(true, false);
    f.controller->requestScheduleFullLivesNotification(kNow + kHour);
    // 0 is also the value for no time remembered. Had the time been stored here, the repeat below
    // would count as already sent.
    EXPECT_EQ(f.controller->fullRechargeLivesTime(), 0);
    f.mediator->setReady(true);
    f.controller->requestScheduleFullLivesNotification(kNow + kHour);
    // The recorder would have noted any command that reached it, so the single entry shows that
    // the first request was stopped before it.
    EXPECT_EQ(f.mediator->sent, std::vector<std::string>{"schedule 3 +1.000000h Wispendale: push_message_lives_restored_9"});
}

TEST(LocalNotificationController, WithoutTheCoreMobileMediatorNothingHappens) {
    Fixture f(false);
    f.controller->requestScheduleFullLivesNotification(kNow + kHour);
    f.controller->scheduleEventNotification("ruler_event_3", 7);
    f.controller->scheduleWheelOfFortuneNotification();
    // Still 0, so the time was not taken as sent; the three calls above simply return.
    EXPECT_EQ(f.controller->fullRechargeLivesTime(), 0);
    EXPECT_EQ(f.mediator, nullptr);
}

} // namespace
} // namespace wsp
