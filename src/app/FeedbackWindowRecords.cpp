/*
 * Builds the registry records of the feedback and personal data windows, each pairing a factory
 * for the viewer with one for the controller. Controller factories run when a window is made: they
 * read the StartupContext and the parent's controller chain then, not when the records are built.
 * The context is kept by pointer, so it must outlive the records. Where a service is missing, its
 * callback gives an empty value or does nothing. A report goes from its controller through `post`
 * into postForm, which keeps the loader alive until an outcome or a cancel.
 */
#include "app/FeedbackWindowRecords.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app/DesktopApplication.h"
#include "app/PageOpener.h"
#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/IEnvironmentController.h"
#include "core/ISystemController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/UserData.h"
#include "level/LevelServices.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"
#include "platform/net/UrlLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "service_windows/PersonalDataComponentController.h"
#include "service_windows/PersonalDataComponentViewer.h"
#include "service_windows/PersonalDataDeleteFailComponentController.h"
#include "service_windows/PersonalDataDeleteFailComponentViewer.h"
#include "service_windows/PersonalDataDeleteSuccessComponentController.h"
#include "service_windows/PersonalDataDeleteSuccessComponentViewer.h"
#include "service_windows/RatingComponentController.h"
#include "service_windows/RatingComponentViewer.h"
#include "service_windows/ReportComponentController.h"
#include "service_windows/ReportComponentViewer.h"
#include "service_windows/ReportResultComponentController.h"
#include "service_windows/ReportResultComponentViewer.h"
#include "services/environment/commands/GDPRRemoveDataEnvironmentCommand.h"
#include "services/environment/commands/GDPRShowConfirmDialogEnvironmentCommand.h"
#include "services/statistics/StatisticsPreprocessor.h"

namespace wsp {

namespace {

const char WINDOW[] = "window";
// The store pages of the mobile builds; a computer rates on the game's web page.
const char ANDROID_STORE_PAGE[] = "market://details?id=com.wispendale.game";
const char IOS_STORE_PAGE[] = "https://apps.apple.com/";

// `Viewer` sets both halves of a record: the second factory creates that type, and the first casts
// back to it before calling `make`. `make` is copied into the record and may run long after this
// call returns, so it must not capture locals by reference.
template <class Viewer, class Make>
std::shared_ptr<ComponentRegistryInfo> record(const char* key, std::int32_t depth, Make make) {
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [make](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The cast is unchecked. It holds as long as the viewer passed in came from this same
            // record's viewer factory.
            return make(static_cast<Viewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(args); },
        depth, 0, true, false, std::nullopt, std::string(WINDOW));
}

// Walks parent, system controller and system data, and gives null as soon as one link is missing.
// The result points into the system data and is not owned, so callers copy the fields they need
// while the window is being made.
const EnvironmentSettings* settingsOf(IBaseController* parent) {
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    SystemData* root = system != nullptr ? system->systemData() : nullptr;
    return root != nullptr ? &root->environment().settings() : nullptr;
}

} // namespace

double FeedbackWindowRecords::timezoneOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so the sign is turned: UTC+2 gives 7200 and returns
    // -120, UTC-5 gives -18000 and returns 300. The offset is that of the current moment, daylight
    // saving included.
    return -static_cast<double>(local.tm_gmtoff) / 60.0;
}

std::string FeedbackWindowRecords::runtimeDeviceId() {
    SDL_version sdl;
    // Asks the SDL library that is loaded at run time, which can differ from the headers the
    // program was built with.
    SDL_GetVersion(&sdl);
    // A desktop's runtime is SDL: its version stands where a phone names its system.
    return "SDL " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." + std::to_string(sdl.patch);
}

std::function<void(const std::string&)> FeedbackWindowRecords::pageOpener(StartupContext& context) {
    PageOpener::Services s;
    s.openUrl = context.openUrl;
    s.dialogs = context.dialogs;
    ApplicationServices* services = context.services;
    // Localization is looked up on each call, with `value` as the text's single argument. Without
    // it the bare key is returned and `value` is dropped.
    s.text = [services](const std::string& key, const std::string& value) {
        ILocalization* texts = services != nullptr ? services->localization() : nullptr;
        return texts != nullptr ? texts->getLocalizedText(key, Value::Array{Value(value)}) : key;
    };
    return PageOpener::function(std::move(s));
}

