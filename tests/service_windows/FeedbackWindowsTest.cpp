// The rating, report and personal data windows with their result, failure and success windows,
// over layouts of plain quads and texts: records and their order, what is stored, the report's
// form and its outcomes, the removal's outcomes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "core/events/LoaderEvent.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/display/Image.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextField.h"
#include "platform/text/TextInput.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "service_windows/PersonalDataComponentController.h"
#include "service_windows/PersonalDataComponentViewer.h"
#include "service_windows/PersonalDataDeleteFailComponentController.h"
#include "service_windows/PersonalDataDeleteFailComponentViewer.h"
#include "service_windows/PersonalDataDeleteSuccessComponentController.h"
#include "service_windows/PersonalDataDeleteSuccessComponentViewer.h"
#include "service_windows/RatingComponentController.h"
#include "service_windows/RatingComponentViewer.h"
#include "service_windows/RatingData.h"
#include "service_windows/ReportComponentController.h"
#include "service_windows/ReportComponentViewer.h"
#include "service_windows/ReportResultComponentController.h"
#include "service_windows/ReportResultComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* RATING = "component_rating";
constexpr const char* REPORT = "component_report";
constexpr const char* RESULT = "component_report_result";
constexpr const char* DATA = "component_personal_data";
constexpr const char* FAIL = "component_personal_data_delete_fail";
constexpr const char* SUCCESS = "component_personal_data_delete_success";
constexpr const char* BUSY = "component_bank_preloader";

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Builds a button whose one child is a 60 x 60 quad, which gives it an area to tap without any
// texture. The quad's name gets Face added, so the two never share a name.
std::string quadButton(const std::string& name, int x, int y) {
    return R"({"type":"containerButton","name":")" + name + R"(","params":{"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(},"children":[{"type":"quad","name":")" + name + R"(Face","params":{"width":60,"height":60}}]})";
}
// The text is pasted into the JSON as it is, so it must hold no quote, backslash or line break. A
// text left out gives an empty field.
std::string textPart(const std::string& name, int x, int y, const std::string& text = "") {
    return R"({"type":"text","name":")" + name + R"(","params":{"font":"fixed","x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(,"width":300,"height":40,"text":")" + text + R"("}})";
}
// The parts go in as one comma-separated run without a comma at either end, or the layout is not
// valid JSON.
std::string root(const std::string& children) {
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout","children":[)" + children +
           "]}]}}";
}

// The statistics as the windows see them; a block drops every later record, as the
// preprocessor's block does.
struct BlockableStatistics : RecordingStatistics {
    void sendExtraEvent(Value record) override {
        if (!blocked) RecordingStatistics::sendExtraEvent(std::move(record));
    }
    bool blocked = false;
};

// One post the report window made, answered by the test.
struct Post {
    // The form as posted, the callback that delivers the answer, and whether the window has given
    // up waiting. The test decides when, if ever, done is called.
    Value form;
    ReportComponentController::Done done;
    bool abandoned = false;
};

