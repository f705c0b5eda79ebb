#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

class ExitLevelAlertComponentViewer;

// The exit alert's logic: quit asks the game screen to end the level with "exit" (the screen
// ignores it once the level is over), then both answers close the alert with a plain hide.
class ExitLevelAlertComponentController : public BaseComponentController {
public:
    ExitLevelAlertComponentController(ExitLevelAlertComponentViewer& viewer, IBaseController* parent);

    void post_component_show() override;
    void component_hide() override;

private:
    void close();
    void stopListening();

    ExitLevelAlertComponentViewer& _viewer;
    ListenerId _quitListener = 0;
    ListenerId _cancelListener = 0;
};

} // namespace wsp