// Starts one POST and returns the call that abandons it. `done` runs at most once: the outcome and
// the cancel both clear the shared `finish`, so whichever comes first silences the other.
std::function<void()> FeedbackWindowRecords::postForm(HttpClient* http, Scheduler* scheduler, const std::string& url,
                                                      const Value& form, std::function<void(bool)> done) {
    // `done` is not called on this path. The empty function returned is the caller's only sign
    // that nothing was sent, and it must be tested before it is called.
    if (http == nullptr || scheduler == nullptr || url.empty()) {
        log("FeedbackWindowRecords", "no bug-report collector: the report fails");
        return {};
    }
    // The holder owns the loader until the outcome; a loader is never destroyed inside its own
    // listener, so the outcome lets it go one frame later.
    auto holder = std::make_shared<std::shared_ptr<UrlLoader>>(std::make_shared<UrlLoader>(*http));
    // A plain pointer for the COMPLETE listener, which needs the status before `answered` empties
    // the holder. It owns nothing.
    UrlLoader* raw = holder->get();
    auto finish = std::make_shared<ReportComponentController::Done>(std::move(done));
    // The three listeners each get a copy of this lambda, but the copies share `holder` and
    // `finish`. The loader's listeners in turn keep `holder` alive, a ring that opens only when
    // the loader is moved out here or reset by the cancel.
    auto answered = [holder, finish, scheduler](bool sent) {
        // An empty `finish` means the post was already answered or abandoned, so a late event ends
        // here.
        if (!*finish) return;
        // The callback is taken out and cleared before it is called, so if it triggers another
        // event or the cancel, it cannot run a second time.
        ReportComponentController::Done call = std::move(*finish);
        *finish = nullptr;
        // Moving the loader out leaves the holder empty, so a cancel after the outcome finds
        // nothing to close. The scheduled empty lambda then carries the last planned reference,
        // and the loader outlives the listener that is still running.
        std::shared_ptr<UrlLoader> keep = std::move(*holder);
        scheduler->delayCallByFrames(0, [keep] {});
        call(sent);
    };
    UrlLoader* loader = raw;
    loader->addEventListener(UrlLoader::COMPLETE, [raw, answered](const Event&) {
        // A completed load is not yet a success: 204 counts as sent, while 302, 404 or 500 count
        // as failed.
        answered(raw->status() >= 200 && raw->status() < 300);
    });
    loader->addEventListener(UrlLoader::IO_ERROR, [answered](const Event&) { answered(false); });
    loader->addEventListener(UrlLoader::SECURITY_ERROR, [answered](const Event&) { answered(false); });
    UrlRequest request = StatisticsPreprocessor::prepareURLRequest(form, url, "POST");
    request.timeoutSeconds = ReportComponentController::TIMEOUT;
    // Loading starts only after the listeners are attached, so that an early outcome is not
    // missed.
    loader->load(request);
    // `finish` is cleared before close(), so an event raised by closing cannot reach `done`. The
    // holder may already be empty, which makes the call harmless after an outcome or when
    // repeated.
    return [holder, finish] {
        *finish = nullptr;
        if (*holder) (*holder)->close();
        holder->reset();
    };
}

