/*
 * Builds the windows for rating, for reporting a problem and for personal data, each as a Value
 * tree made on request. feedbackLayout compares the resource name and calls one builder, which
 * sets the window's size and fills it from shared helpers for captions, ribbons and buttons.
 * Coordinates are counted from the window's top left corner, and pieces are listed from back to
 * front, so the background has to come first. No state is kept between calls.
 */
#include "FeedbackLayouts.h"

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";
// Has the same value as WHITE but colours just the panels behind the typed areas, so it can change
// without touching the captions.
constexpr const char* FIELD = "#FFFFFF";

// Sets wordWrap either way, so the result does not depend on what text() chooses. One line is the
// default here; longer passages pass true.
Value caption(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
              const std::string& key, bool lines = false) {
    Value e = text(name, x, y, w, h, size, color, key);
    e.objectRef()["params"].set("wordWrap", lines);
    return e;
}

// Top left, for the typed areas and their hints.
Value leftText(const std::string& name, double x, double y, double w, double h, const std::string& key) {
    // Starts from a wrapped caption and then overrides its alignment. With autoScale off, the size
    // stays at 20 however much is typed, so the box does not grow or shrink its text.
    Value e = caption(name, x, y, w, h, 20, "#A08060", key, true);
    e.objectRef()["params"].set("hAlign", "left");
    e.objectRef()["params"].set("vAlign", "top");
    e.objectRef()["params"].set("autoScale", false);
    return e;
}

// Centres a 420 wide ribbon: a 540 wide window gives x 60, a 500 wide one gives 40. The negative y
// lets it stick out 34 above the window's top edge. The caption's name is a parameter because the
// windows name their title fields differently.
Value ribbon(double windowWidth, const std::string& name, const std::string& titleKey) {
    const double w = 420, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86), caption(name, 40, 8, w - 80, 52, 30, WHITE, titleKey)}));
}

// The face and caption names are derived from the button's name, which keeps them distinct within
// one window. The caption is inset 16 at each side, 8 above and 12 below: a 204 x 76 button leaves
// it 172 x 56.
Value captioned(const std::string& name, double x, double y, const std::string& face, double w, double h, const std::string& key) {
    return button("containerButton", name, x, y,
                  children({image(name + "Face", face, 0, 0, w, h), caption(name + "Caption", 16, 8, w - 32, h - 20, 26, WHITE, key)}));
}

// Callers pass w - 52 and -12, so the 64 wide face reaches 12 past the window's right edge and 12
// above its top.
Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

// The element stays in the tree and keeps its place, so showing it later takes no more than
// turning "visible" on.
Value hidden(Value e) {
    e.objectRef()["params"].set("visible", false);
    return e;
}

// The two buttons fill 44 to 248 and 272 to 476, which leaves 44 at each side of the 520 wide
// window and 24 between them. The picture's place is an empty group with a fixed size, filled from
// outside this builder.
Value rating() {
    const double w = 520, h = 470;
    Value picture = element("layoutGroup", "_imagePlaceholder", params({{"x", 50}, {"y", 66}, {"width", 420}, {"height", 200}}));
    return window("component_rating", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "titleTf", "rating_title"), std::move(picture),
                            caption("question", 40, 276, 440, 60, 26, DARK, "rating_question", true),
                            captioned("_badButton", 44, 356, "button_blue", 204, 76, "rating_feedback"),
                            captioned("_goodButton", 272, 356, "button_green", 204, 76, "rating_rate"), closeButton(w - 52, -12)}),
                  6);
}

// The typed areas are pale panels; the typing fields lie over the text parts inside them. On a
// landscape stage 650 high the window and its ribbon stand below the HUD's counters (their row
// ends 76 from the top), so neither hides a part of the other.
Value report() {
    // Each hint shares its box with the typed text of the same area, so the hint has to be hidden
    // once something is typed. The boxes are inset 10 across and 8 down from their panels: the
    // panel at 44, 138 holds text at 54, 146. Move a panel and both of its texts together. The
    // wait button has exactly the submit button's place and size, so swapping them shifts nothing.
    const double w = 540, h = 526;
    return window("component_report", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "_headerTf", "bug_report_title"),
                            caption("_auxTf", 50, 82, 440, 48, 22, DARK, "bug_report_subtitle", true),
                            element("quad", "mailPanel", params({{"x", 44}, {"y", 138}, {"width", 452}, {"height", 52}, {"color", FIELD}})),
                            leftText("_infoMailTF", 54, 146, 432, 40, "bug_report_mail_hint"),
                            leftText("_userMailTF", 54, 146, 432, 40, ""),
                            element("quad", "messagePanel", params({{"x", 44}, {"y", 204}, {"width", 452}, {"height", 170}, {"color", FIELD}})),
                            leftText("_infoTF", 54, 212, 432, 154, "bug_report_message_hint"),
                            leftText("_userTF", 54, 212, 432, 154, ""),
                            captioned("_submitButton", 150, 396, "button_green", 240, 80, "bug_report_send"),
                            hidden(captioned("_waitButton", 150, 396, "button_blue", 240, 80, "bug_report_wait")),
                            closeButton(w - 52, -12)}),
                  37);
}

