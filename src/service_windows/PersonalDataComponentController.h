#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"

namespace wsp {

class IStatisticController;
class PersonalDataComponentViewer;
class UserData;

// The personal data window's logic ("component_personal_data"): the install's ids, the legal
// pages, and the removal of the player's data after a yes in the confirmation, carried out by the
// data-removal mediator under the busy overlay. A failure shows the failure window over this
// one; a success shows the success window and leaves nothing running that could send or store:
// the last record goes out, the statistics are blocked before this window's "hide" (which would
// otherwise go out under the removed player's id) and every native-service mediator is let go.
class PersonalDataComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_personal_data";
    static constexpr const char* DELETE_SUCCESS = "component_personal_data_delete_success";
    static constexpr const char* DELETE_FAIL = "component_personal_data_delete_fail";
    static constexpr const char* BANK_PRELOADER = "component_bank_preloader";

    using Callback = std::function<void()>;

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        std::string termsOfUseLink;
        std::string privacyPolicyLink;
        std::function<void(const std::string&)> openPage;
        std::function<std::string()> uid;
        std::function<std::string()> clientVersion;
        std::function<std::int32_t()> softUpdate;
        // Whether the data-removal mediator is registered (asked at each use).
        std::function<bool()> hasRemovalMediator;
        // The mediator's yes/no dialog and its removal.
        std::function<void(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                           Callback yesCallback, Callback noCallback)>
            confirm;
        std::function<void(Callback success, Callback fail)> removeData;
        std::function<void()> sendCompleteDeleteEvent;
        std::function<void(bool)> blockSendStatistics;
        std::function<void()> unregisterMediators;
    };

    PersonalDataComponentController(PersonalDataComponentViewer& viewer, IBaseController* parent, Services services);

    void post_component_show() override;
    void component_hide() override;

    // Starts the removal without asking: the yes answer and the failure window's retry.
    void tryToDeleteUserData();
    std::string_view logName() const { return "PersonalDataComponentController"; }

private:
    void sendConversionEvent(const char* action) const;
    std::string text(const char* key) const;
    void deleteClicked();
    void removed();
    void removalFailed();

    PersonalDataComponentViewer& _viewer;
    Services _s;
    ButtonWiring _buttons;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
