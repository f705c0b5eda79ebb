/*
 * Tests the characters tab of the organizer book: its pages of twelve cells, the page of a single
 * character, and the loading and release of its pictures. The helpers write characters and quests
 * into the fixture's data before the book is opened, since the completed key quests decide which
 * cells are unlocked. Pictures arrive some steps after they are asked for, so the tests wait for a
 * view to become visible before they tap further. Leaving the tab or closing the book ends that
 * wait and, on closing, lets the textures go.
 */
#include "OrganizerFixture.h"
#include "platform/input/TouchEvent.h"

namespace wsp::test {
namespace {

class OrganizerCharacters : public OrganizerFixture {
protected:
    // Characters "c1".."cN", each unlocked by its own completed quest, or the given list.
    void setCharacters(const std::string& list) { characters.readExternal(Value::parseJson(R"({"charactersList": [)" + list + "]}")); }
    // For n = 2 this makes "c1" with key quest "k1" and "c2" with "k2", both quests completed, so
    // every character is unlocked and any "-" in a page is a cell without a character.
    void numbered(int n) {
        std::string list;
        std::vector<Quest> done;
        for (int i = 1; i <= n; ++i) {
            list += (i > 1 ? "," : "") + std::string(R"({"ident": "c)") + std::to_string(i) + R"(", "keyQuestIdents": ["k)" +
                    std::to_string(i) + R"("]})";
            done.push_back({"k" + std::to_string(i), "completed", 1});
        }
        setCharacters(list);
        setQuests(done, 0);
    }
    void openCharacters() {
        open();
        bookViewer().charactersTabButton()->dispatchEventWith(Button::TRIGGERED);
    }
    // Steps until the selection view shows, at most 120 times, so an atlas that never arrives
    // gives false instead of an endless loop. Callers assert on the result before they touch the
    // cells.
    bool loaded() {
        for (int i = 0; i < 120 && !charsTab().selectView()->visible(); ++i) tick();
        return charsTab().selectView()->visible();
    }
    // A touch that begins on the object.
    static void touchDown(DisplayObject& on) {
        // Sent straight to the object with itself as the target, so the test does not depend on
        // where the object lies on the stage.
        Touch t;
        t.phase = TouchPhase::Began;
        t.target = &on;
        TouchEvent e({t});
        on.dispatchEvent(e);
    }
    void tapCell(std::size_t c) { charsTab().cells().at(c)->dispatchEventWith(OrganizerCharacterControl::TRIGGERED); }
    // A locked cell has no ident and is written as "-", which lets a whole page be compared as one
    // list.
    std::vector<std::string> cellIdents() {
        std::vector<std::string> out;
        for (const auto& cell : charsTab().cells()) out.push_back(cell->characterIdent().value_or("-"));
        return out;
    }
};

// The parameters are the number of characters, the index of the last page counted from 0, and what
// the last cell of that page holds.
class OrganizerCharacterPages : public OrganizerCharacters, public ::testing::WithParamInterface<std::tuple<int, std::size_t, std::string>> {};

