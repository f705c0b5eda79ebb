#pragma once

#include <string_view>

#include "core/ControllerAccessLevel.h"

namespace wsp {

struct StartupContext;

// The game's application object, so far its registrations: init() puts the game's components,
// sub-components, controls, queue settings, logic brancher, controllers and models into the
// registries, over the platform's entries under the same keys. The order matters where a key is
// stored twice and where a stored record is changed afterwards, so it follows the game's own:
// records, controls, processors, queue settings, brancher, models, then the core controllers.
class WispendaleApplication : public ControllerAccessLevel {
public:
    static constexpr std::string_view LOG_NAME = "WispendaleApplication";

    explicit WispendaleApplication(StartupContext& context) : _context(context) {}

    void init();
    std::string_view logName() const { return LOG_NAME; }

private:
    StartupContext& _context;
};

} // namespace wsp
