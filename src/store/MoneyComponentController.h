#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentController.h"

namespace wsp {

class MoneyComponentViewer;
class UserData;

// The cash counter's logic ("component_main_cash"): before each show it takes its touchability
// from the show parameter (a Boolean; none means touchable) and hands the viewer the profile's
// cash. A tap, unless the bank is already open, makes the counter untouchable until the bank
// hides, opens the bank and reports the tap; a tap while the bank is open does nothing.
// The bank-tap report comes in as a call, since the app events may not exist.
class MoneyComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_main_cash";
    static constexpr const char* BANK = "component_new_bank";

    struct Services {
        UserData* user = nullptr;
        std::function<void()> sendClickBtnOpenBank;
    };

    MoneyComponentController(MoneyComponentViewer& viewer, IBaseController* parent, Services services);
    ~MoneyComponentController() override;

    void pre_component_show(const Value& params) override;

    // The bank window's place for the counter; forwarded to the viewer.
    void setLeftMode(bool left);
    bool leftMode() const { return _leftMode; }
    void blockUpdateText(bool block);
    std::string_view logName() const { return "MoneyComponentController"; }

protected:
    void incrementValueFake(std::int32_t amount = 1);
    // The tap on the counter.
    virtual void handler_bankTriggered();

    MoneyComponentViewer& _viewer;
    Services _s;

private:
    bool _leftMode = false;
    ListenerId _hideListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