// Runs the six windows against recorded services: pages, posts, dialogs and removals are kept in
// the members below instead of going out, and a test answers by calling the stored callbacks. The
// store and the statistics are shared between windows, so a test that loops over cases has to
// clear what would disturb the next one.
class FeedbackWindows : public ::testing::Test {
public:
    FeedbackWindows() : _folder(folder()), store(_folder, "WPDConfig") {
        f.loader.core().addFont(ReportComponentViewer::FONT, fixedFont());
        f.addLayout(RATING, root(quadButton("_closeButton", 400, 0) + "," + quadButton("_goodButton", 300, 300) + "," +
                                 quadButton("_badButton", 100, 300) +
                                 R"(,{"type":"layoutGroup","name":"_imagePlaceholder","params":{"x":100,"y":60,"width":200}})"));
        // The send and wait buttons share one spot, and so do each hint and its input, so the
        // window has to hide or empty one of the two whenever the other counts.
        f.addLayout(REPORT, root(quadButton("_closeButton", 600, 0) + "," + quadButton("_submitButton", 300, 500) + "," +
                                 quadButton("_waitButton", 300, 500) + "," + textPart("_headerTf", 100, 10) + "," +
                                 textPart("_auxTf", 100, 50) + "," + textPart("_infoMailTF", 100, 100, "mail hint") + "," +
                                 textPart("_userMailTF", 100, 100, "layout text") + "," + textPart("_infoTF", 100, 200, "message hint") +
                                 "," + textPart("_userTF", 100, 200, "layout text")));
        f.addLayout(RESULT, root(quadButton("_submitButton", 300, 300) + "," + textPart("_headerSentTf", 10, 10, "sent") + "," +
                                 textPart("_infoSentTF", 10, 60, "sent") + "," + textPart("_headerFailedTf", 10, 110, "failed") + "," +
                                 textPart("_infoFailedTF", 10, 160, "failed")));
        f.addLayout(DATA, root(quadButton("_termsOfUseButton", 100, 300) + "," + quadButton("_privacyPolicyButton", 200, 300) + "," +
                               quadButton("_deleteButton", 300, 300) + "," + quadButton("_closeButton", 400, 0) + "," +
                               textPart("_ID", 10, 10) + "," + textPart("_gameVersion", 10, 60) + "," + textPart("_contentVersion", 10, 110)));
        f.addLayout(FAIL, root(quadButton("_okButton", 100, 300) + "," + quadButton("_retryButton", 300, 300)));
        f.addLayout(SUCCESS, root(quadButton("_okButton", 100, 300)));
        record<RatingComponentViewer>(RATING, 20011, [this](RatingComponentViewer& v, IBaseController* p) {
            RatingComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.config = &store;
            // The platform is copied when a controller is made, not at the tap, so a test has to
            // set it before the window is created.
            s.platform = platform;
            s.androidStorePage = "market://details?id=test";
            s.iosStorePage = "https://apps.example/";
            s.platformAppID = "42";
            s.desktopStorePage = "https://wispendale.example/rate";
            s.share = "share/";
            s.openPage = [this](const std::string& page) { pages.push_back(page); };
            return std::make_shared<RatingComponentController>(v, p, s);
        });
        record<ReportComponentViewer>(REPORT, 40000, [this](ReportComponentViewer& v, IBaseController* p) {
            ReportComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.platformAppID = "app-7";
            s.deviceId = "SDL 2.0";
            s.version = "1.2.3";
            s.platform = "desktop";
            // Id, locale, clock and time zone are fixed, so that the posted form can be compared
            // value by value.
            s.uid = [] { return std::string("5526390041718422"); };
            s.locale = [] { return std::string("de"); };
            s.softUpdate = [] { return 4; };
            s.nowMs = [] { return 1'000'000'000.0; };
            s.timezoneOffsetMinutes = [] { return -60.0; };
            s.userState = [] { return Value::object(); };
            // A function and not a value: the form gets what the store holds at the time of the
            // call.
            s.store = [this] { return Value(store.data()); };
            s.post = [this](const Value& form, ReportComponentController::Done done) -> std::function<void()> {
                posts.push_back({form, std::move(done)});
                // The abandon function keeps an index and not a pointer, because a later post may
                // make the vector move its elements. It must not be called once posts has been
                // cleared.
                const std::size_t index = posts.size() - 1;
                return [this, index] { posts[index].abandoned = true; };
            };
            return std::make_shared<ReportComponentController>(v, p, s);
        });
        record<ReportResultComponentViewer>(RESULT, 40001, [this](ReportResultComponentViewer& v, IBaseController* p) {
            return std::make_shared<ReportResultComponentController>(v, p, ReportResultComponentController::Services{&user, &statistics});
        });
        record<PersonalDataComponentViewer>(DATA, 40000, [this](PersonalDataComponentViewer& v, IBaseController* p) {
            PersonalDataComponentController::Services s;
            s.user = &user;
            s.statistics = &statistics;
            s.termsOfUseLink = "https://legal.example/terms";
            s.privacyPolicyLink = "https://legal.example/privacy";
            s.openPage = [this](const std::string& page) { pages.push_back(page); };
            s.uid = [] { return std::string("77"); };
            s.clientVersion = [] { return std::string("1.2.3"); };
            s.softUpdate = [] { return 0; };
            // Read anew at each call, so after unregisterMediators the answer is false.
            s.hasRemovalMediator = [this] { return mediators; };
            s.confirm = [this](const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                               std::function<void()> yesCallback, std::function<void()> noCallback) {
                dialogs.push_back(title + "|" + message + "|" + yes + "|" + no);
                // The parameters yes and no hide the members of the same name, so this-> is needed
                // to store the callbacks.
                this->yes = std::move(yesCallback);
                this->no = std::move(noCallback);
            };
            // Starting a removal only counts it and keeps its two callbacks. A second attempt
            // replaces them, so a test always answers the latest one.
            s.removeData = [this](std::function<void()> success, std::function<void()> fail) {
                ++removals;
                removed = std::move(success);
                failed = std::move(fail);
            };
            // This record has no str1, which is why actions also accepts records without one.
            s.sendCompleteDeleteEvent = [this] { statistics.sendExtraEvent(Value::object({{"str2", "completeDelete"}})); };
            s.blockSendStatistics = [this](bool on) { statistics.blocked = on; };
            s.unregisterMediators = [this] { mediators = false; };
            return std::make_shared<PersonalDataComponentController>(v, p, s);
        });
        record<PersonalDataDeleteFailComponentViewer>(FAIL, 40001, [](PersonalDataDeleteFailComponentViewer& v, IBaseController* p) {
            return std::make_shared<PersonalDataDeleteFailComponentController>(v, p);
        });
        record<PersonalDataDeleteSuccessComponentViewer>(SUCCESS, 40001, [this](PersonalDataDeleteSuccessComponentViewer& v, IBaseController* p) {
            return std::make_shared<PersonalDataDeleteSuccessComponentController>(v, p, [this] { ++quits; });
        });
        // The greatest 32-bit depth, so no other window, not even the result window at 40001, has
        // a higher one.
        f.add(BUSY, 2147483647);
        f.initHud(R"({"settings_data_ID":{"en_US":"ID:"},"settings_game_version":{"en_US":"Game version:"},
            "settings_content_version":{"en_US":"Content version:"},"settings_data_delete_confirmation_text":{"en_US":"Delete?"},
            "settings_data_delete_confirm_button":{"en_US":"Yes"},"settings_data_delete_cancel_button":{"en_US":"No"},
            "bug_report_title":{"en_US":"Report"},"leave_feedback":{"en_US":"Feedback"}})");
    }
    ~FeedbackWindows() override {
        // The store is a member and outlives this body, so it is sealed before the folder under it
        // is removed. This form of remove_all reports a file system error through the code instead
        // of throwing, and a throw from a destructor would end the program.
        store.seal();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    // The process id keeps parallel runs apart and the counter keeps the tests of one run apart:
    // in process 4321 the first folder ends in _4321_1, the next in _4321_2.
    static std::filesystem::path folder() {
        static int count = 0;
        return std::filesystem::temp_directory_path() /
               ("wsp_feedback_windows_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    }

    template <class Viewer, class Make>
    void record(const char* key, std::int32_t depth, Make make) {
        // insert_or_assign replaces an entry already registered under the key. The static_cast
        // holds because the second function, which makes the viewer for the same entry, builds
        // exactly that type.
        f.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [make](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         return make(static_cast<Viewer&>(v), p);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); },
                     depth, 0, true));
    }
    template <class V>
    std::shared_ptr<V> viewer(const char* key) {
        // Gives null when there is no such window or when it is of another type.
        return std::dynamic_pointer_cast<V>(f.manager.takeComponent(key));
    }
    template <class C>
    std::shared_ptr<C> controller(const char* key) {
        return std::dynamic_pointer_cast<C>(f.manager.takeController(key));
    }
    void show(const char* key, Value params = {}) {
        f.manager.show(key, std::move(params));
        f.tick(2);
    }
    // The window's records, "str2" of each, in order.
    std::vector<std::string> actions(const char* key) const {
        std::vector<std::string> out;
        for (const Value& r : statistics.records) {
            // A record without str1 counts for every window, so completeDelete appears in its
            // place among a window's own records. Records with neither field are left out.
            if (r["str1"].asString() == key || (!r.contains("str1") && r.contains("str2"))) out.push_back(r["str2"].asString());
        }
        return out;
    }
    void type(TextInput& input, const std::string& text) {
        // The change event is sent by hand after the text is set, so that a listener reads the new
        // text.
        input.setText(text);
        input.dispatchEventWith(TextInput::CHANGE);
    }
    std::shared_ptr<ReportComponentViewer> openReport(Value params = {}) {
        show(REPORT, std::move(params));
        return viewer<ReportComponentViewer>(REPORT);
    }
    void typeAndSend(ReportComponentViewer& view, const std::string& mail, const std::string& message) {
        // The message must not be empty, since the send button is hidden without one.
        type(*view.inputMailField(), mail);
        type(*view.inputReportField(), message);
        f.tap(*view.submitButton());
    }
    void acknowledgeResult() {
        // Needs the result window to be open. The tick after the tap gives the windows time to
        // react before the test looks at them.
        f.tap(*viewer<ReportResultComponentViewer>(RESULT)->submitButton());
        f.tick();
    }