namespace {

std::shared_ptr<ComponentRegistryInfo> rating(StartupContext& context) {
    StartupContext* ctx = &context;
    return record<RatingComponentViewer>(RatingComponentController::COMPONENT_NAME, 20011, [ctx](RatingComponentViewer& v, IBaseController* p) {
        const LevelServices level = LevelServices::resolve(p, ctx->services);
        RatingComponentController::Services s;
        s.user = level.user;
        s.statistics = level.statistics;
        s.config = ctx->config;
        // Without settings the two platform fields keep their defaults and the window is still
        // made.
        if (const EnvironmentSettings* settings = settingsOf(p)) {
            s.platform = settings->platform;
            s.platformAppID = settings->platformAppID;
        }
        // All three store pages are handed over whatever the platform; no choice is made between
        // them here.
        s.androidStorePage = ANDROID_STORE_PAGE;
        s.iosStorePage = IOS_STORE_PAGE;
        s.desktopStorePage = DesktopApplication::RATING_PAGE;
        if (level.urls != nullptr) s.share = level.urls->share();
        s.openPage = FeedbackWindowRecords::pageOpener(*ctx);
        return std::make_shared<RatingComponentController>(v, p, std::move(s));
    });
}

std::shared_ptr<ComponentRegistryInfo> report(StartupContext& context) {
    StartupContext* ctx = &context;
    return record<ReportComponentViewer>(ReportComponentController::COMPONENT_NAME, 40000, [ctx](ReportComponentViewer& v, IBaseController* p) {
        const LevelServices level = LevelServices::resolve(p, ctx->services);
        ReportComponentController::Services s;
        s.user = level.user;
        s.statistics = level.statistics;
        // Stays empty when the settings cannot be reached. postForm then refuses the post instead
        // of sending it nowhere.
        std::string url;
        if (const EnvironmentSettings* settings = settingsOf(p)) {
            s.platformAppID = settings->platformAppID;
            s.version = settings->platformVersion;
            s.platform = settings->platform;
            url = settings->bugsServerURL;
        }
        s.deviceId = FeedbackWindowRecords::runtimeDeviceId();
        // The pointer is copied when the window is made, so a later change of the context's
        // statistics does not reach this window. Each callback checks it for null.
        IStatisticsPreprocessor* statistics = ctx->statistics;
        s.uid = [statistics] { return statistics != nullptr ? statistics->getUID() : std::string(); };
        s.locale = [statistics] { return statistics != nullptr ? statistics->getUserLocale() : std::string(); };
        s.softUpdate = [statistics] { return statistics != nullptr ? statistics->softUpdateVersion() : 0; };
        s.nowMs = [] {
            // Wall-clock milliseconds since the Unix epoch. A double holds whole numbers exactly
            // up to 2^53, far above present values.
            return static_cast<double>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        };
        s.timezoneOffsetMinutes = FeedbackWindowRecords::timezoneOffsetMinutes;
        UserData* user = level.user;
        // The profile is written out when the callback runs, not when the window opens, so the
        // report carries the state of that moment. Without a user it is an empty object.
        s.userState = [user] {
            Value state = Value::object();
            if (user != nullptr) user->writeExternal(state);
            return state;
        };
        KeyValueStore* config = ctx->config;
        s.store = [config] { return config != nullptr ? Value(config->data()) : Value::object(); };
        // `serverServices` is itself a callable that may be unset, so it is tested before the
        // call. A null client is passed on and makes postForm refuse.
        HttpClient* http = ctx->serverServices ? ctx->serverServices().http : nullptr;
        Scheduler* scheduler = ctx->scheduler;
        // The cancel function from postForm is returned unchanged to the controller, an empty one
        // included.
        s.post = [http, scheduler, url](const Value& form, ReportComponentController::Done done) {
            return FeedbackWindowRecords::postForm(http, scheduler, url, form, std::move(done));
        };
        return std::make_shared<ReportComponentController>(v, p, std::move(s));
    });
}

std::shared_ptr<ComponentRegistryInfo> personalData(StartupContext& context) {
    StartupContext* ctx = &context;
    return record<PersonalDataComponentViewer>(
        PersonalDataComponentController::COMPONENT_NAME, 40000, [ctx](PersonalDataComponentViewer& v, IBaseController* p) {
            const LevelServices level = LevelServices::resolve(p, ctx->services);
            PersonalDataComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            if (const EnvironmentSettings* settings = settingsOf(p)) {
                s.termsOfUseLink = settings->termsOfUseLink;
                s.privacyPolicyLink = settings->privacyPolicyLink;
            }
            s.openPage = FeedbackWindowRecords::pageOpener(*ctx);
            IStatisticsPreprocessor* statistics = ctx->statistics;
            s.uid = [statistics] { return statistics != nullptr ? statistics->getUID() : std::string(); };
            s.clientVersion = [statistics] { return statistics != nullptr ? statistics->getClientVersion() : std::string(); };
            s.softUpdate = [statistics] { return statistics != nullptr ? statistics->softUpdateVersion() : 0; };
            s.sendCompleteDeleteEvent = [statistics] {
                if (statistics != nullptr) statistics->sendCompleteDeleteEvent();
            };
            s.blockSendStatistics = [statistics](bool on) {
                if (statistics != nullptr) statistics->blockSendStatistics(on);
            };
            // Captures the parent as a plain pointer and walks the chain anew for each callback
            // below, so the parent must outlive the controller that holds them.
            auto environment = [p]() -> IEnvironmentController* {
                ISystemController* system = p != nullptr ? p->systemController() : nullptr;
                return system != nullptr ? system->environmentController() : nullptr;
            };
            // False both when there is no environment controller and when it lacks this mediator.
            s.hasRemovalMediator = [environment] {
                IEnvironmentController* e = environment();
                return e != nullptr && e->hasMediator(IEnvironmentController::GDPR_MEDIATOR);
            };
            // With no environment controller neither callback is run from here, so a caller must
            // not count on an answer. The same goes for `removeData` below.
            s.confirm = [environment](const std::string& title, const std::string& message, const std::string& yes,
                                      const std::string& no, std::function<void()> yesCallback, std::function<void()> noCallback) {
                if (IEnvironmentController* e = environment()) {
                    e->sendCommand(GDPRShowConfirmDialogEnvironmentCommand(title, message, yes, no, std::move(yesCallback),
                                                                           std::move(noCallback)));
                }
            };
            s.removeData = [environment](std::function<void()> success, std::function<void()> fail) {
                if (IEnvironmentController* e = environment()) {
                    e->sendCommand(GDPRRemoveDataEnvironmentCommand(std::move(success), std::move(fail)));
                }
            };
            s.unregisterMediators = [environment] {
                if (IEnvironmentController* e = environment()) e->unregisterMediators();
            };
            return std::make_shared<PersonalDataComponentController>(v, p, std::move(s));
        });
}

} // namespace

