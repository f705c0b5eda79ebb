/*
 * Presses a page link under three browser conditions and checks what the player is told. The
 * opener is a function built from two callbacks and a dialog service, here replaced by a recording
 * lambda, an echoing text lookup and a scripted service. Two presses come first, then the note is
 * answered and a third press follows.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/PageOpener.h"
#include "platform/native/DialogService.h"

namespace wsp {
namespace {

constexpr char PAGE[] = "https://wispendale.example/wpd_pp_tou#terms";

// A button's page: a started browser says nothing more; no browser, or one that cannot start,
// leaves a note in the window with the address, one at a time.
TEST(PageOpener, APageThatCannotOpenIsToldWithItsAddress) {
    enum class Browser { Opens, Throws, None };
    struct Case {
        Browser browser;
        bool told;
    };
    for (const Case& c : {Case{Browser::Opens, false}, Case{Browser::Throws, true}, Case{Browser::None, true}}) {
        ScriptedDialogService dialogs;
        std::vector<std::string> opened;
        PageOpener::Services s;
        // With no browser the callback stays an empty std::function, which the opener has to
        // notice before calling it.
        if (c.browser != Browser::None) {
            s.openUrl = [&opened, browser = c.browser](const std::string& page) {
                // Throws before the page is recorded, so opened stays empty in this case.
                if (browser == Browser::Throws) throw std::runtime_error("cannot start xdg-open: No such file or directory");
                opened.push_back(page);
            };
        }
        s.dialogs = &dialogs;
        // Echoes key and value, so the expected message is simply TEXT, a space and PAGE.
        s.text = [](const std::string& key, const std::string& value) { return key + (value.empty() ? "" : " " + value); };
        const auto open = PageOpener::function(std::move(s));
        open(PAGE);
        open(PAGE);
        EXPECT_EQ(opened.size(), c.browser == Browser::Opens ? 2u : 0u);
        EXPECT_EQ(dialogs.shownCount(), c.told ? 1u : 0u) << "one note while it is up";
        if (!c.told) continue;
        const auto note = dialogs.current();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->title, PageOpener::TITLE);
        EXPECT_EQ(note->message, std::string(PageOpener::TEXT) + " " + PAGE);
        EXPECT_EQ(note->options, std::vector<std::string>{PageOpener::OK});
        dialogs.answer(0);
        open(PAGE);
        EXPECT_EQ(dialogs.shownCount(), 2u) << "a press after the note went tells again";
    }
}

} // namespace
} // namespace wsp
