/*
 * Adapts the mobile application to the desktop by giving the start-up runner six environment
 * mediators, each a name with a factory that fills its services when called. Much of what the
 * mediators need is looked up through runner() at the moment of use, with null or empty answers
 * until it exists. Work that has to wait until the application is in front passes through
 * whenActive(), whose queue is emptied by the "activate" event. The functions at the end assemble
 * the settings and the statistics services from their arguments, the clocks and the device.
 */
#include "app/DesktopApplication.h"

#include <chrono>
#include <ctime>

#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/UserData.h"
#include "data/UserStatisticData.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "platform/app/Runtime.h"
#include "platform/localization/ILocalization.h"
#include "services/environment/CoreMobileEnvironmentMediator.h"
#include "services/environment/FirebaseEnvironmentMediator.h"
#include "services/environment/GoViralEnvironmentMediator.h"
#include "services/environment/MobileAdjustEnvironmentMediator.h"
#include "services/environment/MobileAdMobEnvironmentMediator.h"
#include "services/environment/MobileGDPREnvironmentMediator.h"
#include "core/ApplicationServices.h"
#include "core/IEnvironmentController.h"
#include "platform/net/UrlLoader.h"
#include "platform/anim/Scheduler.h"
#include "core/IVideoAdController.h"
#include "core/sound/SoundManager.h"
#include "platform/files/Folders.h"
#include "platform/native/DeviceInfo.h"

namespace wsp {

namespace {

// The connection test's GET: done(true) once the page's server answered at all, whatever its
// status; done(false) when no answer came. The loader lives until then or until abandoned.
std::function<void()> fetchPage(HttpClient* http, Scheduler* scheduler, const std::string& url, std::function<void(bool)> done) {
    // The empty function returned here means that nothing was started: done is dropped uncalled,
    // and a caller must test the result before calling it to abandon the request.
    if (http == nullptr || scheduler == nullptr) return {};
    // The holder owns the loader until the outcome; a loader is never destroyed inside its own
    // listener, so the outcome lets it go one frame later.
    auto holder = std::make_shared<std::shared_ptr<UrlLoader>>(std::make_shared<UrlLoader>(*http));
    // The listeners added below hold the holder, and the holder owns the loader, which is a cycle.
    // An outcome breaks it by moving the loader out, abandoning breaks it by resetting the holder.
    UrlLoader* loader = holder->get();
    // The callback is shared between the listeners and the returned function, so clearing it in
    // one place silences all of them.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto answered = [holder, finish, scheduler](bool online) {
        // The first outcome wins: a second event, or one that arrives after abandoning, finds the
        // callback empty and stops here.
        if (!*finish) return;
        // The callback is moved out and the shared one set to null before the call. The explicit
        // null is needed because a moved-from std::function has no specified state, and the test
        // above relies on it being empty.
        std::function<void(bool)> call = std::move(*finish);
        *finish = nullptr;
        // From here the holder is empty, so the returned function, if called later, has no loader
        // left to close.
        std::shared_ptr<UrlLoader> keep = std::move(*holder);
        // The lambda does nothing when run; its capture is what matters, as it keeps the loader
        // alive until the scheduler lets the call go.
        scheduler->delayCallByFrames(0, [keep] {});
        // The call comes last, when the state is already settled, so done may itself abandon the
        // request without harm to this outcome.
        call(online);
    };
    loader->addEventListener(UrlLoader::COMPLETE, [answered](const Event&) { answered(true); });
    // An error status is still an answer of the server; only "io" errors carry one.
    loader->addEventListener(UrlLoader::IO_ERROR, [answered](const Event& e) { answered(e.data()["kind"].asString() == "io"); });
    loader->addEventListener(UrlLoader::SECURITY_ERROR, [answered](const Event&) { answered(false); });
    // The request starts after the listeners are in place, so an outcome cannot come before there
    // is someone to hear it.
    loader->load(UrlRequest::get(url, MobileGDPREnvironmentMediator::TIMEOUT, 64 * 1024));
    // Abandons the request without calling done. The callback is cleared before close(), so an
    // event raised by closing would find nothing to call.
    return [holder, finish] {
        *finish = nullptr;
        if (*holder) (*holder)->close();
        holder->reset();
    };
}

} // namespace