// The result, failure and success windows take depth 40001, one more than the 40000 of the report
// and personal data windows they belong to.
std::vector<std::shared_ptr<ComponentRegistryInfo>> FeedbackWindowRecords::records(StartupContext& context) {
    StartupContext* ctx = &context;
    return {rating(context),
            report(context),
            record<ReportResultComponentViewer>(ReportResultComponentController::COMPONENT_NAME, 40001,
                                                [ctx](ReportResultComponentViewer& v, IBaseController* p) {
                                                    const LevelServices level = LevelServices::resolve(p, ctx->services);
                                                    return std::make_shared<ReportResultComponentController>(
                                                        v, p, ReportResultComponentController::Services{level.user, level.statistics});
                                                }),
            personalData(context),
            record<PersonalDataDeleteFailComponentViewer>(PersonalDataDeleteFailComponentController::COMPONENT_NAME, 40001,
                                                          [](PersonalDataDeleteFailComponentViewer& v, IBaseController* p) {
                                                              return std::make_shared<PersonalDataDeleteFailComponentController>(v, p);
                                                          }),
            record<PersonalDataDeleteSuccessComponentViewer>(
                PersonalDataDeleteSuccessComponentController::COMPONENT_NAME, 40001,
                [ctx](PersonalDataDeleteSuccessComponentViewer& v, IBaseController* p) {
                    // `ctx->quit` is read when this window is made, so it has to be set in the
                    // context by then, not before the records are built.
                    return std::make_shared<PersonalDataDeleteSuccessComponentController>(v, p, ctx->quit);
                })};
}

} // namespace wsp
