#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"

namespace wsp {

class IStatisticController;
class KeyValueStore;
class RatingComponentViewer;
class UserData;

// The rating window's logic ("component_rating"). Its show parameter is the mode it was opened
// in, which is also the "WPDConfig" key marked once the player rates or sends feedback from it;
// a parameter that is not a text leaves no mode, and nothing is marked. The rate button opens
// the store page of the build's platform (none on any platform but "android" and "ios", where
// it still records and marks); the feedback button opens the report window with the marking as
// its feedback callback, so the mode is marked as soon as the feedback is sent. Closing marks
// nothing, so the prompt comes again.
class RatingComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_rating";
    static constexpr const char* RATING_TEXTURE = "rating";
    static constexpr const char* RATING_AFTER_LEVEL = "rating_after_level";
    static constexpr const char* RATING_AFTER_QUEST = "rating_after_quest";
    static constexpr const char* REPORT = "component_report";

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        KeyValueStore* config = nullptr;
        // The build's platform text ("android", "ios", "web", "desktop").
        std::string platform;
        std::string androidStorePage;
        // The App Store's address up to the application's path.
        std::string iosStorePage;
        std::string platformAppID;
        // Where a computer rates the game: the game's page on the web.
        std::string desktopStorePage;
        // The shared assets' root, ending in "/".
        std::string share;
        std::function<void(const std::string&)> openPage;
    };

    RatingComponentController(RatingComponentViewer& viewer, IBaseController* parent, Services services);
    ~RatingComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    // Marks the current mode answered and forgets it; nothing without a mode.
    void checkStatusAndUpdateSharedObject();
    const std::optional<std::string>& mode() const { return _mode; }
    std::string_view logName() const { return "RatingComponentController"; }

private:
    void sendConversionEvent(const char* action) const;
    void preparePicture();
    void stopWaitingForPicture();
    void rate();
    void feedback();

    RatingComponentViewer& _viewer;
    Services _s;
    std::optional<std::string> _mode;
    ButtonWiring _buttons;
    // Removed with this half, and only while the loader lives.
    AssetLoadWait _pictureWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
