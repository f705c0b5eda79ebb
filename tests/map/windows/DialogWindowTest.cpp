// The dialog window frame by frame on the stepped clock, over the generated pack's layouts and
// the fairy's and wizard's bundles: cooldowns, the typewriter, pictures, the letter, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DialogWindowFixture.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::kStoryFrame;
using test::DialogStage;

const char* const kDialogs = R"({
  "dialogs": [
    {"ident": "two", "replicas": [
      {"ident": "step_1", "characters": [{"character": "fairy", "emotion": "happy", "position": "left"}]},
      {"ident": "step_2", "characters": [{"character": "fairy", "emotion": "happy", "position": "left"},
                                         {"character": "wizard", "emotion": "calm", "position": "right"}],
       "questNotificationIdent": "quest_tree_1", "questNotificationPosition": "right"}]},
    {"ident": "one", "replicas": [{"characters": [{"character": "fairy", "emotion": "happy"}]}]},
    {"ident": "text", "replicas": [{}]},
    {"ident": "hidden", "replicas": [{"hideTextField": true, "characters": [{"character": "fairy", "emotion": "happy"}]}]},
    {"ident": "letter", "replicas": [
      {"ident": "step_1", "letterId": "letter_test", "letterBg": "letter_bg", "letterAvatar": "letter_avatar_ranger"},
      {"ident": "step_2"}]},
    {"ident": "faces", "replicas": [
      {"ident": "step_1", "characters": [{"character": "fairy", "emotion": "happy"}]},
      {"ident": "step_2", "characters": [{"character": "fairy", "emotion": "happy"}]},
      {"ident": "step_3", "characters": [{"character": "fairy", "emotion": "calm"}]},
      {"ident": "step_4", "characters": [{"character": "fairy", "emotion": "calm", "mirrored": true}]},
      {"ident": "step_5", "characters": [{"character": "twin", "emotion": "calm"}]}]},
    {"ident": "stranger", "replicas": [{"characters": [{"character": "dog", "emotion": "calm", "position": "right"}]}]},
    {"ident": "empty", "replicas": []},
    {"ident": "missing", "replicas": [
      {"ident": "step_1", "questNotificationIdent": "quest_nowhere", "questNotificationPosition": "left",
       "additionalImage": "no_such_picture", "additionalImageAnchor": "C_C"},
      {"ident": "step_2", "characters": [{"character": "fairy", "emotion": "sulking"}]}]}
  ],
  "characters": [
    {"ident": "fairy", "emotions": [{"name": "happy", "image": "fairy_happy"}, {"name": "calm", "image": "fairy_calm"}]},
    {"ident": "wizard", "emotions": [{"name": "calm", "image": "wizard_calm"}]},
    {"ident": "twin", "emotions": [{"name": "calm", "image": "fairy_calm"}]},
    {"ident": "dog", "emotions": [{"name": "calm", "image": "dog_calm"}]}
  ]})";

const std::string kLong = "Wispendale has been asleep for far too long. Shall we wake it up now?";

std::vector<std::pair<std::string, std::string>> texts(const std::string& textReplica = "short") {
    return {{"two_step_1", kLong},
            {"two_step_2", kLong},
            {"one_step_", kLong},
            {"text_step_", textReplica},
            {"hidden_step_", "Nobody sees this bubble."},
            {"letter_step_1", kLong},
            {"letter_step_2", kLong},
            {"letter_test_title", "A letter from the forest that has a title far too long for its place"},
            {"letter_test_text", "The campfire went out."},
            {"faces_step_1", "One."},
            {"faces_step_2", "Two."},
            {"faces_step_3", "Three."},
            {"faces_step_4", "Four."},
            {"faces_step_5", "Five."},
            {"stranger_step_", "Woof."},
            {"missing_step_1", "Where is it?"},
            {"missing_step_2", "Hmm."},
            {"character_twin", "Twin"}};
}

