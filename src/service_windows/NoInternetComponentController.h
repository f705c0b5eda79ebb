#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"

namespace wsp {

class IStatisticController;
class NoInternetComponentViewer;
class UserData;

// The no-internet window's logic ("component_no_internet"): it neither tests the connection nor
// knows what is retried; the opener hands the retry over as the show parameter's `callback`.
// Try again runs that callback before the window hides; a show without one makes try again only
// close. The picture "no_internet" is loaded from the shared assets on show when the loader lacks
// it, and dropped from the loader at every hide so the file is read again next time; a load that
// ends after the hide still places the picture, which the next showing then keeps.
class NoInternetComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_no_internet";
    static constexpr const char* TEXTURE_NAME = "no_internet";

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        // The shared assets' root, ending in "/".
        std::string share;
    };

    NoInternetComponentController(NoInternetComponentViewer& viewer, IBaseController* parent, Services services);
    ~NoInternetComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "NoInternetComponentController"; }

private:
    void send(const char* action) const;
    void preparePicture();
    void stopWaitingForPicture();
    void tryAgain();

    NoInternetComponentViewer& _viewer;
    Services _s;
    std::function<void()> _callback;
    ButtonWiring _buttons;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _pictureWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
