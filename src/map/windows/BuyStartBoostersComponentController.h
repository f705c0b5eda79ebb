#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "map/windows/BuyStartBoostersComponentViewer.h"

namespace wsp {

class BoosterPackPrototype;
class IPurchaseController;
class ISegmentationController;
class IStartBoosterPrototypeCollection;
class IStatisticController;
class StartBoosterPrototype;
class UserData;

// The start-booster purchase window's logic. Its parameter {boosterIdent, buySuccessCallback}
// names the start booster; the pack sold is the one segmentation gives for it, asked afresh when
// showing, paying and crediting, so a segment that changes while the window is open is honoured.
// A purchase hands the price to the purchase queue with the viewer invisible (the bank may open
// for missing cash); success credits the pack, saves, hides and then calls back with the type.
//
// An ident without a prototype shows nothing and ignores buy; its records carry an empty "str4".
// A purchase that answers after the controller is gone changes nothing.
class BuyStartBoostersComponentController : public BaseComponentController {
public:
    static constexpr std::string_view LOG_NAME = "BuyStartBoostersComponentController";
    static constexpr const char* COMPONENT_NAME = "component_buy_start_boosters";

    // Asked at each use: the profile's owner and the store come after the records.
    struct Services {
        std::function<UserData*()> user;
        std::function<const IStartBoosterPrototypeCollection*()> prototypes;
        std::function<ISegmentationController*()> segmentation;
        std::function<IPurchaseController*()> purchases;
        std::function<IStatisticController*()> statistics;
        std::function<void()> saveUser;
    };

    BuyStartBoostersComponentController(BuyStartBoostersComponentViewer& viewer, IBaseController* parent, Services services);
    ~BuyStartBoostersComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::string& boosterIdent() const { return _boosterIdent; }
    std::string_view logName() const { return LOG_NAME; }

private:
    BuyStartBoostersComponentViewer& viewer() const { return static_cast<BuyStartBoostersComponentViewer&>(_component); }
    std::shared_ptr<StartBoosterPrototype> prototype() const;
    std::shared_ptr<const BoosterPackPrototype> packSold() const;
    void buy();
    void purchaseSuccess();
    void purchaseFail();
    void close();
    void send(const std::string& action);
    void stopListening();

    Services _s;
    std::string _boosterIdent;
    Value _buySuccessCallback;
    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