// The services are moved into the base, but mobile is not, because its dialogs are still read
// after the base has been constructed.
DesktopApplication::DesktopApplication(Services services, MobileServices mobile, bool isTest, NativeServices native)
    : MobileApplication(std::move(services), mobile, isTest), _native(std::move(native)), _dialogs(mobile.dialogs) {
    if (_native.application != nullptr) {
        _deactivateListener = _native.application->addEventListener("deactivate", [this](const Event&) { _active = false; });
        _activateListener = _native.application->addEventListener("activate", [this](const Event&) {
            // The flag is set before the queue runs, so a queued call that uses whenActive() again
            // runs its new work at once. With A and B waiting, a call C asked for by A runs inside
            // A and therefore before B.
            _active = true;
            // The calls are taken into a local list first, so that one which changes _deferred
            // cannot disturb the loop over it. The clear() after it is there because a moved-from
            // vector is not promised to be empty.
            std::vector<std::function<void()>> calls = std::move(_deferred);
            _deferred.clear();
            for (auto& call : calls) call();
        });
    }
}

DesktopApplication::~DesktopApplication() {
    // Both listeners capture this object, so they must be gone before it is. The native
    // application is used here again and therefore has to outlive this object.
    if (_native.application != nullptr) {
        _native.application->removeEventListener("deactivate", _deactivateListener);
        _native.application->removeEventListener("activate", _activateListener);
    }
}

// While the application is active the call runs before this function returns, so callers must be
// ready for that. Otherwise it waits, and waiting calls run in the order they were added.
void DesktopApplication::whenActive(std::function<void()> call) {
    if (_active) {
        call();
    } else {
        _deferred.push_back(std::move(call));
    }
}

StartupRunner::Config DesktopApplication::runnerConfig() {
    // The base fills the whole configuration first and only the mediator list is replaced, so
    // other values set by the base are kept.
    StartupRunner::Config c = MobileApplication::runnerConfig();
    c.registeredMediators = registeredMediators();
    return c;
}