// Touches count only after each cooldown: 0.25 s after the first replica started, 0.45 s after a
// touch completed the typing, 0.2 s after a touch read on.
TEST(DialogWindow, TouchesCountOnlyAfterEachCooldown) {
    struct Case {
        const char* name;
        std::function<void(DialogStage&)> prepare;
        double cooldown;
        std::function<bool(DialogStage&)> acted;
    };
    auto complete = [](DialogStage& s) { return s.dialog().typedCount() == static_cast<int>(s.dialog().fullReplicaText().size()); };
    const Case cases[] = {
        {"the start", [](DialogStage&) {}, 0.25, complete},
        {"a completing touch",
         [](DialogStage& s) {
             s.run(0.3);
             s.tap();
         },
         0.45, [](DialogStage& s) { return s.dialog().replicaIndex() == 1; }},
        {"a touch that read on",
         [](DialogStage& s) {
             s.run(0.3);
             s.tap();
             s.run(0.5);
             s.tap();
             ASSERT_EQ(s.dialog().replicaIndex(), 1);
         },
         0.2, complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogStage s(kDialogs, texts());
        s.open("two");
        c.prepare(s);
        const int inside = static_cast<int>(std::floor(c.cooldown / kStoryFrame)) - 1;
        s.tick(inside);
        s.tap();
        s.tick();
        EXPECT_FALSE(c.acted(s)) << "a touch inside the cooldown does nothing";
        s.tick(2);
        s.tap();
        s.tick();
        EXPECT_TRUE(c.acted(s)) << "the touch after it counts";
    }
}

// Typing one character a frame: a text of up to 11 characters is never rearranged; from 12 on, a
// word typed past the first 10 characters that will not fit starts on the next line before it
// shows.
TEST(DialogWindow, TheLookAheadLeavesShortTextsAloneAndBreaksBeforeAWordThatWillNotFit) {
    struct Case {
        std::string text;
        bool broken;
    };
    for (const Case& c : {Case{"aaaaaaaaa b", false}, Case{"aaaaaaaaa bb", true}}) {
        SCOPED_TRACE(c.text);
        DialogStage s(kDialogs, texts(c.text));
        s.open("text");
        s.dialog().replicaText()->setSize(140, 100);
        std::vector<std::string> frames;
        for (int i = 0; i < 20; ++i) {
            s.tick();
            if (frames.empty() || frames.back() != s.shown()) frames.push_back(s.shown());
        }
        ASSERT_EQ(frames.size(), c.text.size()) << "one character a frame";
        for (const std::string& f : frames) {
            if (!c.broken) {
                EXPECT_EQ(c.text.substr(0, f.size()), f) << "never rearranged";
            } else if (f.find('b') != std::string::npos) {
                EXPECT_NE(f.find(" \nb"), std::string::npos) << "the word starts on its own line: " << f;
            }
        }
        EXPECT_EQ(frames.back(), c.broken ? "aaaaaaaaa \nbb" : c.text);
    }
}

// A tag shows whole in one frame and an open font tag is shown closed; a "<" that no ">" follows
// is typed as a plain character and the replica can still be completed and left.
TEST(DialogWindow, TagsAppearWholeAndAnOpenFontTagIsClosed) {
    struct Case {
        std::string text;
        std::vector<std::string> frames;
    };
    const std::string font = R"(<font color="#FF0000">)";
    const Case cases[] = {
        {"ab" + font + "cd</font>ef",
         {"a", "ab", "ab" + font + "</font>", "ab" + font + "c</font>", "ab" + font + "cd</font>", "ab" + font + "cd</font>",
          "ab" + font + "cd</font>e", "ab" + font + "cd</font>ef"}},
        {"a<b c", {"a", "a<", "a<b", "a<b ", "a<b c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogStage s(kDialogs, texts(c.text));
        s.open("text");
        std::vector<std::string> frames;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            s.tick();
            frames.push_back(s.shown());
        }
        EXPECT_EQ(frames, c.frames);
        s.tick(30);
        EXPECT_EQ(s.dialog().typedCount(), static_cast<int>(c.text.size()));
        s.tap();
        s.run(0.5);
        EXPECT_EQ(s.closes, std::vector<std::string>{"down"}) << "the replica is left and the dialog ends";
    }
}

// One replica: shown, typed, left with the touch that ends the dialog; "dialogCloseEvent" comes
// once the window has faded out and is down. A hidden bubble is still typed and reported.
TEST(DialogWindow, OneReplicaSendsShowThenHideAndTheDialogClosesOnceDown) {
    for (const char* ident : {"one", "hidden"}) {
        SCOPED_TRACE(ident);
        DialogStage s(kDialogs, texts());
        s.open(ident);
        const std::string id = std::string(ident) + "_step_";
        EXPECT_EQ(s.statistics.records, std::vector<std::string>{"dialog " + id + " show"});
        s.run(0.4);
        EXPECT_GT(s.dialog().typedCount(), 10);
        EXPECT_NEAR(s.dialog().bubble()->alpha(), std::string(ident) == "hidden" ? 0.0 : 1.0, 1e-9);
        s.typeOut();
        s.run(0.5);
        s.tap();
        EXPECT_EQ(s.statistics.records, (std::vector<std::string>{"dialog " + id + " show", "dialog " + id + " hide"}));
        s.run(0.2);
        EXPECT_TRUE(s.closes.empty()) << "still fading";
        EXPECT_TRUE(s.manager.isOpened("component_dialog"));
        s.run(0.2);
        EXPECT_EQ(s.closes, std::vector<std::string>{"down"});
    }
}

// An unknown ident shows the error, sends nothing and closes at the first touch that counts.
TEST(DialogWindow, AnUnknownDialogShowsItsErrorAndClosesAtTheFirstTouch) {
    DialogStage s(kDialogs, texts());
    s.open("no_such_dialog");
    EXPECT_EQ(s.shown(), "Error: can't find dialog with ident no_such_dialog");
    s.tick(5);
    s.tap();
    s.run(0.5);
    EXPECT_TRUE(s.closes.empty()) << "inside the start's cooldown";
    s.tap();
    s.run(0.2);
    EXPECT_TRUE(s.closes.empty()) << "fading out";
    s.run(0.2);
    EXPECT_EQ(s.closes, std::vector<std::string>{"down"});
    EXPECT_TRUE(s.statistics.records.empty());
}

// A dialog without replicas ends by itself; the next dialog opens opaque; a scenario that shows a
// dialog as soon as the last one closed sees both play.
TEST(DialogWindow, EmptyDialogsEndAndDialogsInARowBothPlayOpaque) {
    DialogStage s(kDialogs, texts());
    s.open("empty");
    s.run(0.5);
    EXPECT_EQ(s.closes, std::vector<std::string>{"down"}) << "nothing to wait for";

    s.closes.clear();
    int shows = 0;
    s.onClose = [&] {
        if (++shows == 1) s.open("one");
    };
    s.open("one");
    for (int dialog = 0; dialog < 2; ++dialog) {
        ASSERT_TRUE(s.manager.isOpened("component_dialog"));
        EXPECT_NEAR(s.dialog().bubble()->parent()->alpha(), 1.0, 1e-9) << "dialog " << dialog << " opens opaque";
        s.run(0.3);
        EXPECT_GT(s.dialog().typedCount(), 0) << "dialog " << dialog << " types";
        s.typeOut();
        s.run(0.3);
        s.tap();
        s.run(0.4);
    }
    EXPECT_EQ(s.closes, (std::vector<std::string>{"down", "down"}));
    EXPECT_FALSE(s.manager.isOpened("component_dialog"));
}

// The letter opens with its replica and fades in, ignoring taps meanwhile; a HUD piece hidden
// under it moves nothing; its closing (a second tap in the fade-out ignored) reads the dialog on.
TEST(DialogWindow, TheLetterOpensWithItsReplicaAndItsClosingReadsOn) {
    DialogStage s(kDialogs, texts());
    s.manager.show(DialogStage::HUD);
    s.open("letter");
    ASSERT_TRUE(s.manager.isOpened("component_letter"));
    LetterComponentViewer* letter = s.letter();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->messageText()->text(), "The campfire went out.");
    s.run(0.1);
    s.tap();
    s.run(0.4);
    EXPECT_TRUE(s.manager.isOpened("component_letter")) << "a tap in the fade-in does nothing";
    EXPECT_NEAR(letter->alpha(), 1.0, 1e-9);
    s.manager.hide(DialogStage::HUD);
    s.tick();
    EXPECT_EQ(s.dialog().replicaIndex(), 0) << "another window's hiding moves nothing";
    s.tap();
    s.run(0.1);
    s.tap();
    s.run(0.3);
    EXPECT_FALSE(s.manager.isOpened("component_letter"));
    EXPECT_EQ(s.dialog().replicaIndex(), 1) << "the letter's closing reads on";
    EXPECT_EQ(s.statistics.records,
              (std::vector<std::string>{"dialog letter_step_1 show", "dialog letter_step_1 hide", "dialog letter_step_2 show"}));
    EXPECT_EQ(std::count(s.hidden.begin(), s.hidden.end(), "component_letter"), 1) << "a second tap in the fade-out does nothing";
    // The long title shrank to fit beside the picture.
    EXPECT_LT(letter->headerText()->drawnSize(), letter->headerText()->fontSize());
    EXPECT_LE(letter->headerText()->textBounds().height, letter->headerText()->boxHeight() + 0.5);
    EXPECT_NEAR(letter->headerText()->x(), letter->avatar()->x() + letter->avatar()->width() + 10, 1e-6);
}

// Pictures by position: the same character and emotion change nothing; a new emotion cross-fades
// (out over 0.318 s, then in over 0.318 s); a new facing fades out and back in turned; another
// character with the same clip gets its own picture.
TEST(DialogWindow, PicturesKeepCrossFadeTurnAndTellCharactersApart) {
    DialogStage s(kDialogs, texts());
    s.storage.dialogueCharactersLibraryAssets["dialogchar_twin"] = s.storage.dialogueCharactersLibraryAssets["dialogchar_fairy"];
    s.open("faces");
    s.run(0.5);
    auto readOn = [&] {
        s.typeOut();
        s.run(0.5);
        s.tap();
    };
    auto& v = s.dialog();
    const auto first = v.pictureAt("left");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->alpha(), 1.0, 1e-9);
    EXPECT_EQ(v.nameText()->text(), "Fairy");

    readOn(); // step 2: the same
    s.tick();
    EXPECT_EQ(v.pictureAt("left"), first);
    EXPECT_NEAR(first->alpha(), 1.0, 1e-9) << "nothing fades";
    EXPECT_EQ(v.nameText()->text(), "Fairy");

    readOn(); // step 3: calm
    const auto calm = v.pictureAt("left");
    ASSERT_TRUE(calm);
    EXPECT_NE(calm, first);
    EXPECT_EQ(calm->name(), "fairy_calm");
    struct Moment {
        double at, oldAlpha, newAlpha;
        bool oldStands;
    };
    double clock = 0;
    for (const Moment m : {Moment{0.15, 0.53, 0, true}, Moment{0.30, 0.06, 0, true}, Moment{0.45, 0, 0.42, false},
                           Moment{0.65, 0, 1, false}}) {
        s.tick(static_cast<int>(std::lround((m.at - clock) / kStoryFrame)));
        clock = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(first->parent() != nullptr, m.oldStands);
        if (m.oldStands) {
            EXPECT_NEAR(first->alpha(), m.oldAlpha, 0.06);
        }
        EXPECT_NEAR(calm->alpha(), m.newAlpha, 0.06);
    }

    readOn(); // step 4: calm, mirrored
    EXPECT_EQ(v.pictureAt("left"), calm);
    s.run(0.33);
    EXPECT_LT(calm->alpha(), 0.05);
    EXPECT_LT(calm->scaleX(), 0) << "turned";
    s.run(0.33);
    EXPECT_NEAR(calm->alpha(), 1.0, 1e-6) << "and back in";

    readOn(); // step 5: another character with the fairy's clip
    s.run(0.7);
    ASSERT_TRUE(v.pictureAt("left"));
    EXPECT_NE(v.pictureAt("left"), calm) << "the twin's own picture";
    EXPECT_NEAR(v.pictureAt("left")->alpha(), 1.0, 1e-6);
    EXPECT_EQ(v.nameText()->text(), "Twin");
}