// 11 characters make one page with the last cell locked; 13 a second page holding the 13th
// alone; 24 exactly two full pages, with no third page of locked cells.
TEST_P(OrganizerCharacterPages, FillTwelveCellsAPageWithArrowsBetweenThePages) {
    // The last page is (count - 1) / 12: 11 gives 0, 13 gives 1, and 24 gives 23 / 12 = 1.
    // Dividing 24 itself would give 2, a page with nothing but locked cells.
    const auto [count, lastPage, lastCellOfLastPage] = GetParam();
    numbered(count);
    openCharacters();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(charsTab().cells().size(), 12u);
    EXPECT_EQ(charsTab().lastPage(), lastPage);
    EXPECT_FALSE(charsTab().leftArrow()->visible());
    EXPECT_EQ(charsTab().rightArrow()->visible(), lastPage > 0);
    EXPECT_EQ(cellIdents().front(), "c1");
    for (std::size_t p = 0; p < lastPage; ++p) charsTab().rightArrow()->dispatchEventWith(Button::TRIGGERED);
    charsTab().rightArrow()->dispatchEventWith(Button::TRIGGERED);  // past the last page: nothing
    EXPECT_EQ(charsTab().page(), lastPage);
    EXPECT_EQ(cellIdents().back(), lastCellOfLastPage);
    if (count == 13) {
        // The twelve cells are reused for each page, so the eleven left over must lose the
        // characters of the first page.
        EXPECT_EQ(cellIdents(), (std::vector<std::string>{"c13", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    }
    EXPECT_EQ(charsTab().leftArrow()->visible(), lastPage > 0);
    EXPECT_FALSE(charsTab().rightArrow()->visible());
    // The book is closed while the last page is shown; otherwise the check for page 0 would prove
    // nothing for the counts with two pages.
    ui.manager.hide(BOOK);
    tick(5);
    openCharacters();
    EXPECT_EQ(charsTab().page(), 0u) << "each showing starts on the first page";
}

INSTANTIATE_TEST_SUITE_P(Counts, OrganizerCharacterPages,
                         ::testing::Values(std::tuple{11, std::size_t{0}, std::string("-")}, std::tuple{13, std::size_t{1}, std::string("-")},
                                           std::tuple{24, std::size_t{1}, std::string("c24")}));

TEST_F(OrganizerCharacters, ABiographyCountsTheLeadingCompletedKeyQuestsAndALockedCellShowsTheNote) {
    setCharacters(R"({"ident": "fairy", "keyQuestIdents": ["a", "b", "c"]}, {"ident": "wizard", "keyQuestIdents": []})");
    // Counting stops at the first quest not completed: "a" counts, "b" ends it, and the completed
    // "c" behind it is ignored. The result is 1, not 2, hence the first biography.
    setQuests({{"a", "completed", 1}, {"b", "uncompleted", 1}, {"c", "completed", 1}}, 0);
    user.m_currentGame().m_levelIdent(OrganizerWriter::key(), "007");
    openCharacters();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(cellIdents()[0], "fairy");
    EXPECT_EQ(cellIdents()[1], "-") << "no key quests: always locked";
    tapCell(0);
    // The character's picture is loaded on the first tap, so the page opens some steps later; the
    // wait is bounded as in loaded().
    for (int i = 0; i < 120 && !charsTab().characterView()->visible(); ++i) tick();
    ASSERT_TRUE(charsTab().characterView()->visible());
    EXPECT_EQ(charsTab().nameText()->text(), "Fairy");
    EXPECT_EQ(charsTab().biographyText()->text(), "She keeps the village's magic in her bag of stars.") << "biography 1";
    EXPECT_EQ(charsTab().pictureContainer()->numChildren(), 1);
    EXPECT_EQ(statistics.records.back(), "component_organizer_tab_characters showCharacter");
    // The level of the profile's current game and the character shown.
    EXPECT_EQ(statistics.sent.back()["str3"], Value("007"));
    EXPECT_EQ(statistics.sent.back()["str4"], Value("fairy"));

    // The return text and the locked note react to a touch on them, not to a button's trigger
    // event.
    touchDown(*charsTab().returnText());
    EXPECT_TRUE(charsTab().selectView()->visible());
    tapCell(1);
    EXPECT_TRUE(charsTab().lockedNote()->visible());
    EXPECT_TRUE(charsTab().selectView()->visible()) << "a locked cell opens no page";
    touchDown(*charsTab().lockedNote());
    EXPECT_FALSE(charsTab().lockedNote()->visible());
}

// Follows one picture through its life: loaded at the first tap, kept while the book is open,
// released with the atlas when the book is hidden, and loaded anew at the next showing.
TEST_F(OrganizerCharacters, ASecondTapOpensAtOnceAHidingReleasesThePicturesAndANewShowingLoadsThemAgain) {
    setCharacters(R"({"ident": "fairy", "keyQuestIdents": ["a"]})");
    setQuests({{"a", "completed", 1}}, 0);
    openCharacters();
    ASSERT_TRUE(loaded());
    tapCell(0);
    EXPECT_FALSE(charsTab().characterView()->visible()) << "the picture is on its way";
    for (int i = 0; i < 120 && !charsTab().characterView()->visible(); ++i) tick();
    ASSERT_TRUE(charsTab().characterView()->visible());
    EXPECT_NE(loader->getTexture("character_story_pic_fairy"), nullptr);
    EXPECT_NE(loader->getTexture("organizer_characters_atlas"), nullptr);
    touchDown(*charsTab().returnText());
    // No step is taken between this tap and the check, so the page can only be open if the picture
    // was still held.
    tapCell(0);
    EXPECT_TRUE(charsTab().characterView()->visible()) << "loaded already: at once";

    ui.manager.hide(BOOK);
    tick(5);
    EXPECT_EQ(loader->getTexture("character_story_pic_fairy"), nullptr);
    EXPECT_EQ(loader->getTexture("organizer_characters_atlas"), nullptr);
    openCharacters();
    ASSERT_TRUE(loaded());
    // Again without a step in between: a page open at once would mean that the tab still counted
    // the released picture as loaded.
    tapCell(0);
    EXPECT_FALSE(charsTab().characterView()->visible()) << "loaded again after the hiding";
}

// The tab hidden before its atlas came stops listening: the late completion fills nothing.
TEST_F(OrganizerCharacters, ATabHiddenBeforeItsAtlasArrivedStaysEmptyAtTheLateCompletion) {
    setCharacters(R"({"ident": "fairy", "keyQuestIdents": ["a"]})");
    setQuests({{"a", "completed", 1}}, 0);
    openCharacters();
    // Held across the switch of tabs, because the checks below look at this tab after it has left
    // the book.
    auto& tab = charsTab();
    // No step passes between opening the tab and leaving it, so the tab is hidden while its atlas
    // is still awaited.
    bookViewer().questsTabButton()->dispatchEventWith(Button::TRIGGERED);
    // The same number of steps that loaded() allows, which gives the atlas time to arrive after
    // the tab was hidden.
    tick(120);
    EXPECT_FALSE(tab.selectView()->visible());
    EXPECT_EQ(tab.cells().front()->characterIdent(), std::nullopt);
}

} // namespace
} // namespace wsp::test
