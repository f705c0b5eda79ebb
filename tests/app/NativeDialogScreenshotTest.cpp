// The core mobile mediator's yes/no dialog and alert drawn by the window's dialog service with the
// game's font, landscape and portrait, on the software renderer; the frames are kept as PNGs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RealPackFixture.h"
#include "platform/native/WindowDialogService.h"
#include "platform/render/PngIO.h"
#include "platform/support/HeadlessRender.h"
#include "platform/text/BitmapFont.h"
#include "services/environment/CoreMobileEnvironmentMediator.h"
#include "services/environment/commands/CoreMobileShowAlertEnvironmentCommand.h"
#include "services/environment/commands/ShowModalYesNoDialogEnvironmentCommand.h"

namespace wsp {
namespace {

using realpack::kAssets;

TEST(NativeDialogScreenshot, TheYesNoDialogAndTheAlertFitTheScreenInBothOrientations) {
    for (const auto& [w, h] : {std::pair{1024, 650}, std::pair{650, 1024}}) {
        const std::string suffix = w > h ? "landscape" : "portrait";
        SCOPED_TRACE(suffix);
        test::HeadlessRender render(w, h);
        render.stage->fitToWindow(w, h);
        std::string error;
        BitmapFontPtr font = BitmapFont::fromFiles(*render.backend, (kAssets / "fonts").string(), "MarvinRound", &error);
        ASSERT_TRUE(font) << error;
        WindowDialogService dialogs(*render.stage, font);
        CoreMobileEnvironmentMediator::Services s;
        s.dialogs = &dialogs;
        CoreMobileEnvironmentMediator mediator(nullptr, s);

        int answered = 0;
        mediator.processCommand(ShowModalYesNoDialogEnvironmentCommand(
            "", "Delete all your game data? Your progress will be lost for good.", "Delete", "Cancel", [&] { ++answered; }));
        ASSERT_EQ(dialogs.openCount(), 1u);
        const PixelImage yesNo = render.draw("native_yes_no_dialog_" + suffix);
        EXPECT_NE(test::pixelAt(yesNo, w / 2, h / 2), test::pixelAt(yesNo, 2, 2)) << "a panel in the middle";

        mediator.processCommand(CoreMobileShowAlertEnvironmentCommand(
            "No connection", "Purchases are not available right now. Please check your connection and try again later.",
            "No connection"));
        EXPECT_EQ(dialogs.openCount(), 1u) << "the alert takes the unanswered dialog's place";
        render.draw("native_alert_" + suffix);
        EXPECT_EQ(answered, 0);
    }
}

} // namespace
} // namespace wsp