std::vector<EnvironmentMediatorClass> DesktopApplication::registeredMediators() {
    // The lambdas below name settings in their capture lists, which copies the whole object
    // although this is a reference. A factory thus keeps the settings as they were when the list
    // was made. They also hold this object by plain pointer, so it must outlive them.
    const EnvironmentSettings& settings = services().runner.settings;
    std::vector<EnvironmentMediatorClass> list;
    list.push_back({"wsp::CoreMobileEnvironmentMediator", [this, settings](IBaseController* parent) {
                        CoreMobileEnvironmentMediator::Services s;
                        s.notifications = _native.notifications;
                        s.dialogs = _dialogs;
                        s.application = _native.application;
                        s.fetchText = _native.fetchText;
                        // The text table is looked up for each key, since the runner or its
                        // localization may not be there yet; nullopt says that no table was
                        // available.
                        s.text = [this](const std::string& key) -> std::optional<std::string> {
                            ILocalization* texts = runner() != nullptr ? runner()->services().localization() : nullptr;
                            if (texts == nullptr) return std::nullopt;
                            return texts->getLocalizedText(key);
                        };
                        s.random = _native.random;
                        s.nowMs = _native.nowMs;
                        s.platformVersion = settings.platformVersion;
                        s.versionUrl = settings.versionUrl;
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<CoreMobileEnvironmentMediator>(parent, std::move(s)));
                    }});
    list.push_back({"wsp::MobileGDPREnvironmentMediator", [this, settings](IBaseController* parent) {
                        MobileGDPREnvironmentMediator::Services s;
                        s.termsOfUseLink = settings.termsOfUseLink;
                        s.debug = debugEnabled();
                        // The runner is asked when the factory runs, and the scheduler found then
                        // stays with the mediator. If it is null, fetchPage below starts nothing
                        // and returns an empty function.
                        ApplicationServices* app = runner() != nullptr ? &runner()->services() : nullptr;
                        s.scheduler = app != nullptr ? app->scheduler : nullptr;
                        s.environment = [this]() -> IEnvironmentController* {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            return system != nullptr ? system->environmentController() : nullptr;
                        };
                        HttpClient* http = _native.http;
                        // The scheduler and the client are copied into locals because s is moved
                        // into the mediator below, and the lambda must not refer to it.
                        Scheduler* scheduler = s.scheduler;
                        s.fetchPage = [http, scheduler](const std::string& url, std::function<void(bool)> done) {
                            return fetchPage(http, scheduler, url, std::move(done));
                        };
                        s.deleteUser = [this](std::function<void()> success, std::function<void()> fail) {
                            // The queue is emptied first: no record of the player may reach the
                            // collector after the removal has deleted his records there.
                            DesktopStatisticPreprocessor& records = statistics();
                            // The removal goes on inside this callback, and the game is looked up
                            // only there, so it is the state after the queue step that counts.
                            // Each path calls dataRemovalEnded before the caller's success or
                            // fail, so the statistics already know the result when the caller
                            // hears it.
                            records.dataRemovalStarted([this, &records, success = std::move(success), fail = std::move(fail)] {
                                ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                                auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
                                // With no game or no user controller nothing can be deleted; the
                                // removal is ended as failed, so that the one begun above is not
                                // left open.
                                if (game == nullptr || game->userController() == nullptr) {
                                    records.dataRemovalEnded(false);
                                    if (fail) fail();
                                    return;
                                }
                                game->userController()->deleteUser(
                                    [&records, success] {
                                        records.dataRemovalEnded(true);
                                        if (success) success();
                                    },
                                    [&records, fail] {
                                        records.dataRemovalEnded(false);
                                        if (fail) fail();
                                    });
                            });
                        };
                        s.whenActive = [this](std::function<void()> call) { whenActive(std::move(call)); };
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<MobileGDPREnvironmentMediator>(parent, std::move(s)));
                    }});
    list.push_back({"wsp::MobileAdMobEnvironmentMediator", [this, settings](IBaseController* parent) {
                        MobileAdMobEnvironmentMediator::Services s;
                        s.ads = _native.ads;
                        s.googleApiAvailability = settings.GoogleApiAvailability;
                        s.appKey = settings.adMobAppKey;
                        s.unitKey = settings.adMobUnitKey;
                        // The ad controller is looked up at each call, while the stage, scheduler
                        // and sound below are fixed when the factory runs. Null means that there
                        // is no game yet or that its controller has another type.
                        s.videoAdController = [this]() -> IVideoAdController* {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
                            return game != nullptr ? dynamic_cast<IVideoAdController*>(game->videoAdController()) : nullptr;
                        };
                        ApplicationServices* app = runner() != nullptr ? &runner()->services() : nullptr;
                        s.stage = app != nullptr ? app->stage : nullptr;
                        s.scheduler = app != nullptr ? app->scheduler : nullptr;
                        SoundManager* sound = app != nullptr ? app->sound : nullptr;
                        // The sound manager pointer is captured by value, so the callback outlives
                        // this factory; with no sound manager muting does nothing.
                        s.muteSounds = [sound](bool on) {
                            if (sound != nullptr) sound->muteAllSounds(on);
                        };
                        s.muteMusic = [sound](bool on) {
                            if (sound != nullptr) sound->muteAllMusic(on);
                        };
                        // Finds the profile anew at each call, so the saved flags below are those
                        // of the current user data. It gives null when there is no system, no root
                        // data or a profile of another type.
                        auto user = [this]() -> UserData* {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            SystemData* root = system != nullptr ? system->systemData() : nullptr;
                            return root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
                        };
                        // Without a profile both saved flags read as false, that is, not muted.
                        s.savedSoundMuted = [user] { return user() != nullptr && user()->getSoundMuted(); };
                        s.savedMusicMuted = [user] { return user() != nullptr && user()->getMusicMuted(); };
                        s.whenActive = [this](std::function<void()> call) { whenActive(std::move(call)); };
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<MobileAdMobEnvironmentMediator>(parent, std::move(s)));
                    }});
    list.push_back({"wsp::GoViralEnvironmentMediator", [this, settings](IBaseController* parent) {
                        GoViralEnvironmentMediator::Services s;
                        s.social = _native.social;
                        s.facebookID = settings.facebookID;
                        // Null steps on the way to the product end in nullopt. A product that
                        // lacks a currency or a quantity still gives a checkout, with an empty
                        // currency or a price of 0. A quantity of 499 becomes 4.99, as dividing by
                        // 100.0 keeps the fraction.
                        s.checkout = [this](const std::string& ident) -> std::optional<GoViralEnvironmentMediator::Checkout> {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            IBankController* bank = system != nullptr ? system->bankController() : nullptr;
                            const std::shared_ptr<IBankProductData> product =
                                bank != nullptr ? bank->getProductByUniqueIdent(ident) : nullptr;
                            if (!product) return std::nullopt;
                            // The pack's price: its statistic quantity is that price in cents.
                            return GoViralEnvironmentMediator::Checkout{product->currency().value_or(""),
                                                                        product->statisticQuantity().value_or(0) / 100.0};
                        };
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<GoViralEnvironmentMediator>(parent, std::move(s)));
                    }});
    list.push_back({"wsp::FirebaseEnvironmentMediator", [this](IBaseController* parent) {
                        FirebaseEnvironmentMediator::Services s;
                        s.reporter = _native.crashReporter;
                        // The identifier is asked of the statistics when the mediator wants it,
                        // not when the mediator is built.
                        s.uid = [this] { return statistics().getUID(); };
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<FirebaseEnvironmentMediator>(parent, std::move(s)));
                    }});
    list.push_back({"wsp::MobileAdjustEnvironmentMediator", [this, settings](IBaseController* parent) {
                        MobileAdjustEnvironmentMediator::Services s;
                        s.client = _native.attribution;
                        s.platform = settings.platform;
                        s.appToken = settings.adjustAppToken;
                        s.debug = debugEnabled();
                        s.statistics = &statistics();
                        // The result points into the profile and is not owned by the caller. It is
                        // looked up again at each call, so it should be used at once and not kept.
                        s.userStatistic = [this]() -> UserStatisticData* {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            SystemData* root = system != nullptr ? system->systemData() : nullptr;
                            auto* user = root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
                            return user != nullptr ? &user->getStatisticData() : nullptr;
                        };
                        // When there is no game or user controller the request is dropped without
                        // a report, so the caller cannot tell that nothing was saved.
                        s.saveUser = [this] {
                            ISystemController* system = runner() != nullptr ? runner()->systemController() : nullptr;
                            auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
                            if (game != nullptr && game->userController() != nullptr) game->userController()->saveUser();
                        };
                        s.whenActive = [this](std::function<void()> call) { whenActive(std::move(call)); };
                        return std::unique_ptr<BaseEnvironmentMediator>(
                            std::make_unique<MobileAdjustEnvironmentMediator>(parent, std::move(s)));
                    }});
    return list;
}