    MapHudFixture f;
    UserData user;
    BlockableStatistics statistics;
    // Declared before the store, which is built from this path.
    std::filesystem::path _folder;
    KeyValueStore store;
    std::string platform = "android";
    std::vector<std::string> pages;
    std::vector<Post> posts;
    bool mediators = true;
    std::vector<std::string> dialogs;
    // Empty until the window under test hands them over; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> yes, no, removed, failed;
    int removals = 0;
    int quits = 0;
};

// --- rating

TEST(RatingSettings, MissingKeysPromptNeverAndTheGateNeedsEveryCondition) {
    // With no key set the prompt stays off, and neither a win nor 100 stars changes that.
    RatingData empty;
    empty.readExternal(Value::object());
    EXPECT_FALSE(empty.afterLevelDue(false, std::string("005"), std::string("win"), 100)) << "not in work by default";

    RatingData rating;
    rating.readExternal(Value::parseJson(R"({"inWork":true,"divideCoinsValue":30,"importantLevels":["005","09_x"],
        "importantQuests":["q1"]})"));
    struct Case {
        const char* name;
        bool answered;
        std::optional<std::string> level, reason;
        int stars;
        bool due;
    };
    // The first case meets the star limit exactly, 30 against divideCoinsValue 30, and each later
    // one breaks a condition. 29 stars fall one short, and 09 must not match 09_x, so levels are
    // compared whole. The last case has neither a level nor a result.
    const Case cases[] = {{"all hold", false, "005", "win", 30, true},
                          {"answered before", true, "005", "win", 30, false},
                          {"not an important level", false, "006", "win", 99, false},
                          {"a prefix is no match", false, "09", "win", 99, false},
                          {"too few stars", false, "005", "win", 29, false},
                          {"lost", false, "005", "noMoves", 99, false},
                          {"no level played", false, std::nullopt, std::nullopt, 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rating.afterLevelDue(c.answered, c.level, c.reason, c.stars), c.due);
    }
    EXPECT_TRUE(rating.checkQuestInImportant("q1"));
    EXPECT_FALSE(rating.checkQuestInImportant("q2"));
}

