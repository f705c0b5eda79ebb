/*
 * Carries a launch from the first picture to the loading screen by way of the consent question.
 * start shows the best fitting launch image and sets a short timer; the timer calls onActivate,
 * which either opens the dialog, whose answer comes back to handler_dismiss, or goes on to
 * initDisplay. runnerConfig hands the launch texture to the loading screen, and displayCreated
 * takes the image down. Losing focus drops the timer and the dialog, and regaining it sets the
 * timer again, so the question returns while consent is unrecorded. In the ids these steps share,
 * zero means nothing is pending.
 */
#include "app/MobileApplication.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "core/Logger.h"
#include "core/progress/LaunchArt.h"
#include "core/sound/SoundManager.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"
#include "platform/render/PngIO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/texture/Texture.h"

namespace wsp {

namespace {

// A picture of the application folder, or none when it is missing or does not decode.
TexturePtr loadPicture(const StartupRunner::Config& c, const std::string& file, std::string* error) {
    const PixelImage image = loadPng((c.folders.application() / file).string(), error);
    if (image.width <= 0 || image.height <= 0) return nullptr;
    // With no backend to upload to, a texture of the same size stands in, so code that measures it
    // still gets the picture's dimensions.
    if (c.backend == nullptr) return Texture::withSize(image.width, image.height);
    return Texture::fromImage(*c.backend, image);
}

} // namespace

MobileApplication::MobileApplication(Services services, MobileServices mobile, bool isTest)
    : Application(std::move(services), isTest), _m(std::move(mobile)) {
    // Only the most preferred language counts; an empty list gives an empty tag and so en_US.
    _locale = localeFromLanguageTag(_m.languages.empty() ? std::string_view() : std::string_view(_m.languages.front()));
    // The parameter was moved from in the initialiser list, so this-> is needed to reach the
    // member function instead of the parameter of the same name.
    this->services().runner.locale = _locale;
    if (_m.config != nullptr) checkClientVersionForGivePrize(*_m.config, _m.version);
    Stage* stage = this->services().runner.stage;
    if (stage != nullptr) _resizeListener = stage->addEventListener(Stage::RESIZE, [this](const Event&) { fitLaunchImage(); });
}

// The delayed calls and the listeners capture this, so each has to be withdrawn before the object
// goes.
MobileApplication::~MobileApplication() {
    Scheduler* scheduler = services().runner.scheduler;
    if (_timerId != 0 && scheduler != nullptr) scheduler->cancel(_timerId);
    if (_enterCallId != 0 && scheduler != nullptr) scheduler->cancel(_enterCallId);
    disposeDialog();
    if (Stage* stage = services().runner.stage; stage != nullptr && _resizeListener != 0) {
        stage->removeEventListener(Stage::RESIZE, _resizeListener);
    }
    if (_launchImage) _launchImage->removeFromParent();
}

// The distance is the width difference plus 1.2 times the height difference, so a wrong height
// costs more. On a 1000 x 1000 screen an 1100 x 1000 image scores 100 and a 1000 x 1100 image 120,
// and the first wins. On a tie the earlier entry stays.
int MobileApplication::chooseLaunchImage(const std::vector<LaunchImage>& list, int w, int h) {
    int best = -1;
    std::int64_t bestDistance = INT_MAX;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double d = std::abs(list[i].width - w) + 1.2 * std::abs(list[i].height - h);
        // The fraction is dropped before comparing: one pixel off in height, 1.2, ties with one
        // pixel off in width.
        const auto distance = static_cast<std::int64_t>(std::min(d, static_cast<double>(INT_MAX)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The first table entry whose code occurs anywhere in the tag wins, so the table's order matters.
// "fr-CA" gives fr_FR; "pt-BR" matches none and falls back to en_US.
std::string MobileApplication::localeFromLanguageTag(std::string_view tag) {
    static constexpr std::pair<std::string_view, std::string_view> kLocales[] = {
        {"en", "en_US"}, {"ru", "ru_RU"}, {"fr", "fr_FR"}, {"de", "de_DE"}, {"es", "es_LA"}};
    for (const auto& [part, locale] : kLocales) {
        if (tag.find(part) != std::string_view::npos) return std::string(locale);
    }
    return "en_US";
}

int MobileApplication::compareVersions(std::string_view a, std::string_view b) {
    // Cuts the first part off the view and returns its number. A part that yields no number counts
    // as 0, and so does one that has run out, which makes "2" equal to "2.0".
    auto next = [](std::string_view& s) -> long long {
        const std::size_t dot = s.find('.');
        const std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
        long long n = 0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), n);
        return r.ec == std::errc() ? n : 0;
    };
    // Runs until both are used up, so extra parts still count: "1.2" against "1.2.1" gives -1.
    // "1.10" against "1.9" gives 1, since 10 is compared with 9 as a number.
    while (!a.empty() || !b.empty()) {
        const long long x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void MobileApplication::checkClientVersionForGivePrize(KeyValueStore& config, const std::string& version) {
    // On a first run nothing is stored, so the version is only recorded. Going from 1.9 to 1.10
    // sets the flag, and storing 1.10 keeps the next launch from setting it again.
    const std::string stored = config.get("rewarded_client_version").asString();
    // A downgrade or a reinstall of the same version is no update to reward.
    if (!stored.empty() && compareVersions(stored, version) < 0) config.set("need_to_give_prize_for_hard_update", 1);
    config.set("rewarded_client_version", version);
    config.flush();
}

void MobileApplication::start() {
    const StartupRunner::Config& c = services().runner;
    const int index = chooseLaunchImage(_launchImagesList, services().screenWidth, services().screenHeight);
    if (index >= 0) {
        // Kept even if the loading below fails: runnerConfig then tries the file again for the
        // loading screen.
        _launchImageFile = _launchImagesList[static_cast<std::size_t>(index)].file;
        std::string error;
        TexturePtr texture = loadPicture(c, _launchImageFile, &error);
        if (texture && c.stage != nullptr) {
            _launchTexture = texture;
            _launchImage = std::make_shared<LaunchArt>(texture);
            _launchImage->setName("launch_image");
            // Index 0 puts the image behind whatever else the stage holds.
            c.stage->addChildAt(_launchImage, 0);
            fitLaunchImage();
        } else {
            // The consent and the start-up still go on, over the background colour.
            log(*this, "the launch image", _launchImageFile, "cannot be shown:", error);
        }
    }
    startActivateTimer();
}

// Runs when the image is added and again on each stage resize; once displayCreated has dropped the
// image it does nothing.
void MobileApplication::fitLaunchImage() {
    Stage* stage = services().runner.stage;
    if (!_launchImage || stage == nullptr) return;
    _launchImage->fit(stage->stageWidth(), stage->stageHeight());
}

void MobileApplication::startActivateTimer() {
    Scheduler* scheduler = services().runner.scheduler;
    if (scheduler == nullptr) return;
    if (_timerId != 0) scheduler->cancel(_timerId);
    _timerId = scheduler->delayCall(0.001, [this] {
        // Cleared before onActivate, because this call is spent and the id must not be cancelled
        // later as if it were still waiting.
        _timerId = 0;
        onActivate();
    });
}

// Tries the current locale, then en_US, then returns the key itself, so a missing text shows as
// its key and not as a blank.
std::string MobileApplication::text(const std::string& key) const {
    const Value& entry = _m.loadingStrings[key];
    if (entry[_locale].isString()) return entry[_locale].asString();
    if (entry["en_US"].isString()) return entry["en_US"].asString();
    return key;
}

void MobileApplication::onActivate() {
    // Read afresh at each call, since this method runs again on every activation and after every
    // unanswered question.
    const bool needed = !statistics().consentRecorded();
    if (needed && _m.dialogs != nullptr && _m.dialogs->supported()) {
        statistics().sendGDPREvent("gdpr_show");
        // A dialog that is already open is kept, so two questions are not stacked.
        if (!_dialog) {
            std::string message = text("gdpr_window_text");
            // "Learn more" found no browser: the question says so and gives the address.
            if (_legalPageNotOpened) {
                std::string note = text("gdpr_no_browser");
                // The "=1=" mark gives way to the address; a text without the mark is used as it
                // is.
                if (const auto at = note.find("=1="); at != std::string::npos) note.replace(at, 3, _m.privacyPolicyAndTermsOfUseLink);
                message += "\n\n" + note;
            }
            // The order of the buttons matters: handler_dismiss takes index 0 as the legal page
            // and index 1 as consent.
            _dialog = _m.dialogs->showAlert(text("gdpr_window_title"), message,
                                            {text("gdpr_about_button"), text("gdpr_play_button")}, false);
            if (_dialog) {
                _dialogListener = _dialog->addEventListener(
                    Alert::CLOSED, [this](const Event& e) {
                        // An event without these fields reads as index -1 and shown, which leads
                        // to the question being asked again.
                        handler_dismiss(e.data()["index"].asInt(-1), e.data()["shown"].asBool(true));
                    });
            }
        }
        // Start-up waits here until handler_dismiss takes it on; when showAlert gave no dialog, it
        // falls through to initDisplay.
        if (_dialog) return;
    }
    // Without a dialog the game still starts; the preprocessor sends nothing until consent.
    initDisplay();
}

// Closes the question without taking an answer. The listener goes first, so that closing cannot
// reach handler_dismiss and set a new timer, and the local pointer keeps the alert alive while
// _dialog is already empty.
void MobileApplication::disposeDialog() {
    if (!_dialog) return;
    std::shared_ptr<Alert> dialog = std::move(_dialog);
    dialog->removeEventListener(Alert::CLOSED, _dialogListener);
    _dialogListener = 0;
    dialog->close(-1);
}

void MobileApplication::handler_dismiss(int index, bool shown) {
    if (!_dialog) return;
    _dialog->removeEventListener(Alert::CLOSED, _dialogListener);
    _dialogListener = 0;
    // Released before the branches below, so that the next onActivate finds no dialog and can show
    // a new one.
    _dialog.reset();
    if (!shown) {
        // Not on screen at all: asking again would only fail again, so start as without dialogs.
        log(*this, "the consent dialog cannot be shown; the game starts without it");
        initDisplay();
    } else if (index == 0) {
        statistics().sendGDPREvent("gdpr_terms");
        // A std::exception from openUrl ends here, so the timer below still starts; otherwise the
        // player would have neither a question nor a running game.
        try {
            if (_m.openUrl) {
                _m.openUrl(_m.privacyPolicyAndTermsOfUseLink);
            } else {
                log(*this, "no browser to open the legal page:", _m.privacyPolicyAndTermsOfUseLink);
                _legalPageNotOpened = true;
            }
        } catch (const std::exception& e) {
            log(*this, "the legal page cannot be opened:", e.what());
            _legalPageNotOpened = true;
        }
        // One question again per press: the browser need not take the focus away and back.
        startActivateTimer();
    } else if (index == 1) {
        if (_m.config != nullptr) {
            // The answer is stored and flushed before start-up goes on, so the next launch finds
            // it.
            _m.config->set(DesktopStatisticPreprocessor::CONSENT_KEY, true);
            _m.config->flush();
        }
        statistics().consentGiven();
        statistics().sendGDPREvent("gdpr_accept");
        initDisplay();
    } else {
        // Closed without either button, as with index -1: that is no answer, so the question comes
        // back.
        startActivateTimer();
    }
}

// Null while there is no runner, which is why the callers test the result.
SoundManager* MobileApplication::soundManager() { return runner() != nullptr ? &runner()->sound() : nullptr; }

void MobileApplication::application_stateDeactivateHandler() {
    // A check left pending could open the dialog while the application is inactive. A nonzero id
    // also proves that a scheduler issued it, so the pointer needs no test.
    if (_timerId != 0) {
        services().runner.scheduler->cancel(_timerId);
        _timerId = 0;
    }
    disposeDialog();
    if (_m.keepScreenAwake) _m.keepScreenAwake(false);
    if (runner() != nullptr) runner()->displayRoot().setVisible(false);
    if (SoundManager* sound = soundManager()) {
        sound->deprecated(true);
        sound->stop(false);
    }
}

void MobileApplication::application_stateActivateHandler() {
    if (_m.keepScreenAwake) _m.keepScreenAwake(true);
    SoundManager* sound = soundManager();
    // Lifted before play() below, just as deactivation sets it before stop().
    if (sound != nullptr) sound->deprecated(false);
    if (runner() != nullptr) {
        runner()->displayRoot().setVisible(true);
        if (sound != nullptr) sound->play();
        Scheduler* scheduler = services().runner.scheduler;
        // A second activation within 0.01 s replaces the waiting call, so enter() is reported once
        // for both.
        if (_enterCallId != 0) scheduler->cancel(_enterCallId);
        _enterCallId = scheduler->delayCall(0.01, [this] {
            _enterCallId = 0;
            statistics().enter();
        });
    }
    // Brings back a question that deactivation closed; with consent recorded it leads to
    // initDisplay instead.
    startActivateTimer();
}

void MobileApplication::displayCreated() {
    // The loading screen draws the launch image as its background from here on.
    if (_launchImage) {
        _launchImage->removeFromParent();
        _launchImage.reset();
        // Drops only this object's reference; a configuration already made by runnerConfig holds
        // its own.
        _launchTexture.reset();
    }
    Application::displayCreated();
}

void MobileApplication::initStatisticPreprocessor() {
    const Services& s = services();
    statistics().init();
    const Value& d = s.device;
    Value record = Value::object({{"event_type", "device_info"}, {"completed_levels_count", 0}, {"level_key", ""},
                                  {"cash", 0}, {"ltv", 0}, {"time_of_poor", 0}, {"sale_status", 0}});
    // The position decides the key: the entries become str1 to str17, so the device name is str2,
    // the machine str5, the system name str10, and the screen height and width str14 and str15.
    // The empty strings hold places, and removing one would shift all that follow.
    const std::string fields[] = {"", d["deviceName"].asString(), "", "", d["machine"].asString(), "", "", "", "",
                                  d["osName"].asString(), "desktop", d["osVersion"].asString(), "",
                                  std::to_string(s.screenHeight), std::to_string(s.screenWidth), "", ""};
    for (std::size_t i = 0; i < std::size(fields); ++i) record.set("str" + std::to_string(i + 1), fields[i]);
    statistics().extra(std::move(record));
}

StartupRunner::Config MobileApplication::runnerConfig() {
    // A copy, so the additions below leave the configuration held by the services as it was.
    StartupRunner::Config c = services().runner;
    c.statistics = &statistics();
    c.dialogs = _m.dialogs;
    c.openUrl = _m.openUrl;
    c.quit = _m.quit;
    c.texts = _m.loadingStrings;
    c.tips = _m.loadingPhrases;
    c.locale = _locale;
    // A picture that fails to load is logged and left null; the rest of the configuration is still
    // filled in.
    auto picture = [&](const std::string& file) {
        std::string error;
        TexturePtr t = loadPicture(c, file, &error);
        if (!t) log(*this, "the loading-screen picture", file, "cannot be read:", error);
        return t;
    };
    // The launch image is on screen already; the loading screen takes the same texture.
    if (!_launchImageFile.empty()) c.launchImage = _launchTexture ? _launchTexture : picture(_launchImageFile);
    c.tipPanel = picture("loading_tip_panel.png");
    c.barBackground = picture("progress_bg.png");
    c.barFiller = picture("progress_filler.png");
    c.button = picture("loading_play_button.png");
    c.buttonPressed = picture("loading_play_button_down.png");
    return c;
}

} // namespace wsp
