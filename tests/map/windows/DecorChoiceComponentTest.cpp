/*
 * Drives the decor choice window from opening to confirmation and checks what it reports to the
 * map, to the statistics and to the sounds. DecorWindow builds a request whose two callables write
 * into one list, so the order of previews and the final confirmation can be compared as text.
 * Variants count from 1, and a selection of 0 means none. Each test has its own DecorWindow, but
 * some open it several times and clear the list in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/QuavlePlayer.h"
#include "level/tutorial/overlay/ControlTutorialText.h"
#include "map/windows/StoryWindowStage.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using test::StoryStage;
using Calls = std::vector<std::string>;
constexpr const char* DECOR = "component_decor_choice";

// The map's side of the window: previews and the confirmed choice, as the calls it gets.
class DecorWindow {
public:
    // Without the last argument the request carries no saved choice. The callables made here hold
    // a pointer to this DecorWindow, so it must stay in place for as long as the window may call
    // them.
    Value request(const std::string& cast, const std::string& item, Value choice = Value()) {
        Value r = Value::object({{"variantsImageIdent", cast}, {"nextAnimation", "Idle_1"}, {"choice", std::move(choice)},
                                 {"protoIdent", "well"}, {"animCast", cast}, {"data", item}});
        // Writes one call as its kind, variant number and animation name, for example "select 2
        // Idle_1_v2". The name is nextAnimation followed by "_v" and the number.
        auto note = [this](const char* what) {
            return Value(Value::Callable([this, what](const Value::Array& a) {
                calls.push_back(std::string(what) + " " + std::to_string(a.at(0).asInt()) + " " + a.at(1).asString());
                return Value();
            }));
        };
        r.set("select", note("select"));
        r.set("callback", note("callback"));
        return r;
    }
    void show(Value params) {
        ui.manager.show(DECOR, std::move(params));
        ui.tick();
    }
    DecorChoiceComponentViewer& viewer() { return ui.viewer<DecorChoiceComponentViewer>(DECOR); }
    // n is the variant's number, from 1, while the button list counts from 0: variant 3 is button
    // 2. No time passes here, so two taps in a row fall within the same tick.
    void tapVariant(int n) { viewer().decorButtons()[n - 1]->dispatchEventWith(Button::TRIGGERED); }
    void ok() {
        viewer().okButton()->dispatchEventWith(Button::TRIGGERED);
        ui.tick();
    }
    int played(const char* sound) const { return ui.sounds.at(sound)->starts; }

    StoryStage ui;
    Calls calls;
};

TEST(DecorChoiceComponent, ASavedChoiceEndingInThreeSelectsAndPreviewsItAndOkSendsRechoice) {
    DecorWindow w;
    // The final 3 of the saved name picks the variant, so the window opens with button 2 holding
    // the glow and the preview already sent.
    w.show(w.request("decor_well_", "item5", "Idle_1_v3"));
    EXPECT_EQ(w.viewer().selectedVariant(), 3);
    EXPECT_TRUE(w.viewer().decorHasSelect());
    ASSERT_TRUE(w.viewer().glow());
    EXPECT_TRUE(w.viewer().decorButtons()[2]->contains(w.viewer().glow().get()));
    w.ok();
    // The parentheses around Calls keep the commas inside its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(w.calls, (Calls{"select 3 Idle_1_v3", "callback 3 Idle_1_v3"}));
    // A saved choice makes the third record "rechoice"; a first choice gives "choice" in the same
    // place.
    EXPECT_EQ(w.ui.statistics.records,
              (Calls{"component component_decor_choice show ", "component component_decor_choice decorChoiceButton_3 ", "decor rechoice well 3",
                     "component component_decor_choice hide "}));
    EXPECT_FALSE(w.ui.manager.isOpened(DECOR));
    EXPECT_EQ(w.played("decor_apply"), 1);
}

TEST(DecorChoiceComponent, AFirstChoicePreviewsOneWithItsSoundAndOnlyTheVariantAtOkIsConfirmed) {
    DecorWindow w;
    w.show(w.request("decor_well_", "item5"));
    // With nothing saved, variant 1 is previewed on opening, yet decorHasSelect stays false: it
    // reflects a saved choice, not the current selection.
    EXPECT_EQ(w.calls, Calls{"select 1 Idle_1_v1"});
    EXPECT_EQ(w.played("decor_select"), 1);
    EXPECT_FALSE(w.viewer().decorHasSelect());
    EXPECT_TRUE(w.viewer().okButton()->visible());
    EXPECT_TRUE(w.viewer().arrows().empty());
    // Each tap previews and plays the sound afresh, even while it still plays.
    w.tapVariant(2);
    w.tapVariant(3);
    // One start comes from the preview on opening and two from the taps. Each tap stops the sound
    // still playing before starting it again, while the first start had nothing to stop, hence
    // three starts and two stops.
    EXPECT_EQ(w.played("decor_select"), 3);
    EXPECT_EQ(w.ui.sounds.at("decor_select")->stops, 2);
    w.ok();
    EXPECT_EQ(w.calls, (Calls{"select 1 Idle_1_v1", "select 2 Idle_1_v2", "select 3 Idle_1_v3", "callback 3 Idle_1_v3"}));
    // Previews leave no statistics record: despite three of them, the choice still comes third, at
    // index 2.
    EXPECT_EQ(w.ui.statistics.records.at(2), "decor choice well 3");
}

TEST(DecorChoiceComponent, TheTutorialModeHidesOkUntilATapAndPointsAtOkOnce) {
    DecorWindow w;
    // The tutorial needs both this cast and this item. It opens with no variant selected and no
    // preview, so there is nothing for OK to confirm until a tap.
    w.show(w.request("house_decoration_", "item11"));
    EXPECT_EQ(w.viewer().selectedVariant(), 0);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(w.viewer().okButton()->visible());
    EXPECT_EQ(w.viewer().arrows().size(), 3u);
    ASSERT_TRUE(w.viewer().tutorialText());
    EXPECT_EQ(w.viewer().tutorialText()->parent(), &w.viewer());
    w.tapVariant(2);
    EXPECT_TRUE(w.viewer().okButton()->visible());
    EXPECT_TRUE(w.viewer().arrows().empty());
    // Kept to compare after the next tap, which must leave this same arrow in place instead of
    // adding another.
    const auto okArrow = w.viewer().okArrow();
    ASSERT_TRUE(okArrow);
    EXPECT_EQ(okArrow->parent(), &w.viewer());
    // The viewer still holds the text after the first tap; it is only detached from the display
    // tree, so its parent is null while the pointer is not.
    EXPECT_EQ(w.viewer().tutorialText()->parent(), nullptr);
    w.tapVariant(3);
    EXPECT_EQ(w.viewer().okArrow(), okArrow);
    EXPECT_EQ(okArrow->parent(), &w.viewer());
    w.ok();
    EXPECT_EQ(w.calls, (Calls{"select 2 Idle_1_v2", "select 3 Idle_1_v3", "callback 3 Idle_1_v3"}));

    // The same cast elsewhere, or another cast on that item, is no lesson.
    for (const auto& [cast, item] : {std::pair{"house_decoration_", "item5"}, std::pair{"decor_well_", "item11"}}) {
        // The window is reused after the lesson, so these passes also show that its hidden OK
        // button and its arrow do not carry over to a normal request.
        w.calls.clear();
        w.show(w.request(cast, item));
        EXPECT_TRUE(w.viewer().okButton()->visible()) << cast << item;
        EXPECT_TRUE(w.viewer().arrows().empty());
        EXPECT_FALSE(w.viewer().okArrow());
        EXPECT_EQ(w.calls, Calls{"select 1 Idle_1_v1"});
        w.ok();
    }
}

// A saved choice must end in the variant's number; anything else would select a button that
// does not exist.
TEST(DecorChoiceComponent, ASavedChoiceNotEndingInAVariantSelectsOneAndIsLogged) {
    DecorWindow w;
    // The endings cover three cases: x is not a number, 7 is above the three variants, and 0 would
    // become button index -1.
    for (const char* choice : {"Idle_1_vx", "Idle_1_v7", "Idle_1_v0"}) {
        w.calls.clear();
        w.show(w.request("decor_well_", "item5", choice));
        EXPECT_EQ(w.viewer().selectedVariant(), 1) << choice;
        w.ok();
        // The preview of variant 1 comes first in the list, so the confirmation is read from its
        // end.
        EXPECT_EQ(w.calls.back(), "callback 1 Idle_1_v1") << choice;
    }
    EXPECT_TRUE(w.ui.logs.contains("names no variant"));
}

TEST(DecorChoiceComponent, ARequestWithoutPicturesIsLoggedAndStillConfirms) {
    DecorWindow w;
    w.show(w.request("", "item5"));
    w.ok();
    // The confirmed name comes from nextAnimation and the variant number, not from the pictures,
    // so it is the same as for a request that has them.
    EXPECT_EQ(w.calls.back(), "callback 1 Idle_1_v1");
    EXPECT_TRUE(w.ui.logs.contains("without variant pictures"));
}

} // namespace
} // namespace wsp
