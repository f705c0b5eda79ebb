#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Alert;
class DialogService;
class LaunchArt;
class KeyValueStore;
class SoundManager;
class Texture;

// The layer of the platform application that a phone adds, on the desktop: the locale, the
// client-version check, the launch image and the consent dialog, the loading screen's pictures,
// and suspend and resume on focus loss and return.
//
// The consent dialog is always asked for: when the dialog service cannot show one, start-up
// goes on, but the analytics queue posts nothing until consent is recorded. "Learn
// more" opens the legal page and asks again right after, because a desktop browser need not
// take the focus away and give it back. A dialog that could not be shown is no "closed": asking
// again at once would spin, so start-up goes on as without dialogs. Only one 1 ms check timer is pending at a time: a new
// one cancels the earlier first.
class MobileApplication : public Application {
public:
    static constexpr std::string_view LOG_NAME = "MobileApplication";
    static constexpr const char* CONFIG_STORE = "WPDConfig";

    struct LaunchImage {
        int width;
        int height;
        std::string file;
    };

    struct MobileServices {
        DialogService* dialogs = nullptr;
        KeyValueStore* config = nullptr;
        // Opens a page in the browser; may throw.
        std::function<void(const std::string&)> openUrl;
        // Ends the run.
        std::function<void()> quit;
        // Whether the screen stays on.
        std::function<void(bool)> keepScreenAwake;
        std::string privacyPolicyAndTermsOfUseLink;
        // The loading texts and tips of the embedded resources.
        Value loadingStrings;
        Value loadingPhrases;
        // The preferred language tags, most preferred first.
        std::vector<std::string> languages;
        std::string version;
    };

    MobileApplication(Services services, MobileServices mobile, bool isTest);
    ~MobileApplication() override;

    void start() override;
    void onActivate();
    // `shown` false: the dialog could not be put on screen, which is no answer.
    void handler_dismiss(int index, bool shown = true);
    void application_stateDeactivateHandler();
    void application_stateActivateHandler();

    // The index of the best launch image for a w x h screen, -1 for an empty list.
    static int chooseLaunchImage(const std::vector<LaunchImage>& list, int w, int h);
    static std::string localeFromLanguageTag(std::string_view tag);
    // Sets "need_to_give_prize_for_hard_update" when the stored version is older than `version`.
    static void checkClientVersionForGivePrize(KeyValueStore& config, const std::string& version);
    // -1, 0 or 1; dotted numbers compare part by part, numerically.
    static int compareVersions(std::string_view a, std::string_view b);

    const std::string& locale() const { return _locale; }
    const std::string& launchImageFile() const { return _launchImageFile; }
    LaunchArt* launchImage() const { return _launchImage.get(); }
    Alert* consentDialog() const { return _dialog.get(); }
    std::string_view logName() const { return LOG_NAME; }

protected:
    void displayCreated() override;
    void initStatisticPreprocessor() override;
    StartupRunner::Config runnerConfig() override;
    virtual SoundManager* soundManager();
    std::vector<LaunchImage> _launchImagesList;

private:
    void startActivateTimer();
    void fitLaunchImage();
    void disposeDialog();
    std::string text(const std::string& key) const;

    MobileServices _m;
    std::string _locale;
    std::string _launchImageFile;
    std::shared_ptr<LaunchArt> _launchImage;
    std::shared_ptr<const Texture> _launchTexture;
    std::shared_ptr<Alert> _dialog;
    // "Learn more" could start no browser: the question is asked again with the page's address.
    bool _legalPageNotOpened = false;
    ListenerId _dialogListener = 0;
    ListenerId _resizeListener = 0;
    SchedulerId _timerId = 0;
    SchedulerId _enterCallId = 0;
};

} // namespace wsp
