#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class EventData;
class IBankController;
class IEventsController;
class IPurchaseController;
class IStatisticController;
class MapModuleUserData;
class SafeEventComponentViewer;
class IBankProductData;

// The safe event window's logic: takes the live safe at each opening, looks the safe's bank
// product up once it is unlocked (the no-connection window with a reload when no product list is
// known), buys it with the cash collected as its quantity, and after a purchase shows that cash
// flying without crediting it a second time, empties the safe through the events controller,
// saves and closes. Help opens the event's help window with the safe's amounts filled in. Opened
// while no safe event is live, it closes at once, logged.
class SafeEventComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_safe_window";
    static constexpr const char* NO_INTERNET = "component_no_internet";
    static constexpr const char* BANK_PRELOADER = "component_bank_preloader";
    static constexpr const char* EVENT_HELP = "component_event_help";
    static constexpr const char* TAKE_REWARD = "component_take_reward";

    struct Services {
        MapModuleUserData* user = nullptr;
        IEventsController* events = nullptr;
        IPurchaseController* purchases = nullptr;
        IBankController* bank = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
    };

    SafeEventComponentController(SafeEventComponentViewer& viewer, IBaseController* parent, Services services);
    ~SafeEventComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<EventData>& eventData() const { return _eventData; }
    const std::shared_ptr<IBankProductData>& product() const { return _product; }
    std::string_view logName() const { return "SafeEventComponentController"; }

private:
    SafeEventComponentViewer& viewer() const;
    bool unlocked() const;
    void lookUpProduct();
    void reloadProducts();
    void onOpen();
    void onPurchase(bool success);
    void onHelp();
    void sendRecord(const std::string& action) const;
    void hideSelf();
    void stopListening();

    Services _s;
    std::shared_ptr<EventData> _eventData;
    std::shared_ptr<IBankProductData> _product;
    ListenerId _openListener = 0;
    ListenerId _closeListener = 0;
    ListenerId _helpListener = 0;
    // Outlives the window, so a purchase answer after a destruction finds nothing to touch.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