// One window serves both outcomes. The sent and failed titles share one box, as do the two texts,
// and all four start visible, so one pair must be hidden before the window is shown. The ribbon is
// put together here because ribbon() takes a single caption; its x of 40 is what ribbon() would
// get for a width of 500.
Value reportResult() {
    const double w = 500, h = 340;
    return window("component_report_result", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h),
                            element("sprite", "ribbon", params({{"x", 40}, {"y", -34}}),
                                    children({image("ribbonFace", "window_header", 0, 0, 420, 86),
                                              caption("_headerSentTf", 40, 8, 340, 52, 30, WHITE, "bug_report_sent_title"),
                                              caption("_headerFailedTf", 40, 8, 340, 52, 30, WHITE, "bug_report_failed_title")})),
                            caption("_infoSentTF", 30, 70, 440, 140, 24, DARK, "bug_report_sent_text", true),
                            caption("_infoFailedTF", 30, 70, 440, 140, 24, DARK, "bug_report_failed_text", true),
                            captioned("_submitButton", 130, 232, "button_green", 240, 80, "bug_report_ok")}));
}

Value personalData() {
    const double w = 540, h = 510;
    // One left-aligned row for a value. Rows are 36 high and placed 38 apart (146, 184, 222), so
    // the last ends at 258, above the buttons at 272.
    auto line = [](const std::string& name, double y) {
        Value e = caption(name, 54, y, 432, 36, 22, DARK, "");
        e.objectRef()["params"].set("hAlign", "left");
        return e;
    };
    return window("component_personal_data", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "titleTf", "settings_data_title"),
                            caption("info", 50, 80, 440, 60, 22, DARK, "settings_data_text", true), line("_ID", 146),
                            line("_gameVersion", 184), line("_contentVersion", 222),
                            captioned("_termsOfUseButton", 34, 272, "button_blue", 230, 72, "settings_data_terms"),
                            captioned("_privacyPolicyButton", 276, 272, "button_blue", 230, 72, "settings_data_privacy"),
                            captioned("_deleteButton", 110, 380, "button_orange", 320, 80, "settings_data_delete"),
                            closeButton(w - 52, -12)}),
                  26);
}

// There is no close button, so the window is left through one of its two buttons. They fill 30 to
// 240 and 260 to 470, with 30 free at each side.
Value deleteFail() {
    const double w = 500, h = 320;
    return window("component_personal_data_delete_fail", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "titleTf", "settings_data_delete_fail_title"),
                            caption("info", 30, 64, 440, 130, 24, DARK, "settings_data_delete_fail_text", true),
                            captioned("_okButton", 30, 214, "button_blue", 210, 76, "settings_data_delete_fail_ok"),
                            captioned("_retryButton", 260, 214, "button_green", 210, 76, "settings_data_delete_fail_retry")}));
}

// Has the same size and text box as the failure window, with a single button centred at (500 -
// 240) / 2 = 130.
Value deleteSuccess() {
    const double w = 500, h = 320;
    return window("component_personal_data_delete_success", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "titleTf", "settings_data_delete_success_title"),
                            caption("info", 30, 64, 440, 130, 24, DARK, "settings_data_delete_success_text", true),
                            captioned("_okButton", 130, 214, "button_green", 240, 76, "settings_data_delete_success_ok")}));
}

} // namespace

// A new window needs a line here as well as its builder. The name must match exactly, and the
// builder repeats it as its first argument to window(), so the two change together. Any other name
// gives an empty optional.
std::optional<Value> feedbackLayout(const std::string& resourceName) {
    if (resourceName == "component_rating") return rating();
    if (resourceName == "component_report") return report();
    if (resourceName == "component_report_result") return reportResult();
    if (resourceName == "component_personal_data") return personalData();
    if (resourceName == "component_personal_data_delete_fail") return deleteFail();
    if (resourceName == "component_personal_data_delete_success") return deleteSuccess();
    return std::nullopt;
}

} // namespace wsp::layouts