// A character whose bundle is not loaded: no picture, the stranger's name tag, and the dialog
// goes on.
TEST(DialogWindow, ACharacterWithoutItsBundleIsAStrangerAndTheDialogGoesOn) {
    DialogStage s(kDialogs, texts());
    s.open("stranger");
    s.run(0.3);
    EXPECT_FALSE(s.dialog().pictureAt("right"));
    EXPECT_EQ(s.dialog().nameText()->text(), "Stranger");
    EXPECT_NEAR(s.dialog().nameGroup()->alpha(), 1.0, 1e-9);
    EXPECT_LT(s.dialog().tail()->scaleX(), 0) << "turned to the right";
    s.typeOut();
    s.run(0.3);
    s.tap();
    s.run(0.4);
    EXPECT_EQ(s.closes, std::vector<std::string>{"down"});
}

// The arrow bobs once a replica is typed out; the prompt shows only after 5 s and goes at each
// advance; the quest popup slides in from its side and away at the next advance.
TEST(DialogWindow, ThePromptWaitsFiveSecondsAndThePopupSlidesInAndAway) {
    DialogStage s(kDialogs, texts());
    s.open("two");
    s.run(0.3);
    s.typeOut();
    s.tick();
    EXPECT_TRUE(s.dialog().arrow()->visible());
    s.run(4.8);
    EXPECT_EQ(s.dialog().clickText()->alpha(), 0);
    s.run(0.5);
    EXPECT_GT(s.dialog().clickText()->alpha(), 0.1);
    EXPECT_EQ(s.dialog().clickText()->text(), "Tap to continue");
    s.tap();
    EXPECT_EQ(s.dialog().clickText()->alpha(), 0);
    EXPECT_FALSE(s.dialog().arrow()->visible());

    DialogNotificationControl* popup = nullptr;
    for (const auto& child : s.dialog().children()) {
        if (auto* p = dynamic_cast<DialogNotificationControl*>(child.get())) popup = p;
    }
    ASSERT_NE(popup, nullptr) << "the quest of step 2 is announced";
    EXPECT_EQ(popup->headerText()->text(), "New quest!");
    EXPECT_TRUE(popup->picture());
    EXPECT_NEAR(popup->x(), 1024, 1e-6) << "from the right edge";
    s.run(0.65);
    EXPECT_NEAR(popup->x(), 1024 - popup->width() - 20, 0.5);
    EXPECT_NEAR(popup->y(), 105, 1e-9);
    s.typeOut();
    s.run(0.3);
    s.tap(); // the end: the popup slides away and goes
    s.run(0.65);
    bool stays = false;
    for (const auto& child : s.dialog().children()) stays = stays || dynamic_cast<DialogNotificationControl*>(child.get()) != nullptr;
    EXPECT_FALSE(stays);
}

