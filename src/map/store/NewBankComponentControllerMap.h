#pragma once

#include <functional>

#include "store/NewBankComponentController.h"

namespace wsp {

// The bank of this game: a bought pack shows its other rewards through the take-reward window
// before the bank closes, so the purchase queue, which watches the bank close, sees a purchase
// and waits for the rewards to be taken. On the map the HUD pieces beside the cash counter step
// aside while the bank is open (the event map's own pieces inside an event map); the game screen
// keeps its HUD.
class NewBankComponentControllerMap : public NewBankComponentController {
public:
    static constexpr const char* TAKE_REWARD = "component_take_reward";

    // Whether the player is inside an event map now.
    NewBankComponentControllerMap(NewBankComponentViewer& viewer, IBaseController* parent, Services services,
                                  std::function<bool()> enteredMapEvent)
        : NewBankComponentController(viewer, parent, std::move(services)), _enteredMapEvent(std::move(enteredMapEvent)) {}

    void post_component_show() override;
    void component_hide() override;

protected:
    void purchaseCallback(bool success) override;

private:
    void showHud(bool visible);

    std::function<bool()> _enteredMapEvent;
};

} // namespace wsp
