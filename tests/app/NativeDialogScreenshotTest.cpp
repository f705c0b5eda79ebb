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

// Both commands go through the mediator, so its routing to the dialog service is covered as well
// as the drawing. The renderer, font and dialog service are built anew for each size, so no open
// dialog carries over from landscape (1024 by 650) to portrait.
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
        // The mediator gets a plain pointer to the local dialog service, which is declared first
        // and so outlives it.
        CoreMobileEnvironmentMediator::Services s;
        s.dialogs = &dialogs;
        CoreMobileEnvironmentMediator mediator(nullptr, s);

        // Counts runs of the command's callback. It has to stay at zero to the end, since being
        // replaced by the alert is not an answer.
        int answered = 0;
        mediator.processCommand(ShowModalYesNoDialogEnvironmentCommand(
            "", "Delete all your game data? Your progress will be lost for good.", "Delete", "Cancel", [&] { ++answered; }));
        ASSERT_EQ(dialogs.openCount(), 1u);
        const PixelImage yesNo = render.draw("native_yes_no_dialog_" + suffix);
        // In landscape this compares pixel (512, 325) with (2, 2). Asking for a difference, not
        // for a given colour, leaves the panel's look free to change.
        EXPECT_NE(test::pixelAt(yesNo, w / 2, h / 2), test::pixelAt(yesNo, 2, 2)) << "a panel in the middle";

        // The first dialog is still open here on purpose: an alert stacked on top of it would make
        // the count 2.
        mediator.processCommand(CoreMobileShowAlertEnvironmentCommand(
            "No connection", "Purchases are not available right now. Please check your connection and try again later.",
            "No connection"));
        EXPECT_EQ(dialogs.openCount(), 1u) << "the alert takes the unanswered dialog's place";
        render.draw("native_alert_" + suffix);
        EXPECT_EQ(answered, 0);
    }
}

// Checks the stacking of alert and indicator in both orders: first the sheet over a ring that is
// already turning, then an indicator shown under an open alert.
TEST(NativeDialogScreenshot, ThePurchaseSheetStandsOverTheActivityIndicatorRing) {
    for (const auto& [w, h] : {std::pair{1024, 650}, std::pair{650, 1024}}) {
        const std::string suffix = w > h ? "landscape" : "portrait";
        SCOPED_TRACE(suffix);
        test::HeadlessRender render(w, h);
        render.stage->fitToWindow(w, h);
        std::string error;
        BitmapFontPtr font = BitmapFont::fromFiles(*render.backend, (kAssets / "fonts").string(), "MarvinRound", &error);
        ASSERT_TRUE(font) << error;
        WindowDialogService dialogs(*render.stage, font);

        dialogs.showActivityIndicator();
        // The second show is deliberate. A single hide further down must still take the indicator
        // away, so repeated shows may not add up.
        dialogs.showActivityIndicator();
        EXPECT_TRUE(dialogs.activityIndicatorShown());
        const PixelImage ring = render.draw("native_activity_indicator_" + suffix);
        // The ring's head, just before the top, is white on the dark square; the middle is dark.
        const auto dot = test::pixelAt(ring, w / 2 - 19, h / 2 - 33);
        const auto middle = test::pixelAt(ring, w / 2, h / 2);
        // The shift keeps the top eight bits of the pixel, one channel from 0 to 255, which is
        // enough to tell white from dark.
        EXPECT_GT(dot >> 24, 200u);
        EXPECT_LT(middle >> 24, 60u);

        auto sheet = dialogs.showAlert("Sandbox wispendale.cash.small", "4.99 USD", {"Cancel", "Buy"}, false);
        const PixelImage both = render.draw("native_purchase_sheet_" + suffix);
        // The same pixel was dark in the frame with the ring alone, so a change there comes from
        // the sheet.
        EXPECT_NE(test::pixelAt(both, w / 2, h / 2), middle) << "the sheet's panel covers the ring";
        sheet->close(1);
        dialogs.hideActivityIndicator();
        EXPECT_FALSE(dialogs.activityIndicatorShown());
        // An indicator shown while an alert is open goes under it.
        auto open = dialogs.showAlert("", "4.99 USD", {"Cancel", "Buy"}, false);
        dialogs.showActivityIndicator();
        // The last child of the stage is drawn over its siblings, so this holds only if the
        // indicator was put in below the alert and not appended.
        EXPECT_EQ(render.stage->getChildAt(render.stage->numChildren() - 1), dialogs.topView());
        dialogs.hideActivityIndicator();
    }
}

} // namespace
} // namespace wsp
