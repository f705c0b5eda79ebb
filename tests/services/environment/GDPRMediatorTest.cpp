// The data-removal mediator over a bridge of test mediators: the confirmation's route, the
// connection test and its time-out, what a passed test sends, a test build, and the foreground.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IStatisticsPreprocessor.h"
#include "platform/anim/Scheduler.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/MobileGDPREnvironmentMediator.h"
#include "services/environment/commands/AdjustForgetMeEnvironmentCommand.h"
#include "services/environment/commands/CoreMobileCancelAllLocalNotificationsEnvironmentCommand.h"
#include "services/environment/commands/GDPRRemoveDataEnvironmentCommand.h"
#include "services/environment/commands/GDPRShowConfirmDialogEnvironmentCommand.h"
#include "services/environment/commands/ShowModalYesNoDialogEnvironmentCommand.h"

namespace wsp {
namespace {

// The loading steps are not under test here, so they are dropped.
struct Journal : IStatisticsPreprocessor {
    void loading(const std::string&) override {}
    std::string getUID() override { return "1"; }
};

// Keeps every command that reaches it; a yes/no dialog is answered by the test.
class Recorder : public BaseEnvironmentMediator {
public:
    // seen and yes are references to the fixture's members. Recorders of different names write to
    // one list, which is what lets a test check the order of commands across mediators.
    Recorder(IBaseController* parent, std::string name, std::vector<std::string> ids, std::vector<std::string>& seen,
             std::function<void()>& yes)
        : BaseEnvironmentMediator(parent), _name(std::move(name)), _ids(std::move(ids)), _seen(seen), _yes(yes) {}
    std::string name() const override { return _name; }
    void registerCommands(EnvironmentCommandTable& table) override {
        for (const std::string& id : _ids) table[id] = this;
    }
    void processCommand(const BaseEnvironmentCommand& command) override {
        _seen.push_back(command.commandId);
        // A dialog leaves two entries, its id and then its texts joined by bars, such as
        // "Delete?|Yes|No". The title is not recorded.
        if (const auto* c = dynamic_cast<const ShowModalYesNoDialogEnvironmentCommand*>(&command)) {
            _seen.push_back(c->message + "|" + c->yesButtonLabel + "|" + c->noButtonLabel);
            // The callback is copied out because the command need not live beyond this call, while
            // the test presses the button later.
            _yes = c->success;
        }
    }

private:
    std::string _name;
    std::vector<std::string> _ids;
    std::vector<std::string>& _seen;
    std::function<void()>& _yes;
};

// Drives the mediator by hand. The page request, the user removal and the return to the foreground
// only store their callbacks here, so each test decides when, and whether, an answer comes.
struct Removal : ::testing::Test {
    // core: the core mobile mediator is registered; debug: a test build.
    void make(bool core = true, bool debug = false) {
        std::vector<EnvironmentMediatorClass> list;
        if (core) {
            list.push_back({"Core", [this](IBaseController* p) {
                                return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<Recorder>(
                                    p, "coreMobileMediator",
                                    std::vector<std::string>{ShowModalYesNoDialogEnvironmentCommand::ID,
                                                             CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID},
                                    seen, yes));
                            }});
        }
        // The mediator under test is the real one; everything it reaches outside itself goes
        // through these services, which log to seen in the order they are used.
        list.push_back({"wsp::MobileGDPREnvironmentMediator", [this, debug](IBaseController* p) {
                            MobileGDPREnvironmentMediator::Services s;
                            s.termsOfUseLink = "https://legal.example/terms";
                            s.debug = debug;
                            s.scheduler = &scheduler;
                            // The bridge is looked up at the time of use. The factories run inside
                            // the EnvironmentController constructor, when the member is not yet
                            // assigned, so a pointer taken here would be null, or on a second
                            // make() the previous bridge.
                            s.environment = [this] { return bridge.get(); };
                            // The answer is kept for the test to give, and the returned function
                            // is how the mediator gives the request up. Abandoning only writes a
                            // log entry and leaves page callable, so a test can still deliver an
                            // answer that comes too late.
                            s.fetchPage = [this](const std::string& url, std::function<void(bool)> done) -> std::function<void()> {
                                seen.push_back("GET " + url);
                                page = std::move(done);
                                return [this] { seen.push_back("page abandoned"); };
                            };
                            s.deleteUser = [this](std::function<void()> success, std::function<void()> fail) {
                                seen.push_back("deleteUser");
                                userSuccess = std::move(success);
                                userFail = std::move(fail);
                            };
                            // With active set the call runs at once, within the caller's stack;
                            // otherwise it waits in deferred until a test runs it.
                            s.whenActive = [this](std::function<void()> call) {
                                if (active) {
                                    call();
                                } else {
                                    deferred.push_back(std::move(call));
                                }
                            };
                            return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<MobileGDPREnvironmentMediator>(p, s));
                        }});
        list.push_back({"Adjust", [this](IBaseController* p) {
                            return std::unique_ptr<BaseEnvironmentMediator>(std::make_unique<Recorder>(
                                p, "adjustMediator", std::vector<std::string>{AdjustForgetMeEnvironmentCommand::ID}, seen, yes));
                        }});
        // A test may call make() again. The new bridge is complete before the old one is
        // destroyed, and seen and outcomes are not emptied, so the tests clear them themselves.
        bridge = std::make_unique<EnvironmentController>(nullptr, std::move(list), &journal);
    }
    // Both answers go to one list, so a second answer, or success followed by failure, would show
    // up as an extra entry.
    void remove() {
        bridge->sendCommand(GDPRRemoveDataEnvironmentCommand([this] { outcomes.push_back("success"); },
                                                             [this] { outcomes.push_back("fail"); }));
    }

