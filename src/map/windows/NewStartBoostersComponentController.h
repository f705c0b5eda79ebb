#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "map/windows/NewStartBoostersComponentViewer.h"

namespace wsp {

class IStartBoosterPrototypeCollection;
class StartBoosterPrototype;
class StartLevelController;
class UserData;

// The new-start-booster window's logic: its parameter is the ident of the start booster a won
// level gave (already granted), shown with the whole count now owned. Continue starts the next
// main level (the get-lives or coming-soon window when that is what it comes to) and hides the
// window. The ident comes from the local store, so a number is read as its text too; an ident
// without a prototype shows nothing and ignores continue.
class NewStartBoostersComponentController : public BaseComponentController {
public:
    static constexpr std::string_view LOG_NAME = "NewStartBoostersComponentController";
    static constexpr const char* COMPONENT_NAME = "component_new_start_boosters";

    // Asked at each use: the profile's owner and the level start come after the records.
    struct Services {
        std::function<UserData*()> user;
        std::function<const IStartBoosterPrototypeCollection*()> prototypes;
        std::function<StartLevelController*()> start;
    };

    NewStartBoostersComponentController(NewStartBoostersComponentViewer& viewer, IBaseController* parent, Services services);
    ~NewStartBoostersComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::string& boosterIdent() const { return _boosterIdent; }
    std::string_view logName() const { return LOG_NAME; }

private:
    NewStartBoostersComponentViewer& viewer() const { return static_cast<NewStartBoostersComponentViewer&>(_component); }
    std::shared_ptr<StartBoosterPrototype> prototype() const;
    void onContinue();
    void close();
    void stopListening();

    Services _s;
    std::string _boosterIdent;
    ListenerId _closeListener = 0;
    ListenerId _continueListener = 0;
};

} // namespace wsp
