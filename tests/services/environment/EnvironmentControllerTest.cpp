// The bridge to the native services over test mediators: routing by command id, names, the
// loading steps of the build, unregistering and the answers that come before sendCommand returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IStatisticsPreprocessor.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"
#include "services/environment/commands/CoreMobileShowAlertEnvironmentCommand.h"
#include "services/environment/commands/FacebookShowLikeWindowEnvironmentCommand.h"

namespace wsp {
namespace {

// Stands in for the statistics service: the bridge reports its loading steps through loading(),
// and they are kept in call order so that a test can compare the whole sequence at once.
class LoadingJournal : public IStatisticsPreprocessor {
public:
    void loading(const std::string& mode) override { steps.push_back(mode); }
    std::string getUID() override { return "1"; }
    std::vector<std::string> steps;
};

// A mediator of a given name that takes the given ids and keeps what reaches it; the advert
// check answers at once, as the advert mediator does.
class TestMediator : public BaseEnvironmentMediator {
public:
    // seen may be null, and then nothing is recorded. Otherwise it is borrowed, and it has to
    // outlive the mediator because both processCommand() and dispose() write to it.
    TestMediator(IBaseController* parent, std::string name, std::vector<std::string> ids, std::vector<std::string>* seen)
        : BaseEnvironmentMediator(parent), _name(std::move(name)), _ids(std::move(ids)), _seen(seen) {}
    std::string name() const override { return _name; }
    void registerCommands(EnvironmentCommandTable& table) override {
        // The assignment replaces whatever already stands under the id, so keeping a rejected
        // mediator away from the live table is the bridge's task. The last test checks that with
        // the id "B".
        for (const std::string& id : _ids) table[id] = this;
    }
    void processCommand(const BaseEnvironmentCommand& command) override {
        if (_seen != nullptr) _seen->push_back(_name + " " + command.commandId);
        // The callback runs inside processCommand(), so its effect is there when the bridge's
        // sendCommand returns. It is tested first because a command can be built from an id alone,
        // and calling an empty function object throws.
        if (command.commandId == AdMobCheckVideoLoadingEnvironmentCommand::ID && command.success) command.success();
    }
    void dispose() override {
        // Disposals share the list with the commands, so a test that counts one kind has to know
        // that the other has not been written, or clear the list first.
        if (_seen != nullptr) _seen->push_back(_name + " disposed");
    }

private:
    std::string _name;
    std::vector<std::string> _ids;
    std::vector<std::string>* _seen;
};

struct Fixture {
    LoadingJournal journal;
    std::vector<std::string> seen;