TEST_F(FeedbackWindows, TheRateButtonOpensThePlatformsPageRecordsAndStoresTheMode) {
    struct Case {
        const char* platform;
        const char* page;
    };
    // The iOS page is put together from the store page and the app id 42. Web has no page, so
    // nothing is opened there, while the record is still sent and the mode still stored.
    for (const Case c : {Case{"android", "market://details?id=test"}, Case{"ios", "https://apps.example/app/wispendale/id42"},
                         Case{"desktop", "https://wispendale.example/rate"}, Case{"web", ""}}) {
        SCOPED_TRACE(c.platform);
        platform = c.platform;
        // The platform is taken when the controller is made, so the previous round's window goes
        // first; then the records, pages and stored flags it left are cleared.
        f.manager.hide(RATING, true);
        statistics.records.clear();
        pages.clear();
        store.clear();
        show(RATING, Value(RatingComponentController::RATING_AFTER_LEVEL));
        f.tap(*viewer<RatingComponentViewer>(RATING)->goodButton());
        EXPECT_FALSE(f.manager.isOpened(RATING));
        // The hide record comes before rateUs: the window closes first and the rating is recorded
        // after that.
        EXPECT_EQ(actions(RATING), (std::vector<std::string>{"show", "hide", "rateUs"}));
        EXPECT_EQ(statistics.records.back()["str4"].asString(), c.platform);
        EXPECT_EQ(pages, c.page[0] ? std::vector<std::string>{c.page} : std::vector<std::string>{});
        EXPECT_TRUE(store.get("rating_after_level").asBool());
        EXPECT_FALSE(store.contains("rating_after_quest"));
    }
}

