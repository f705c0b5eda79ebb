#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

// PLACEHOLDER controller of a dimming window whose subsystem is not built yet: the window has
// nothing to offer, so its close (a tap anywhere on it, or the back key) hides it and the map
// below takes touches again.
class PlaceholderModalController : public BaseComponentController {
public:
    PlaceholderModalController(BaseComponentViewer& viewer, IBaseController* parent);

private:
    void close();
};

} // namespace wsp
