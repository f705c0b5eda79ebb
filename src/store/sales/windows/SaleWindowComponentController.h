#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/core/Value.h"
#include "store/sales/windows/SaleCountdown.h"

namespace wsp {

class ComponentManager;
class DisplayObject;
class IAssetLoader;
class ISaleController;
class SalePrototype;
class UserData;

// What every sale window does the same way, whatever it sells: at each showing it takes the
// running sale of its kind and puts the sale's map button away, sends "show" and "hide" with the
// time since showing, loads what the sale needs before building, counts the sale's time down
// every second and closes when the time is over, and closes on its close button. A window keeps
// only what it shows and how it buys.
//
// The teardown rule lives here: every listener, the countdown and the loader wait end at hide and
// when the controller goes, and the loader is waited on through `AssetLoadWait`, so a window never
// reaches a loader that is gone. Late calls (the scheduler, the buttons) check `_alive` first.
class SaleWindowComponentController : public BaseComponentController {
public:
    static constexpr const char* ORGANIZER = "component_organizer";
    static constexpr double STEP_SECONDS = SaleCountdown::STEP_SECONDS;

    // What every sale window asks of the game, each looked up at use: the game controller that
    // owns these is made after the component records. A window's own Services adds the rest.
    struct Services {
        std::function<ISaleController*()> sales;
        std::function<UserData*()> user;
        std::function<void(Value)> sendExtraEvent;
        std::function<void()> saveUser;
        // Milliseconds of the application clock, for the records' time since "show".
        std::function<double()> nowMs;
        // The shared assets' root, ending in "/".
        std::string share;
    };

    ~SaleWindowComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    // The sale of this showing; none when no sale of the window's kind runs or the window is hidden.
    const std::shared_ptr<SalePrototype>& currentSale() const { return _currentSalePrototype; }
    bool countdownPending() const { return _countdown.pending(); }

protected:
    // `statisticName` is the records' "str1".
    SaleWindowComponentController(BaseComponentViewer& viewer, IBaseController* parent, std::string saleType,
                                  std::string statisticName, const Services& services);

    // The viewer's parts the shared lifecycle uses; a window that sells one pack has a buy button.
    virtual std::shared_ptr<DisplayObject> closeButton() const = 0;
    virtual std::shared_ptr<DisplayObject> buyButton() const { return nullptr; }
    virtual void setTimerText(const std::string& text) = 0;
    // The sale's map button, put away while the window shows; by default the sale controller's
    // button for the kind.
    virtual std::string mapButtonName() const;
    // The loader paths the sale needs and the loader lacks, and whether all it needs is there.
    virtual std::vector<std::string> missingResources(const IAssetLoader&) const { return {}; }
    virtual bool resourcesPresent(const IAssetLoader&) const { return true; }
    // The loader has been given the missing resources and is about to load them.
    virtual void resourcesLoading() {}
    // Everything is there (or the window has no sale, which it closes on): build the window.
    virtual void resourcesReady() = 0;
    // The countdown found no time left.
    virtual void saleTimeOver() { close(); }
    virtual void handler_closeClick();
    virtual void handler_buyTriggered() {}

    void close();
    // For the map's windows closing by their button: the sale's map button comes back, except
    // while the organizer is open (it shows the buttons itself when it closes).
    void showMapButton();
    // Starts the countdown of the sale's time left, its first step now.
    void updateSaleTimer();
    void cancelTimer();
    // The fields every record of the window carries, "str5" and "str6" empty when the window's
    // records have them; the window fills in its own and sends it.
    Value windowRecord(const std::string& action, const SalePrototype* sale) const;
    // Whether the records carry the product slots "str5" and "str6".
    virtual bool recordsHaveProductSlots() const { return true; }
    void sendRecord(Value record) const;

    ISaleController* sales() const;
    UserData* user() const;
    ComponentManager* manager() const;
    void saveUser() const;
    const std::string& saleType() const { return _saleType; }

    std::shared_ptr<SalePrototype> _currentSalePrototype;
    double _showTime = 0;
    // Gone with the controller: callbacks that may come later hold it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

private:
    // One button's "triggered" listener, removed from the button it was added to: a rebuilt
    // layout may have replaced the button since.
    class ButtonListener {
    public:
        void listen(const std::shared_ptr<DisplayObject>& button, std::function<void()> handler);
        void stop();

    private:
        std::weak_ptr<DisplayObject> _target;
        ListenerId _id = 0;
    };

    void loadResources();
    void stopListening();

    std::string _saleType;
    std::string _statisticName;
    Services _window;
    SaleCountdown _countdown;
    ButtonListener _close;
    ButtonListener _buy;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _resourcesWait;
};

} // namespace wsp
