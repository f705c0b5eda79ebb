#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "map/windows/NeedMoreStarsComponentViewer.h"

namespace wsp {

class StartLevelController;
class UserData;

// The need-more-stars window's logic: names the three hint pictures, queues each one the loader
// does not hold (the shared-assets root, "images/", the name, ".atf"), and answers play with the
// way to earn stars: the get-lives window without lives, the coming-soon window without a next
// level (both over this one), else the next main level, this window hiding after it.
class NeedMoreStarsComponentController : public BaseComponentController {
public:
    static constexpr std::string_view LOG_NAME = "NeedMoreStarsComponentController";
    static constexpr const char* COMPONENT_NAME = "component_more_stars";
    static constexpr const char* GET_LIVES = "component_get_lives";
    static constexpr const char* COMING_SOON = "component_coming_soon";
    static constexpr const char* TEXTURE_HINT_1 = "stars_hint_1";
    static constexpr const char* TEXTURE_HINT_2 = "stars_hint_2";
    static constexpr const char* TEXTURE_HINT_3 = "stars_hint_3";

    // Asked at each use: the profile's owner and the level start come after the records.
    struct Services {
        std::function<UserData*()> user;
        std::function<StartLevelController*()> start;
        // The shared-assets root, ending in "/".
        std::string share;
    };

    NeedMoreStarsComponentController(NeedMoreStarsComponentViewer& viewer, IBaseController* parent, Services services);
    ~NeedMoreStarsComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return LOG_NAME; }

private:
    NeedMoreStarsComponentViewer& viewer() const { return static_cast<NeedMoreStarsComponentViewer&>(_component); }
    void play();
    void stopListening();

    Services _s;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
};

} // namespace wsp