TEST_F(FeedbackWindows, CloseStoresNothingAndAParameterNotATextLeavesNoMode) {
    show(RATING, Value(RatingComponentController::RATING_AFTER_QUEST));
    f.tap(*viewer<RatingComponentViewer>(RATING)->closeButton());
    EXPECT_EQ(actions(RATING), (std::vector<std::string>{"show", "close", "hide"}));
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    // Closing is no answer: neither of the two flags is written.
    EXPECT_TRUE(store.data().empty());

    // A number instead of a text still opens the window but leaves it without a mode, so the tap
    // on the rate button has no key to store under.
    show(RATING, Value(7));
    EXPECT_FALSE(controller<RatingComponentController>(RATING)->mode());
    f.tap(*viewer<RatingComponentViewer>(RATING)->goodButton());
    EXPECT_TRUE(store.data().empty());
}

TEST_F(FeedbackWindows, FeedbackStoresTheModeOnSendingEvenWhenTheSendFails) {
    show(RATING, Value(RatingComponentController::RATING_AFTER_QUEST));
    // Drops the earlier show record, so that the order below starts at the tap: leaveFeedback,
    // then the report's show, then a hide. The report is opened before the rating closes.
    statistics.records.clear();
    f.tap(*viewer<RatingComponentViewer>(RATING)->badButton());
    f.tick(2);
    ASSERT_GE(statistics.records.size(), 3u);
    EXPECT_EQ(statistics.records[0]["str2"].asString(), "leaveFeedback");
    EXPECT_EQ(statistics.records[1]["str1"].asString(), REPORT);
    EXPECT_EQ(statistics.records[1]["str2"].asString(), "show");
    EXPECT_EQ(statistics.records[2]["str2"].asString(), "hide");
    EXPECT_FALSE(f.manager.isOpened(RATING));
    auto view = viewer<ReportComponentViewer>(REPORT);
    EXPECT_EQ(view->headerTf()->text(), "Feedback");
    EXPECT_FALSE(store.contains("rating_after_quest")) << "not before sending";
    typeAndSend(*view, "", "too hard");
    EXPECT_TRUE(store.get("rating_after_quest").asBool()) << "marked as the send starts";
    ASSERT_EQ(posts.size(), 1u);
    // A refusal must not take the flag back, or the prompt would count as unanswered although the
    // player has written.
    posts[0].done(false);
    EXPECT_TRUE(store.get("rating_after_quest").asBool());
}

TEST_F(FeedbackWindows, ALoadedPictureShowsAtOnceAndAMissingOneAfterItsLoad) {
    f.loader.core().addTexture("rating", Texture::withSize(100, 50));
    show(RATING, Value("rating_after_level"));
    auto placeholder = viewer<RatingComponentViewer>(RATING)->imagePlaceholder();
    ASSERT_EQ(placeholder->numChildren(), 1);
    EXPECT_NE(dynamic_cast<Image*>(placeholder->getChildAt(0)), nullptr);
    EXPECT_DOUBLE_EQ(placeholder->getChildAt(0)->width(), 200) << "as wide as its container";
    f.manager.hide(RATING);
    // The same viewer is shown a second time; one child and not two proves that the old picture
    // was taken out.
    show(RATING, Value("rating_after_level"));
    EXPECT_EQ(placeholder->numChildren(), 1) << "the old picture went";
}

// --- report