    // The journal and the scheduler stand before bridge because members are destroyed in reverse
    // order: both still exist while the bridge and its mediators go.
    Journal journal;
    Scheduler scheduler;
    std::unique_ptr<EnvironmentController> bridge;
    std::vector<std::string> seen, outcomes;
    std::function<void()> yes, userSuccess, userFail;
    std::function<void(bool)> page;
    bool active = true;
    std::vector<std::function<void()>> deferred;
};

TEST_F(Removal, TheConfirmationIsTheCoreMobileDialogAndNothingWithoutIt) {
    make();
    bool accepted = false;
    // The command goes to the removal mediator, which sends a yes/no dialog of its own through the
    // bridge to the recorder. Pressing yes there has to run the callback given here.
    bridge->sendCommand(GDPRShowConfirmDialogEnvironmentCommand("", "Delete?", "Yes", "No", [&] { accepted = true; }, [] {}));
    EXPECT_EQ(seen, (std::vector<std::string>{ShowModalYesNoDialogEnvironmentCommand::ID, "Delete?|Yes|No"}));
    ASSERT_TRUE(yes);
    yes();
    EXPECT_TRUE(accepted);

    seen.clear();
    make(false);
    bool answered = false;
    bridge->sendCommand(GDPRShowConfirmDialogEnvironmentCommand("", "Delete?", "Yes", "No", [&] { answered = true; },
                                                                [&] { answered = true; }));
    EXPECT_TRUE(seen.empty());
    // Without the dialog's mediator neither callback runs: the request is not turned into a
    // refusal.
    EXPECT_FALSE(answered);
}

