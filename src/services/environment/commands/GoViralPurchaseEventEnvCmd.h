/*
 * Carries the purchase data of one event, without callbacks.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"
#include "core/AppEventPurchaseData.h"

namespace wsp {

// The social purchase event of a confirmed purchase.
class GoViralPurchaseEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "GO_VIRAL_PURCHASE_EVENT_ENV_CMD";

    // Taken by value and moved in, so the command holds its own AppEventPurchaseData object.
    explicit GoViralPurchaseEventEnvCmd(AppEventPurchaseData appEventPurchaseData)
        : BaseEnvironmentCommand(ID), appEventPurchaseData(std::move(appEventPurchaseData)) {}

    AppEventPurchaseData appEventPurchaseData;
};

} // namespace wsp
