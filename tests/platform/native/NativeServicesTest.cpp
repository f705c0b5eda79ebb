/*
 * Checks the desktop services one at a time: which links may be opened and how they reach the
 * browser, how alerts report their answers, what the locale and the GUID source yield, and how
 * exceptions escaping from queued work turn into events. The opener's program, the locale lookup
 * and the random source are handed in by the tests, so those results do not depend on the machine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/native/Clipboard.h"
#include "platform/native/DeviceInfo.h"
#include "platform/native/DialogService.h"
#include "platform/native/UncaughtErrors.h"
#include "platform/native/UrlOpener.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(UrlOpener, AllowsOnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/wpd_pp_tou#privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"https://example.org/\nsecond", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::allowed(c.url), c.ok) << c.url;
}

TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    TempFolder tmp;
    // A stand-in browser that writes its arguments, one per line.
    const fs::path program = tmp / "fake-open";
    const fs::path record = tmp / "args.txt";
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
                           << "'; done\n";
    fs::permissions(program, fs::perms::owner_all);
    UrlOpener opener(program.string());
    // Full of characters that a shell would act on: it would split at the ";" and create the file
    // "pwned", and it would replace "$(id)" with output. The record must instead hold the address
    // unchanged on a single line, and the file must not appear.
    const std::string url = "https://example.org/a?b=1;touch " + (tmp / "pwned").string() + "&c=$(id)`id`";
    opener.open(url);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (opener.reap() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stops the test here if the program is still running, because its record might not be
    // complete yet.
    ASSERT_EQ(opener.reap(), 0u);
    EXPECT_EQ(Files::readText(record), url + "\n");
    EXPECT_FALSE(Files::exists(tmp / "pwned"));
    try {
        opener.open("file:///etc/passwd");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Security);
    }
    // The address is allowed this time, so the error comes from the program that cannot be found,
    // and it reaches the caller directly.
    UrlOpener missing((tmp / "no-such-program").string());
    EXPECT_THROW(missing.open("https://example.org"), RuntimeError);
}

TEST(ScriptedDialogService, AlertsCloseInOrderWithTheChosenIndex) {
    ScriptedDialogService dialogs;
    auto first = dialogs.showAlert("We respect your personal data", "text", {"Learn more", "Accept and play"}, false);
    auto second = dialogs.showAlert("WARNING", "no internet", {"Try again"}, false);
    std::vector<int> closed;
    first->addEventListener(Alert::CLOSED, [&](const Event& e) { closed.push_back(e.data()["index"].asInt()); });
    second->addEventListener(Alert::CLOSED, [&](const Event& e) { closed.push_back(10 + e.data()["index"].asInt()); });
    EXPECT_EQ(dialogs.current(), first);
    EXPECT_TRUE(dialogs.answer(1));
    EXPECT_TRUE(dialogs.answer(7)); // no such option: closed without a choice
    EXPECT_FALSE(dialogs.answer(0));
    // The second listener adds 10, so 9 stands for an index of -1, meaning closed without a
    // choice. The third answer found no open alert and added nothing.
    EXPECT_EQ(closed, (std::vector<int>{1, 9}));
    first->close(0); // already closed: nothing
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(dialogs.shownCount(), 2u);
}

TEST(DeviceInfo, PreferredLanguagesFromTheLocaleEnvironment) {
    using Env = std::map<std::string, std::string>;
    // In these cases LANGUAGE, a list split at colons, comes before LANG, and so does LC_ALL.
    // Charset and "@" suffixes are cut off and "_" becomes "-". Repeats are dropped: "fr_CA:fr:en"
    // with "fr_CA.UTF-8" gives three entries, not four. "C", "POSIX" and empty list items give
    // none.
    struct Case {
        Env env;
        std::vector<std::string> expected;
    } cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, {"ru-RU"}},
        {{{"LANGUAGE", "fr_CA:fr:en"}, {"LANG", "fr_CA.UTF-8"}}, {"fr-CA", "fr", "en"}},
        {{{"LC_ALL", "de_DE.UTF-8@euro"}, {"LANG", "es_MX.UTF-8"}}, {"de-DE", "es-MX"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", "::"}, {"LANG", "POSIX"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto get = [&](std::string_view name) -> std::optional<std::string> {
            auto it = c.env.find(std::string(name));
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(DeviceInfo::preferredLanguages(get), c.expected);
    }
}

TEST(DeviceInfo, GuidsAreVersionFourAndDistinct) {
    std::mt19937_64 random(42);
    // The fixed 4 opening the third group is the version digit. The fourth group starts with 8, 9,
    // A or B because its top two bits are the variant, binary 10.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string g = DeviceInfo::createGuid(random);
        ASSERT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
    std::mt19937_64 a(7), b(7);
    EXPECT_EQ(DeviceInfo::createGuid(a), DeviceInfo::createGuid(b)) << "the same seed gives the same GUID";
}

TEST(DeviceInfo, VersionAndDescription) {
    EXPECT_FALSE(DeviceInfo::applicationVersion().empty());
    const Value d = DeviceInfo::description();
    EXPECT_EQ(d["osName"].asString(), "Linux");
    EXPECT_FALSE(d["machine"].asString().empty());
}

TEST(Clipboard, HeadlessClipboardKeepsText) {
    Clipboard c;
    EXPECT_EQ(c.getText(), "");
    c.setText("bug report id 1234");
    EXPECT_EQ(c.getText(), "bug report id 1234");
}

TEST(UncaughtErrors, EscapedExceptionsBecomeEventsWithTheirId) {
    MainThreadQueue queue;
    UncaughtErrors errors;
    // Has to come before the drain, as this is what connects the queue's escaped exceptions to the
    // events.
    errors.install(queue);
    std::vector<Value> seen;
    errors.addEventListener(UncaughtErrors::UNCAUGHT_ERROR, [&](const Event& e) { seen.push_back(e.data()); });
    queue.post([] { throw RuntimeError(1132, "State Resolver Error"); });
    queue.post([] { throw std::logic_error("plain"); });
    queue.post([] { throw 5; });
    queue.drain();
    // Three events from three jobs show that an exception ends only its own job and the drain goes
    // on to the next.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0]["errorID"].asInt(), 1132);
    EXPECT_EQ(seen[0]["text"].asString(), "State Resolver Error");
    // A standard exception carries no number of its own, so its id is 0, but its text is kept. The
    // thrown int has no text either and is reported as "unknown error".
    EXPECT_EQ(seen[1]["errorID"].asInt(), 0);
    EXPECT_EQ(seen[1]["text"].asString(), "plain");
    EXPECT_EQ(seen[2]["text"].asString(), "unknown error");
}

} // namespace
} // namespace wsp
