#pragma once

#include "engine/states/IState.h"

namespace wsp {

class ThreadedGameFieldLogicController;

// The base of the turn states: keeps the logic controller and does nothing by default.
class AbstractState : public IState {
public:
    explicit AbstractState(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    void run(int32_t) override {}
    void exit() override {}
    void destroy() override { m_controller = nullptr; }

protected:
    // The controller, or none once the state is destroyed.
    ThreadedGameFieldLogicController* controller() const { return m_controller; }
    // Asks for the next state; does nothing once destroyed.
    void next();

private:
    ThreadedGameFieldLogicController* m_controller;
};

} // namespace wsp