TEST_F(FeedbackWindows, TheSendButtonShowsOnlyWithAMessageAndTheWaitButtonOnlyWithout) {
    auto view = openReport();
    EXPECT_EQ(view->headerTf()->text(), "Report");
    EXPECT_FALSE(view->submitButton()->visible());
    EXPECT_TRUE(view->waitButton()->visible());
    // The message alone decides: an address leaves the send button hidden, and emptying the
    // message hides it again.
    type(*view->inputMailField(), "me@example.org");
    EXPECT_FALSE(view->submitButton()->visible()) << "the e-mail does not count";
    type(*view->inputReportField(), "x");
    EXPECT_TRUE(view->submitButton()->visible());
    EXPECT_FALSE(view->waitButton()->visible());
    type(*view->inputReportField(), "");
    EXPECT_FALSE(view->submitButton()->visible());
}

TEST_F(FeedbackWindows, TheFormHoldsExactlyItsThirteenFields) {
    // The uid is stored so that the so field, which carries the store as a JSON text, has
    // something to check.
    store.set("uid", "5526390041718422");
    struct Case {
        const char* name;
        bool feedback;
        const char* mail;
        const char* sentMail;
    };
    int callbacks = 0;
    // Passing a callable is what turns the window into a feedback form; without a parameter it is
    // a bug report.
    const Value callback(Value::Callable([&callbacks](const Value::Array&) {
        ++callbacks;
        return Value();
    }));
    for (const Case c : {Case{"bug report", false, "", ""}, Case{"feedback", true, "", "FEEDBACK_"},
                         Case{"feedback with mail", true, "a&b=c@x", "FEEDBACK_a&b=c@x"}}) {
        SCOPED_TRACE(c.name);
        posts.clear();
        auto view = openReport(c.feedback ? callback : Value());
        typeAndSend(*view, c.mail, "line 1\nline 2 ü");
        ASSERT_EQ(posts.size(), 1u);
        const Value& form = posts[0].form;
        EXPECT_EQ(form.size(), 13u) << form.toJson();
        EXPECT_EQ(form["project_id"].asString(), "app-7");
        EXPECT_EQ(form["device_id"].asString(), "SDL 2.0");
        // The offset is subtracted: -60 minutes adds 3,600,000 ms, so 1,000,000,000 becomes
        // 1,003,600,000.
        EXPECT_EQ(form["user_time"].asNumber(), 1'000'000'000.0 + 60 * 60000) << "local wall-clock milliseconds";
        EXPECT_EQ(form["user_id"].asString(), "5526390041718422");
        EXPECT_EQ(form["user_locale"].asString(), "de");
        // Feedback puts a prefix before the address even when none was typed, while a bug report
        // adds nothing. The characters & and = are still unescaped in the form.
        EXPECT_EQ(form["user_email"].asString(), c.sentMail);
        EXPECT_EQ(form["user_message"].asString(), "line 1\nline 2 ü");
        EXPECT_EQ(form["version"].asString(), "1.2.3");
        EXPECT_EQ(form["soft_update"].asNumber(), 4);
        EXPECT_EQ(form["time"].asNumber(), 0);
        EXPECT_EQ(form["user_state"].asString(), "{}") << "JSON even for an empty profile";
        EXPECT_EQ(Value::parseJson(form["so"].asString())["uid"].asString(), "5526390041718422");
        EXPECT_EQ(form["platform"].asString(), "desktop");
        EXPECT_TRUE(f.manager.isOpened(BUSY));
        EXPECT_FALSE(view->inputMailField()->visible());
        // The busy window stays up until this answer; then the result window takes over, and its
        // button closes the report.
        posts[0].done(true);
        EXPECT_FALSE(f.manager.isOpened(BUSY));
        acknowledgeResult();
        EXPECT_FALSE(f.manager.isOpened(REPORT));
    }
    EXPECT_EQ(callbacks, 2) << "once per feedback send";
}

TEST_F(FeedbackWindows, ClosedTextsComeBackWithTheHintsClearedAndASuccessClearsTheMessage) {
    auto view = openReport();
    type(*view->inputMailField(), "me@example.org");
    type(*view->inputReportField(), "it froze");
    f.tap(*view->closeButton());
    EXPECT_FALSE(f.manager.isOpened(REPORT));
    EXPECT_EQ(view->infoMailTF()->text(), "mail hint") << "the hints are back while hidden";
    // Reopening puts the typed texts back, and a field that holds text must have its hint emptied,
    // or both would be drawn over each other.
    openReport();
    EXPECT_EQ(view->inputMailField()->text(), "me@example.org");
    EXPECT_EQ(view->inputReportField()->text(), "it froze");
    EXPECT_EQ(view->infoMailTF()->text(), "");
    EXPECT_EQ(view->infoTF()->text(), "");
    f.tap(*view->submitButton());
    // A success clears what was sent: the message in both modes, the address only after feedback.
    posts.back().done(true);
    acknowledgeResult();
    openReport();
    EXPECT_EQ(view->inputMailField()->text(), "me@example.org") << "a bug report keeps the e-mail";
    EXPECT_EQ(view->inputReportField()->text(), "");
    EXPECT_EQ(view->infoTF()->text(), "message hint");
    // The mode comes with the show parameter, so the open bug report is closed before the window
    // is shown as feedback.
    f.manager.hide(REPORT);

    const Value feedback(Value::Callable([](const Value::Array&) { return Value(); }));
    openReport(feedback);
    typeAndSend(*view, "x@y", "more levels");
    posts.back().done(true);
    acknowledgeResult();
    openReport();
    EXPECT_EQ(view->inputMailField()->text(), "");
    EXPECT_EQ(view->inputReportField()->text(), "");
}

TEST_F(FeedbackWindows, AFailureBringsTheFieldsBackAndSilenceFailsAfterTenSecondsForGood) {
    struct Case {
        const char* name;
        bool timeOut;
    };
    for (const Case c : {Case{"refused or unreachable", false}, Case{"no answer", true}}) {
        SCOPED_TRACE(c.name);
        posts.clear();
        statistics.records.clear();
        auto view = openReport();
        typeAndSend(*view, "me", "crash");
        if (c.timeOut) {
            // The two steps meet the limit from either side, 0.1 s before it and 0.1 s after it.
            f.scheduler.advanceTime(ReportComponentController::TIMEOUT - 0.1);
            EXPECT_FALSE(f.manager.isOpened(RESULT));
            f.scheduler.advanceTime(0.2);
            EXPECT_TRUE(posts[0].abandoned);
            // The window has already settled on failure, so a true arriving now must not turn the
            // result into a success.
            posts[0].done(true); // a late answer
        } else {
            posts[0].done(false);
        }
        f.tick();
        ASSERT_TRUE(f.manager.isOpened(RESULT));
        EXPECT_FALSE(controller<ReportResultComponentController>(RESULT)->success());
        EXPECT_FALSE(f.manager.isOpened(BUSY));
        // After a failure this tap leads back to the report with its text kept; after a success
        // the same tap would close it.
        acknowledgeResult();
        EXPECT_TRUE(f.manager.isOpened(REPORT));
        EXPECT_TRUE(view->inputReportField()->visible());
        EXPECT_EQ(view->inputReportField()->text(), "crash");
        EXPECT_EQ(actions(RESULT), (std::vector<std::string>{"show", "hide", "submit"}));
        for (const Value& r : statistics.records) {
            if (r["str1"].asString() == RESULT) {
                // A failure is written as 0 into each of the result window's records.
                EXPECT_EQ(r["int1"].asNumber(), 0);
            }
        }
        // Nothing is typed again, so the second post proves that the fields were kept. Its success
        // also empties the message for the next case.
        f.tap(*view->submitButton());
        EXPECT_EQ(posts.size(), 2u) << "the same texts go again";
        posts[1].done(true);
        acknowledgeResult();
    }
}

// --- personal data

TEST_F(FeedbackWindows, TheThreeTextsAndTheLegalPages) {
    show(DATA);
    auto view = viewer<PersonalDataComponentViewer>(DATA);
    EXPECT_EQ(view->idText()->text(), "ID: 77");
    EXPECT_EQ(view->gameVersionText()->text(), "Game version: 1.2.3");
    // A soft update of 0 is shown as 0 and not left blank.
    EXPECT_EQ(view->contentVersionText()->text(), "Content version: 0");
    f.tap(*view->termsOfUseButton());
    f.tap(*view->privacyPolicyButton());
    EXPECT_EQ(pages, (std::vector<std::string>{"https://legal.example/terms", "https://legal.example/privacy"}));
    EXPECT_EQ(actions(DATA), (std::vector<std::string>{"show", "terms", "privacy"}));
}

TEST_F(FeedbackWindows, DecliningRecordsTheRefusalAndChangesNothing) {
    show(DATA);
    f.tap(*viewer<PersonalDataComponentViewer>(DATA)->deleteButton());
    // The title is passed empty, so the joined line starts with the separator.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"|Delete?|Yes|No"}));
    no();
    EXPECT_EQ(actions(DATA), (std::vector<std::string>{"show", "delete", "cancelDelete"}));
    EXPECT_EQ(removals, 0);
    EXPECT_TRUE(f.manager.isOpened(DATA));
}

TEST_F(FeedbackWindows, AFailureOffersRetryWithoutASecondDialogAndOkClosesBoth) {
    show(DATA);
    f.tap(*viewer<PersonalDataComponentViewer>(DATA)->deleteButton());
    // Accepting starts the removal and hands over the callbacks; failed below is empty before
    // this.
    yes();
    EXPECT_TRUE(f.manager.isOpened(BUSY));
    failed();
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(BUSY));
    EXPECT_TRUE(f.manager.isOpened(FAIL));
    EXPECT_TRUE(f.manager.isOpened(DATA)) << "beneath the failure";
    // Retry starts a second removal straight from the failure window. The player has agreed once
    // already, so the dialog count stays at 1, but acceptDelete is recorded again.
    f.tap(*viewer<PersonalDataDeleteFailComponentViewer>(FAIL)->retryButton());
    EXPECT_FALSE(f.manager.isOpened(FAIL));
    EXPECT_TRUE(f.manager.isOpened(BUSY));
    EXPECT_EQ(removals, 2);
    EXPECT_EQ(dialogs.size(), 1u);
    failed();
    f.tick();
    // OK gives up the removal: the failure window and the data window beneath it both close, and
    // the mediators stay registered, so a later try is still possible.
    f.tap(*viewer<PersonalDataDeleteFailComponentViewer>(FAIL)->okButton());
    EXPECT_FALSE(f.manager.isOpened(FAIL));
    EXPECT_FALSE(f.manager.isOpened(DATA));
    EXPECT_EQ(actions(DATA), (std::vector<std::string>{"show", "delete", "acceptDelete", "acceptDelete", "hide"}));
    EXPECT_TRUE(mediators);
}