    // The returned factory captures this and hands out the address of seen, so the fixture must
    // stay where it is while a bridge built from it lives. The name and the ids are captured by
    // value, because the factory runs after type() has returned.
    EnvironmentMediatorClass type(const std::string& qualified, const std::string& name, std::vector<std::string> ids) {
        return {qualified, [this, name, ids](IBaseController* parent) {
                    return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<TestMediator>(parent, name, ids, &seen));
                }};
    }
    // The six mediators of the phone build, each under its real name.
    std::vector<EnvironmentMediatorClass> build() {
        // The order of this list is the order in which the bridge builds. No entry is made for
        // Facebook, which gives the first test a command that nobody takes.
        return {type("wsp::CoreMobileEnvironmentMediator", "coreMobileMediator", {CoreMobileShowAlertEnvironmentCommand::ID}),
                type("wsp::MobileGDPREnvironmentMediator", "gdprMediator", {"GDPR_REMOVE_DATA_ENVIRONMENT_COMMAND"}),
                type("wsp::MobileAdMobEnvironmentMediator", "adMobMediator", {AdMobCheckVideoLoadingEnvironmentCommand::ID}),
                type("wsp::GoViralEnvironmentMediator", "goViralMediator", {"GO_VIRAL_CUSTOM_SEND_APP_EVENT_ENV_CMD"}),
                type("wsp::FirebaseEnvironmentMediator", "firebaseMediator", {"FIREBASE_CUSTOM_SEND_EVENT_ENV_CMD"}),
                type("wsp::MobileAdjustEnvironmentMediator", "adjustMediator", {"ADJUST_START_SESSION_ENVIRONMENT_COMMAND"})};
    }
};

TEST(EnvironmentController, BuildsTheMediatorsInOrderAndRoutesEachCommandToItsMediator) {
    Fixture f;
    EnvironmentController bridge(nullptr, f.build(), &f.journal);
    // Two steps are expected for each mediator. The first carries the class name from the list, as
    // no object exists yet; the second carries what the built object's name() returns, for example
    // "wsp::CoreMobileEnvironmentMediator" and then "coreMobileMediator".
    const std::vector<std::string> steps = {
        "start_init_mediator_wsp::CoreMobileEnvironmentMediator", "success_init_mediator_coreMobileMediator",
        "start_init_mediator_wsp::MobileGDPREnvironmentMediator", "success_init_mediator_gdprMediator",
        "start_init_mediator_wsp::MobileAdMobEnvironmentMediator", "success_init_mediator_adMobMediator",
        "start_init_mediator_wsp::GoViralEnvironmentMediator",    "success_init_mediator_goViralMediator",
        "start_init_mediator_wsp::FirebaseEnvironmentMediator",   "success_init_mediator_firebaseMediator",
        "start_init_mediator_wsp::MobileAdjustEnvironmentMediator", "success_init_mediator_adjustMediator"};
    EXPECT_EQ(f.journal.steps, steps);

    EXPECT_FALSE(bridge.hasMediator(IEnvironmentController::FACEBOOK_MEDIATOR));
    bool ran = false;
    // Both callbacks set the same flag, so the check below covers success and failure alike: a
    // command without a mediator gets no answer at all, and a caller must not wait for one.
    bridge.sendCommand(FacebookShowLikeWindowEnvironmentCommand([&] { ran = true; }, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(f.seen.empty());

    // An unknown name gives null and does not throw, so the result has to be checked before use,
    // as the ASSERT on the next line does before name() is called.
    EXPECT_EQ(bridge.getMediator("noSuchMediator"), nullptr);
    ASSERT_NE(bridge.getMediator("coreMobileMediator"), nullptr);
    EXPECT_EQ(bridge.getMediator("coreMobileMediator")->name(), "coreMobileMediator");

    bool ready = false;
    bridge.sendCommand(AdMobCheckVideoLoadingEnvironmentCommand([&] { ready = true; }));
    EXPECT_TRUE(ready) << "the advert check answers before sendCommand returns";
    // The single entry shows that the other five mediators saw nothing, and that the dropped
    // command above left no trace.
    EXPECT_EQ(f.seen, std::vector<std::string>{"adMobMediator AD_MOB_CHECK_VIDEO_LOADING_ENVIRONMENT_COMMAND"});
}

TEST(EnvironmentController, AfterUnregisteringEverythingNothingIsRegisteredAndAnAlertShowsNothing) {
    Fixture f;
    EnvironmentController bridge(nullptr, f.build(), &f.journal);
    bridge.unregisterMediators();
    // No command has been sent yet, so the entries can only come from dispose(); a mediator
    // disposed twice would push the count past six.
    EXPECT_EQ(f.seen.size(), 6u) << "every mediator is disposed";
    for (const char* name : {"coreMobileMediator", "gdprMediator", "adMobMediator", "goViralMediator", "firebaseMediator",
                             "adjustMediator"}) {
        EXPECT_FALSE(bridge.hasMediator(name)) << name;
    }
    // The ids are checked apart from the names because the table holds plain pointers: an id left
    // behind would still lead to a mediator that is no longer registered.
    for (const char* id : {CoreMobileShowAlertEnvironmentCommand::ID, "GDPR_REMOVE_DATA_ENVIRONMENT_COMMAND",
                           AdMobCheckVideoLoadingEnvironmentCommand::ID, "GO_VIRAL_CUSTOM_SEND_APP_EVENT_ENV_CMD",
                           "FIREBASE_CUSTOM_SEND_EVENT_ENV_CMD", "ADJUST_START_SESSION_ENVIRONMENT_COMMAND"}) {
        EXPECT_FALSE(bridge.hasMediatorForCommand(id)) << id;
    }
    // Drops the six disposal entries, so that an empty list below speaks of the alert alone.
    f.seen.clear();
    bool ran = false;
    bridge.sendCommand(CoreMobileShowAlertEnvironmentCommand("t", "m", "ok", [&] { ran = true; }, [&] { ran = true; }));
    EXPECT_TRUE(f.seen.empty());
    EXPECT_FALSE(ran);
}

// A second mediator of a listed name changes neither the list nor the table, and is never
// reported as started; one whose construction fails is left out the same way.
TEST(EnvironmentController, AMediatorOfATakenNameOrOneThatCannotBeMadeIsNotReportedAsStarted) {
    Fixture f;
    // "A" is claimed by First and Second but "B" by Second alone, so "B" reveals whether the ids
    // of a rejected mediator reached the table. The factory of Broken throws, and the bridge's
    // constructor has to survive that.
    std::vector<EnvironmentMediatorClass> types{
        f.type("wsp::First", "coreMobileMediator", {"A"}),
        f.type("wsp::Second", "coreMobileMediator", {"A", "B"}),
        {"wsp::Broken", [](IBaseController*) -> std::unique_ptr<BaseEnvironmentMediator> { throw std::runtime_error("no service"); }}};
    EnvironmentController bridge(nullptr, types, &f.journal);
    EXPECT_EQ(f.journal.steps, (std::vector<std::string>{"start_init_mediator_wsp::First", "success_init_mediator_coreMobileMediator",
                                                         "start_init_mediator_wsp::Second", "start_init_mediator_wsp::Broken"}));
    EXPECT_EQ(bridge.mediatorCount(), 1u);
    EXPECT_TRUE(bridge.hasMediatorForCommand("A"));
    EXPECT_FALSE(bridge.hasMediatorForCommand("B"));
    bridge.sendCommand(BaseEnvironmentCommand("A"));
    // Second writes to the same list under the same name, so one entry means that "A" was
    // delivered once and that turning Second away did not go through its dispose().
    EXPECT_EQ(f.seen, std::vector<std::string>{"coreMobileMediator A"});

    // Unregistering one takes its ids with it.
    bridge.unregisterMediator(*bridge.getMediator("coreMobileMediator"));
    EXPECT_FALSE(bridge.hasMediatorForCommand("A"));
    EXPECT_EQ(bridge.mediatorCount(), 0u);
}

} // namespace
} // namespace wsp
