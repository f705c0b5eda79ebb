#pragma once

#include <cstdint>

#include "platform/events/EventDispatcher.h"
#include "store/sales/BaseSaleTrigger.h"

namespace wsp {

class UserStatisticData;

// Fires once the player's count of real-money purchases exceeds its number: at once when it
// already does, else at every later change of the count after which it does.
class ChangeTransactionCountSaleTrigger : public BaseSaleTrigger {
public:
    ChangeTransactionCountSaleTrigger(SaleController* parent, std::int32_t count);
    ~ChangeTransactionCountSaleTrigger() override;

    void init() override;
    void destruct() override;

private:
    void stopListening();

    std::int32_t _count;
    UserStatisticData* _statistics = nullptr;
    ListenerId _listener = 0;
};

} // namespace wsp