TEST_F(FeedbackWindows, ASuccessSendsItsLastRecordThenNothingAndItsOkEndsTheRun) {
    show(DATA);
    f.tap(*viewer<PersonalDataComponentViewer>(DATA)->deleteButton());
    yes();
    // The order matters: completeDelete is sent first, then the statistics are blocked, and only
    // then does the data window close, so that its hide record is dropped.
    removed();
    f.tick(2);
    EXPECT_EQ(actions(DATA), (std::vector<std::string>{"show", "delete", "acceptDelete", "completeDelete"}))
        << "no \"hide\" under the removed player's id";
    EXPECT_TRUE(statistics.blocked);
    EXPECT_FALSE(mediators);
    EXPECT_FALSE(f.manager.isOpened(BUSY));
    EXPECT_FALSE(f.manager.isOpened(DATA));
    ASSERT_TRUE(f.manager.isOpened(SUCCESS));
    EXPECT_EQ(quits, 0);
    // The run ends at this tap, not at the removal itself.
    f.tap(*viewer<PersonalDataDeleteSuccessComponentViewer>(SUCCESS)->okButton());
    EXPECT_EQ(quits, 1);
    // With the mediator gone, the delete button only records (and nothing records now).
    show(DATA);
    // The mediators are unregistered, so no dialog opens and the count is still the 1 from before.
    f.tap(*viewer<PersonalDataComponentViewer>(DATA)->deleteButton());
    EXPECT_EQ(dialogs.size(), 1u);
}

} // namespace
} // namespace wsp::test