void DesktopApplication::start() {
    // The list is filled before the base start, so it is ready for whatever runs there. File names
    // do not follow one rule: 1080 by 1920 takes 1920.png, while 1080.png belongs to 1080 by 2248,
    // so a name cannot be worked out from the size.
    _launchImagesList = {{600, 1024, "600.png"}, {800, 1280, "800.png"}, {1080, 1920, "1920.png"}, {1080, 2248, "1080.png"}};
    MobileApplication::start();
}

// Fields not set here, such as versionUrl and the AdMob and Adjust keys, keep the defaults of
// EnvironmentSettings.
EnvironmentSettings DesktopApplication::settings(const std::string& version) {
    EnvironmentSettings s;
    s.platform = EnvironmentSettings::DESKTOP;
    s.platformVersion = version;
    // The conversion to std::string is needed for the joining, as two plain character arrays
    // cannot be added. The two links lead to different anchors of one page.
    s.privacyPolicyLink = std::string(LEGAL_PAGE) + "#privacy";
    s.termsOfUseLink = std::string(LEGAL_PAGE) + "#terms";
    s.privacyPolicyAndTermsOfUseLink = LEGAL_PAGE;
    s.GoogleApiAvailability = true;
    return s;
}

DesktopStatisticPreprocessor::Services DesktopApplication::statisticsServices(KeyValueStore& config,
                                                                              const std::filesystem::path& storage,
                                                                              Runtime& runtime, HttpClient& http,
                                                                              std::mt19937_64& random, int screenWidth,
                                                                              int screenHeight, bool steppedClock) {
    DesktopStatisticPreprocessor::Services s;
    // The config, scheduler, stage and client are passed as addresses, so they must outlive the
    // statistics that receive these services.
    s.config = &config;
    s.storage = storage;
    s.scheduler = &runtime.scheduler();
    s.stage = &runtime.stage();
    s.http = &http;
    const auto started = std::chrono::steady_clock::now();
    // A stepped run takes its time from the runtime, so measured intervals follow the steps and
    // not the real duration. The factor turns seconds into milliseconds: 2.5 becomes 2500.
    if (steppedClock) {
        Runtime* stepped = &runtime;
        s.monotonicMs = [stepped] { return stepped->time() * 1000; };
    } else {
        // Counts from the moment this function ran, as started is captured by value. The steady
        // clock never goes back, so a change of the system time does not upset differences between
        // two readings.
        s.monotonicMs = [started] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        };
    }
    // This is wall-clock time in whole milliseconds since the Unix epoch. Unlike the monotonic
    // time it can jump when the system clock is set, so it suits dates and not durations.
    s.deviceMs = [] {
        return static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, and the sign is turned: two hours east is 7200, which
    // gives -120, and five hours west is -18000, which gives 300. The value is taken once, so a
    // later change to or from summer time is not seen.
    s.timeOffsetMinutes = -static_cast<double>(local.tm_gmtoff) / 60;
    // The engine is held by reference and shared with its other users, so it must outlive these
    // callbacks, and each identifier or digit drawn moves its sequence on.
    s.guid = [&random] { return DeviceInfo::createGuid(random); };
    // The remainder keeps the result between 0 and 9: a draw of 1237 gives 7.
    s.digit = [&random] { return static_cast<int>(random() % 10); };
    const std::vector<std::string> languages = DeviceInfo::preferredLanguages(Folders::processEnvironment());
    // The first preferred language is taken, with "en" when the device names none, so front() is
    // not called on an empty list. The default locale below gets the same value.
    s.deviceLanguage = languages.empty() ? std::string("en") : languages.front();
    s.defaultLocale = s.deviceLanguage;
    const Value d = DeviceInfo::description();
    // The keys are fixed names, so an entry's meaning depends on its number and not on its place
    // in the list. The entries str10 and str11 follow from the pointer size: where a pointer has 8
    // bytes they are false and true, where it has 4 they are true and false.
    s.capabilities = Value::object({{"str1", d["osName"].asString() + " " + d["osVersion"].asString()},
                                    {"str2", "SDL"},
                                    {"str3", false},
                                    {"str4", d["machine"].asString()},
                                    {"str5", true},
                                    {"str6", ""},
                                    {"str7", "Desktop"},
                                    {"str8", std::to_string(screenWidth)},
                                    {"str9", std::to_string(screenHeight)},
                                    {"str10", sizeof(void*) == 4},
                                    {"str11", sizeof(void*) == 8},
                                    {"str12", WISPENDALE_VERSION}});
    return s;
}

SQLLitePreprocessorStatisticsSender::Services DesktopApplication::senderServices(const std::filesystem::path& storage,
                                                                                 Runtime& runtime, HttpClient& http,
                                                                                 std::mt19937_64& random,
                                                                                 SQLLitePreprocessorStatisticsSender::RecordHook queued) {
    SQLLitePreprocessorStatisticsSender::Services s;
    // The main queue and scheduler belong to the runtime and the client to the caller; the sender
    // gets their addresses only, so they must stay alive while it works.
    s.queue = &runtime.mainQueue();
    s.scheduler = &runtime.scheduler();
    s.http = &http;
    s.storage = storage;
    // Identifiers come from the engine passed in, again by reference, so a run with a seeded
    // engine repeats them only if its draws come in the same order.
    s.guid = [&random] { return DeviceInfo::createGuid(random); };
    s.queued = std::move(queued);
    return s;
}

} // namespace wsp
