// The level start's goal cards over the generated pack, in each of the game's locales: a count
// stands with the word its language puts after that count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "level/GoalIconControlSplash.h"
#include "level/SplashStartComponentViewer.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using namespace realpack;

// Level 003 asks for 1 rune and 8 glass panes.
TEST(RealPackGoalTexts, EachCardStatesItsCountInTheLocalesPlural) {
    // The expected texts are whole card lines, so a wrong number, verb or word form fails alike.
    // Russian shows why 1 and 8 are useful: 8 takes "стёкол", where 2 would take "стекла".
    struct Case {
        const char* locale;
        const char* runes;
        const char* panes;
    };
    const std::vector<Case> cases = {
        {"en_US", "Clear 1 rune", "Break 8 glass panes"},
        {"ru_RU", "Сними 1 руну", "Разбей 8 стёкол"},
        {"fr_FR", "Efface 1 rune", "Brise 8 vitres"},
        {"de_DE", "Löse 1 Rune", "Zerbrich 8 Glasscheiben"},
        {"es_LA", "Borra 1 runa", "Rompe 8 cristales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale is fixed when the start is built, so each case needs its own. Without a
        // render backend nothing is drawn; the texts are read from the display objects.
        RealPackStart start(true, std::string("goal_texts_") + c.locale, nullptr, {}, std::nullopt, false, c.locale);
        // Must come before the runner starts, which is when the state is used. With 2 levels won,
        // the helper also lists 003 as the open one.
        wonLevels(start.storage, 2);
        start.runner->start();
        ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        ComponentManager& manager = start.runner->componentManager();
        LevelBot::Options options;
        options.level = "003";
        LevelBot bot(options, [](const std::string&) {});
        // Looks the window up afresh on each call and gives an empty string while the window, card
        // or text is absent, so it serves as a "not yet" test too.
        auto text = [&](const char* ident) -> std::string {
            auto* splash = dynamic_cast<SplashStartComponentViewer*>(manager.takeComponent("component_splash_start").get());
            const auto card = splash != nullptr ? splash->card(ident) : nullptr;
            return card != nullptr && card->text() != nullptr ? card->text()->text() : std::string();
        };
        // If the card never comes, the loop ends after 6000 frames and the comparisons fail on an
        // empty string.
        for (int i = 0; i < 6000 && text("_target_11").empty(); ++i) {
            start.tick();
            bot.frame(*start.runner);
        }
        EXPECT_EQ(text("_target_5"), c.runes);
        EXPECT_EQ(text("_target_11"), c.panes);
    }
}

} // namespace
} // namespace wsp