// A dialog whose layout is broken still runs: taps read it through and its scenario goes on.
TEST(DialogWindow, ADialogWithoutItsLayoutStillEndsAtTaps) {
    DialogStage s(kDialogs, texts());
    s.loader.core().addObject("component_dialog", Value::parseJson(R"({"layout": {"type": "no_such_type"}})"));
    s.open("one");
    s.run(0.3);
    s.tap();
    s.run(0.5);
    s.tap();
    s.run(0.1);
    EXPECT_EQ(s.closes, std::vector<std::string>{"down"});
}

// What the data names and the pack lacks: an unknown quest shows no popup, an unknown extra
// picture stays transparent, an unknown emotion shows the stranger's name; the dialog goes on.
TEST(DialogWindow, UnknownQuestsPicturesAndEmotionsLeaveTheirPartsOut) {
    DialogStage s(kDialogs, texts());
    s.open("missing");
    s.run(0.7);
    bool popup = false;
    for (const auto& child : s.dialog().children()) popup = popup || dynamic_cast<DialogNotificationControl*>(child.get()) != nullptr;
    EXPECT_FALSE(popup);
    ASSERT_TRUE(s.dialog().extraPicture());
    EXPECT_EQ(s.dialog().extraPicture()->alpha(), 0);
    s.typeOut();
    s.run(0.3);
    s.tap();
    s.run(0.3);
    EXPECT_EQ(s.dialog().replicaIndex(), 1);
    EXPECT_FALSE(s.dialog().pictureAt("left"));
    EXPECT_EQ(s.dialog().nameText()->text(), "Stranger");
    EXPECT_EQ(s.dialog().extraPicture()->alpha(), 0);
    s.typeOut();
    s.run(0.3);
    s.tap();
    s.run(0.4);
    EXPECT_EQ(s.closes, std::vector<std::string>{"down"});
}

} // namespace
} // namespace wsp
