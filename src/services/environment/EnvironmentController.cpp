/*
 * Owns the mediators and routes commands to them through a table of raw pointers. Construction
 * makes each listed mediator, and registration lets it enter its ids before it joins the list.
 * Table entries must therefore go before the mediator they point to is destroyed, and removal
 * calls dispose ahead of both.
 */
#include "services/environment/EnvironmentController.h"

#include <algorithm>
#include <exception>

#include "core/BaseEnvironmentCommand.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/Logger.h"

namespace wsp {

EnvironmentController::EnvironmentController(IBaseController* parent,
                                             std::vector<EnvironmentMediatorClass> registeredMediators,
                                             IStatisticsPreprocessor* statistics)
    : BaseController(parent) {
    for (EnvironmentMediatorClass& type : registeredMediators) {
        if (statistics != nullptr) statistics->loading("start_init_mediator_" + type.qualifiedName);
        std::unique_ptr<BaseEnvironmentMediator> mediator;
        try {
            if (type.make) mediator = type.make(parent);
        } catch (const std::exception& e) {
            log(*this, "the mediator", type.qualifiedName, "cannot be made:", e.what());
        }
        // A failed or missing maker leaves its start step without a success step. The name is
        // copied next because registerMediator takes the mediator away.
        if (!mediator) continue;
        const std::string name = mediator->name();
        if (!registerMediator(std::move(mediator))) {
            log(*this, "a mediator named", name, "is registered already;", type.qualifiedName, "is left out");
            continue;
        }
        if (statistics != nullptr) statistics->loading("success_init_mediator_" + name);
    }
}

EnvironmentController::~EnvironmentController() {
    for (auto& mediator : _mediators) mediator->dispose();
}

bool EnvironmentController::hasMediator(std::string_view name) const { return getMediator(name) != nullptr; }

BaseEnvironmentMediator* EnvironmentController::getMediator(std::string_view name) const {
    for (const auto& mediator : _mediators) {
        if (mediator->name() == name) return mediator.get();
    }
    return nullptr;
}

// The name is tested before registerCommands, since a refused newcomer is destroyed on return and
// its table entries would dangle.
bool EnvironmentController::registerMediator(std::unique_ptr<BaseEnvironmentMediator> mediator) {
    if (!mediator || hasMediator(mediator->name())) return false;
    mediator->registerCommands(_commands);
    _mediators.push_back(std::move(mediator));
    return true;
}

// Looks the mediator up by name, so the listed holder of that name is removed even if another
// object was passed. If it is the same object, the caller's reference is dead afterwards.
void EnvironmentController::unregisterMediator(const BaseEnvironmentMediator& mediator) {
    const std::string name = mediator.name();
    const auto found = std::find_if(_mediators.begin(), _mediators.end(), [&](const auto& m) { return m->name() == name; });
    if (found == _mediators.end()) return;
    BaseEnvironmentMediator* listed = found->get();
    listed->dispose();
    std::erase_if(_commands, [listed](const auto& entry) { return entry.second == listed; });
    _mediators.erase(found);
}

void EnvironmentController::unregisterMediators() {
    for (auto& mediator : _mediators) mediator->dispose();
    _commands.clear();
    _mediators.clear();
}

// A command whose id nobody took is dropped without calling fail; hasMediatorForCommand can tell
// beforehand.
void EnvironmentController::sendCommand(const BaseEnvironmentCommand& command) {
    const auto found = _commands.find(command.commandId);
    if (found == _commands.end()) return;
    found->second->processCommand(command);
}

bool EnvironmentController::hasMediatorForCommand(std::string_view id) const { return _commands.find(id) != _commands.end(); }

} // namespace wsp
