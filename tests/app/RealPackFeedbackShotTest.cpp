// The rating, report and personal data windows with the report's result and the removal's
// failure and success windows, drawn over the generated pack and kept in the render-out folder
// for a person to look at, in both orientations. Without a collector in this run the report
// ends in its failure window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "platform/text/TextInput.h"
#include "platform/ui/Button.h"
#include "service_windows/PersonalDataComponentViewer.h"
#include "service_windows/RatingComponentViewer.h"
#include "service_windows/SettingsComponentViewer.h"
#include "service_windows/ReportComponentController.h"
#include "service_windows/ReportComponentViewer.h"
#include "service_windows/ReportResultComponentViewer.h"

namespace wsp {
namespace {

using namespace realpack;

// Each pass makes a fresh run and takes the windows one after another, hiding each before the next
// unless two are meant to overlap. A failed ASSERT leaves the whole test, so a stop in landscape
// means no portrait pictures either; a failed EXPECT lets the drawing go on.
TEST(RealPackFeedbackShot, TheSixWindows) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("feedback_shot_") + name, width, height);
        ASSERT_TRUE(run.mapSettled());
        ComponentManager& m = run.manager();
        // The orientation goes into each file name, as in feedback_rating_landscape.png, so the
        // second pass does not overwrite the first one's pictures.
        const std::string suffix = std::string("_") + name + ".png";

        // The settings window opens the report and the personal data windows over it.
        m.show("component_settings");
        run.ticks(40);
        // The cast gives null for a missing window or one of another class, so the check below has
        // to come before its buttons are read.
        auto settings = std::dynamic_pointer_cast<SettingsComponentViewer>(m.takeComponent("component_settings"));
        ASSERT_NE(settings, nullptr);
        for (const auto& [button, window] : {std::pair{settings->reportButton(), "component_report"},
                                             std::pair{settings->personalDataButton(), "component_personal_data"}}) {
            // Both buttons were read from the one settings window, which stays open through the
            // loop; only the window opened over it is hidden after each press.
            ASSERT_NE(button, nullptr);
            button->dispatchEventWith(Button::TRIGGERED, true);
            run.ticks(30);
            EXPECT_TRUE(m.isOpened(window)) << window;
            m.hide(window);
            run.ticks(30);
        }
        m.hide("component_settings");
        run.ticks(30);

        m.show("component_rating", Value("rating_after_level"));
        run.ticks(60);
        auto rating = std::dynamic_pointer_cast<RatingComponentViewer>(m.takeComponent("component_rating"));
        ASSERT_NE(rating, nullptr);
        ASSERT_NE(rating->imagePlaceholder(), nullptr);
        // Exactly one child: 0 would mean that no picture was put in, 2 that it was added twice.
        EXPECT_EQ(rating->imagePlaceholder()->numChildren(), 1) << "the picture came from the pack";
        run.shoot("feedback_rating" + suffix);
        m.hide("component_rating");
        run.ticks(30);

        m.show("component_report");
        run.ticks(40);
        auto report = std::dynamic_pointer_cast<ReportComponentViewer>(m.takeComponent("component_report"));
        ASSERT_NE(report, nullptr);
        ASSERT_NE(report->inputReportField(), nullptr) << "the typing fields are on the stage";
        run.shoot("feedback_report_empty" + suffix);
        // As a player types: a field's focus clears its hint.
        report->inputMailField()->setFocus();
        report->inputMailField()->setText("player@example.org");
        report->inputReportField()->setFocus();
        report->inputReportField()->setText("The fox on level 5 stopped moving after I used the hammer twice. "
                                            "Then the board froze until I left the level.");
        // The test sends the change event itself, once the whole text is set, so a listener reads
        // the finished text.
        report->inputReportField()->dispatchEventWith(TextInput::CHANGE);
        run.ticks(2);
        run.shoot("feedback_report_typed" + suffix);
        // The bounds are taken in the stage's space, so a field left at the stage's left edge
        // would give 0 and fail.
        EXPECT_GT(report->inputReportField()->getBounds(run.start->stage.get()).x, 0) << "laid over its area, on the stage";
        ASSERT_TRUE(report->submitButton()->visible());
        // The wait after this press is counted in frames, 60 to a second, with one second to
        // spare: a time-out of 10 seconds would allow 660 frames. It ends as soon as the result
        // window is open.
        report->submitButton()->dispatchEventWith(Button::TRIGGERED, true);
        // No collector in this run: the failure window, at the latest after the time-out.
        ASSERT_TRUE(run.start->tickUntil([&] { return m.isOpened("component_report_result"); },
                                         static_cast<int>(ReportComponentController::TIMEOUT * 60) + 60));
        run.ticks(40);
        run.shoot("feedback_report_failed" + suffix);
        auto result = std::dynamic_pointer_cast<ReportResultComponentViewer>(m.takeComponent("component_report_result"));
        ASSERT_NE(result, nullptr);
        result->submitButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(30);
        // This is the same viewer taken before the report was sent, held by its shared pointer.
        // Closing the failure window must show its field again; the text in it is not compared.
        EXPECT_TRUE(report->inputReportField()->visible()) << "back to the typed texts";
        // The report goes first, so that it does not lie under the success picture.
        m.hide("component_report");
        // Opened directly with true, since the report sent above ends in failure and cannot lead
        // to this window.
        m.show("component_report_result", Value(true));
        run.ticks(40);
        run.shoot("feedback_report_sent" + suffix);
        m.hide("component_report_result");
        run.ticks(30);

        m.show("component_personal_data");
        run.ticks(40);
        auto data = std::dynamic_pointer_cast<PersonalDataComponentViewer>(m.takeComponent("component_personal_data"));
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->idText(), nullptr);
        run.shoot("feedback_personal_data" + suffix);
        // Shown while the personal data window is still open, so the failure is drawn over it; the
        // success window below comes after both are hidden.
        m.show("component_personal_data_delete_fail");
        run.ticks(40);
        run.shoot("feedback_delete_fail" + suffix);
        m.hide("component_personal_data_delete_fail");
        m.hide("component_personal_data");
        m.show("component_personal_data_delete_success");
        run.ticks(40);
        run.shoot("feedback_delete_success" + suffix);
        m.hide("component_personal_data_delete_success");
        run.ticks(30);
    }
}

} // namespace
} // namespace wsp
