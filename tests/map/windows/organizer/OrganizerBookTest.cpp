/*
 * Opens and closes the organizer book and checks its effects on the rest of the screen: the HUD,
 * the journal, the statistics, the tabs and the rating prompt. A test sets its quests first, opens
 * the book and then presses buttons by dispatching their events. Hiding, closing and prompting are
 * checked after some steps of tick() or run(), as they need time to happen. The rating tests
 * follow a mode from the moment it is armed, by a payment or by a call from outside, to the close
 * button or the end of the scenario run that consumes it.
 */
#include "OrganizerFixture.h"
#include "map/events/EventData.h"
#include "platform/display/Image.h"

namespace wsp::test {
namespace {

class OrganizerBook : public OrganizerFixture {};

// Three steps stay below the 0.1 s delay and eight go beyond it, so the HUD is checked on both
// sides of that moment. The star counter turns untouchable without waiting for the delay.
TEST_F(OrganizerBook, TakesTheHudAwayATenthOfASecondAfterOpeningInOrderAndGivesItBackWhenItCloses) {
    setQuests({{"q1", "uncompleted", 1}}, 1);
    ui.manager.show(BOOK);
    tick(3);
    EXPECT_TRUE(hides().empty()) << "not before 0.1 s";
    EXPECT_FALSE(stars().touchableNow);
    tick(5);
    // Compared as a list, so the order in which the components are hidden matters as well as their
    // names.
    EXPECT_EQ(hides(), (std::vector<std::string>{"component_main_cash", "component_main_life", "component_main_setting_btn",
                                                 "component_main_play", "component_wheel_of_fortune_button", "component_events_panel",
                                                 "component_video_ad_btn"}));
    EXPECT_EQ(journal, std::vector<std::string>{"journal off"});
    EXPECT_TRUE(ui.manager.isOpened(OrganizerComponentController::STARS)) << "the counter stays, untouchable";
    EXPECT_EQ(book().currentTab(), std::optional<std::string>(QUESTS_TAB));
    bookViewer().closeButton()->dispatchEventWith(Button::TRIGGERED);
    tick(5);
    EXPECT_FALSE(ui.manager.isOpened(BOOK));
    for (const char* key : {"component_main_cash", "component_main_life", "component_main_setting_btn", "component_main_play",
                            "component_events_panel"}) {
        EXPECT_TRUE(ui.manager.isOpened(key)) << key;
    }
    EXPECT_FALSE(ui.manager.isOpened("component_video_ad_btn")) << "the map placement offers no video";
    // The map buttons come back before the journal is switched on again; the entry from the
    // opening is still at the front.
    EXPECT_EQ(journal, (std::vector<std::string>{"journal off", "map buttons", "journal on"}));
    EXPECT_TRUE(stars().touchableNow);
    EXPECT_FALSE(book().currentTab().has_value());
    EXPECT_EQ(statistics.records, (std::vector<std::string>{"component_organizer show", "component_organizer hide"}));
    for (const Value& record : statistics.sent) EXPECT_EQ(record["int1"], Value(0)) << "on the main map";

    // Opened inside a map event, the book says so in "int1".
    statistics.sent.clear();
    // Set before the opening, so that both the show and the hide record are written while the
    // event is entered.
    user.enteredMapEvent = std::make_shared<EventData>();
    ui.manager.show(BOOK);
    tick(8);
    bookViewer().closeButton()->dispatchEventWith(Button::TRIGGERED);
    tick(5);
    // Without this check an empty list would pass, since the loop below would have nothing to
    // compare.
    ASSERT_EQ(statistics.sent.size(), 2u);
    for (const Value& record : statistics.sent) EXPECT_EQ(record["int1"], Value(1)) << record["str2"].asString();
    user.enteredMapEvent.reset();
}

TEST_F(OrganizerBook, SwitchesTabsByTheirButtonsAndATapOnTheShownTabChangesNothing) {
    setQuests({{"q1", "uncompleted", 1}}, 1);
    open();
    // Gives the visibility of a tab button's normal and selected looks, in that order: (false,
    // true) means the tab is shown, (true, false) that it is not.
    const auto looks = [&](const char* key) {
        const auto [normal, selected] = bookViewer().tabLooks(key);
        return std::pair{normal->visible(), selected->visible()};
    };
    EXPECT_EQ(looks(QUESTS_TAB), std::pair(false, true));
    EXPECT_EQ(looks(CHARS_TAB), std::pair(true, false));
    // Taken before the switch, because its parent is read again after the view was removed from
    // the book. This relies on the view outliving its removal.
    auto* questsView = &questsTab();
    bookViewer().questsTabButton()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_EQ(questsView->parent() != nullptr, true) << "the shown tab stays";
    bookViewer().charactersTabButton()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_EQ(book().currentTab(), std::optional<std::string>(CHARS_TAB));
    EXPECT_EQ(questsView->parent(), nullptr);
    EXPECT_EQ(looks(QUESTS_TAB), std::pair(true, false));
    EXPECT_EQ(looks(CHARS_TAB), std::pair(false, true));
    ui.manager.hide(BOOK);
    tick(5);
    open();
    EXPECT_EQ(book().currentTab(), std::optional<std::string>(QUESTS_TAB)) << "every opening starts on the quests tab";
}

// Goes from wide to tall and back. The buttons belong to the orientation's own book, so the
// listeners must be attached again after each rebuild, while the tab view itself is carried over.
TEST_F(OrganizerBook, ATurnedStageBuildsTheOtherOrientationsBookAndTheShownTabMovesIntoIt) {
    setQuests({{"q1", "uncompleted", 1}}, 1);
    open();
    EXPECT_EQ(bookViewer().tabContainer().name(), "component_organizer_horizontal");
    // Taller than wide, which selects the vertical book. The test calls stageResized() itself
    // after changing the size.
    ui.stage->setStageSize(650, 1024);
    bookViewer().stageResized();
    EXPECT_EQ(bookViewer().tabContainer().name(), "component_organizer_vertical");
    EXPECT_EQ(questsTab().parent(), &bookViewer().tabContainer());
    bookViewer().charactersTabButton()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_EQ(book().currentTab(), std::optional<std::string>(CHARS_TAB)) << "the new buttons are heard";
    const auto [normal, selected] = bookViewer().tabLooks(CHARS_TAB);
    EXPECT_TRUE(selected->visible());
    ui.stage->setStageSize(1024, 650);
    bookViewer().stageResized();
}

// The rating prompt: armed at a payment when every test passes, cleared when one fails, fired at
// the end of the scenario run or at the close button, with the mode that armed it.
TEST_F(OrganizerBook, ArmsTheRatingAtAnImportantQuestsPaymentAndFiresItAtTheScenarioEnd) {
    // The first row passes every test, and each other row breaks a single one, so a failure points
    // to one condition. With the limit of 10 set below, 3 stars arm the rating and 10 do not: the
    // divide itself is already outside.
    const struct {
        const char* name;
        bool inWork;
        bool rated;
        bool important;
        int stars;
        bool fires;
    } cases[] = {
        {"all tests pass", true, false, true, 3, true}, {"not in work", false, false, true, 3, false},
        {"already rated", true, true, true, 3, false},  {"an ordinary quest", true, false, false, 3, false},
        {"stars at the divide", true, false, true, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setQuests({{"q1", "uncompleted", 1}}, c.stars);
        // For an ordinary quest the list of important ones holds only "q9", so the paid "q1" is
        // not found in it.
        rating = {c.inWork, c.important ? std::vector<std::string>{"q1"} : std::vector<std::string>{"q9"}, 10};
        store = {{"rating_after_quest", c.rated}};
        open();
        run(0.4);
        tapRow(0);
        // The mode is set by the payment itself, before the book has closed or the prompt is
        // shown.
        EXPECT_EQ(book().ratingMode().has_value(), c.fires);
        run(3);
        // The book closes by itself after the payment, without its close button, so the prompt is
        // left for the scenario's end event.
        ASSERT_FALSE(ui.manager.isOpened(BOOK));
        mapScreen.dispatchEventWith(OrganizerComponentController::TERMINATE_SCENARIO);
        tick(3);
        EXPECT_EQ(ui.manager.isOpened("component_rating"), c.fires);
        if (c.fires) {
            EXPECT_EQ(ui.manager.takeController("component_rating")->additionalControllerParams.asString(), "rating_after_quest");
            // Hidden before the next row, whose check would otherwise find this prompt still open.
            ui.manager.hide("component_rating");
            tick(3);
        }
        EXPECT_FALSE(book().ratingMode().has_value()) << "consumed";
    }
}

// Two closings with the same armed mode: the close button fires the prompt at once, while a book
// opened for a completed chapter closes by itself and leaves the mode armed until the scenario
// ends.
TEST_F(OrganizerBook, AMapArmedRatingFiresAtTheCloseButtonButNotAtAChapterBooksClose) {
    setQuests({{"q1", "completed", 1}}, 0, R"({"ident": "chapter_1", "description": "d", "quests": ["q1"], "rewards": []})");
    open();
    book().needShowRatingComponentAfterClose(true);
    bookViewer().closeButton()->dispatchEventWith(Button::TRIGGERED);
    tick(3);
    ASSERT_TRUE(ui.manager.isOpened("component_rating"));
    EXPECT_EQ(ui.manager.takeController("component_rating")->additionalControllerParams.asString(), "rating_after_level");
    ui.manager.hide("component_rating");
    tick(3);

    // Armed again, because the first prompt used up the earlier arming.
    book().needShowRatingComponentAfterClose(true);
    Value chapter = Value::object();
    // The chapter is passed as written-out data inside the opening parameters, taken from the same
    // quest data the book reads.
    questsData.getChapterByIdent("chapter_1")->writeExternal(chapter);
    Value params = Value::object({{"completedChapter", chapter}});
    params.set("chapterRewardCallback", Value::Callable([](const Value::Array&) { return Value(); }));
    open(params);
    // Long enough for the gift to play and the book to close without a button press.
    run(2.5);
    EXPECT_FALSE(ui.manager.isOpened(BOOK)) << "closed after its gift";
    EXPECT_FALSE(ui.manager.isOpened("component_rating"));
    mapScreen.dispatchEventWith(OrganizerComponentController::TERMINATE_SCENARIO);
    tick(3);
    EXPECT_TRUE(ui.manager.isOpened("component_rating")) << "the run's end fires it";
}

} // namespace
} // namespace wsp::test