TEST_F(Removal, OnlineItForgetsCancelsAndRemovesThenPassesTheUserControllersOutcomeOn) {
    struct Case {
        const char* name;
        bool debug;
        bool removed;
        std::vector<std::string> sent;
    };
    // The lists fix the order as well as the content: connection test first, then the forget-me
    // command, the cancelled notifications and last the user's removal. In a test build only the
    // forget-me command is left out.
    const Case cases[] = {
        {"removed", false, true,
         {"GET https://legal.example/terms", AdjustForgetMeEnvironmentCommand::ID,
          CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID, "deleteUser"}},
        {"the removal failed", false, false,
         {"GET https://legal.example/terms", AdjustForgetMeEnvironmentCommand::ID,
          CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID, "deleteUser"}},
        {"a test build forgets nothing", true, true,
         {"GET https://legal.example/terms", CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID, "deleteUser"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        outcomes.clear();
        make(true, c.debug);
        remove();
        // Plays a page that loaded. Everything after the GET entry follows from this answer, as
        // the offline test shows by withholding it.
        page(true);
        EXPECT_EQ(seen, c.sent);
        EXPECT_TRUE(outcomes.empty()) << "the user controller answers later";
        c.removed ? userSuccess() : userFail();
        EXPECT_EQ(outcomes, std::vector<std::string>{c.removed ? "success" : "fail"});
        // Moves the clock on after the answer. A timer still running would add a "fail" behind the
        // first outcome, and as the scheduler is shared by the three cases it could also spill
        // into the next one.
        scheduler.advanceTime(20);
        EXPECT_EQ(outcomes.size(), 1u) << "the time-out was cancelled";
    }
}

TEST_F(Removal, OfflineOrSilentItFailsWithinTenSecondsAndALatePageStartsNothing) {
    struct Case {
        const char* name;
        bool timeOut;
    };
    for (const Case c : {Case{"no connection", false}, Case{"no answer", true}}) {
        SCOPED_TRACE(c.name);
        seen.clear();
        outcomes.clear();
        make();
        remove();
        if (c.timeOut) {
            // The two steps bracket the limit: 0.1 short of it nothing may have been reported, and
            // after 0.2 more the clock stands 0.1 past it.
            scheduler.advanceTime(MobileGDPREnvironmentMediator::TIMEOUT - 0.1);
            EXPECT_TRUE(outcomes.empty());
            scheduler.advanceTime(0.2);
            EXPECT_EQ(seen.back(), "page abandoned");
            // The page loads after all, once the failure has been reported. This late success must
            // neither start the removal nor add a second outcome.
            page(true);
        } else {
            page(false);
        }
        EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
        EXPECT_EQ(seen.front(), "GET https://legal.example/terms");
        // The entries are checked one by one because the time-out case also holds "page
        // abandoned", so the two cases have no common list to compare with.
        for (const std::string& s : seen) {
            EXPECT_NE(s, "deleteUser");
            EXPECT_NE(s, AdjustForgetMeEnvironmentCommand::ID);
            EXPECT_NE(s, CoreMobileCancelAllLocalNotificationsEnvironmentCommand::ID);
        }
    }
}

TEST_F(Removal, AFailureInTheBackgroundIsReportedOnTheReturn) {
    make();
    // Set before the command is sent, and page still gets its callback: the connection test does
    // not wait for the foreground, only the report of the failure does.
    active = false;
    remove();
    page(false);
    EXPECT_TRUE(outcomes.empty());
    ASSERT_EQ(deferred.size(), 1u);
    // Runs the stored call as a return would, while active is still false. The outcome therefore
    // has to come straight from it, without a second pass through whenActive.
    deferred[0]();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
}

TEST_F(Removal, ASuccessThatLetsEveryMediatorGoIsSafe) {
    make();
    // The success callback unregisters the very mediator that is delivering it, so the delivering
    // code must not rely on that mediator once the callback has run.
    bridge->sendCommand(GDPRRemoveDataEnvironmentCommand([this] { bridge->unregisterMediators(); }, [] {}));
    page(true);
    userSuccess();
    EXPECT_FALSE(bridge->hasMediator(IEnvironmentController::GDPR_MEDIATOR));
    // Gives a timer left behind the chance to fire after its mediator is gone.
    scheduler.advanceTime(20);
}

} // namespace
} // namespace wsp
