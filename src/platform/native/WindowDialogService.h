#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/native/DialogService.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class Sprite;
class Stage;

// The desktop's native dialogs, drawn in the game window above everything on the stage with
// our own controls: a dimmed backdrop that takes every touch, a panel with the title and the
// wrapped message, and one button per option, the last one (the default) highlighted. The
// panel is laid out again on every resize, so it fits the stage in either orientation; a
// message too long for the stage shrinks rather than spilling out. Without a font nothing
// can be drawn, so dialogs are not supported and callers take their no-dialog path. The activity
// indicator is a dark square with a ring of dots fading round it, over the same backdrop.
class WindowDialogService : public DialogService {
public:
    WindowDialogService(Stage& stage, BitmapFontPtr font);
    ~WindowDialogService() override;
    WindowDialogService(const WindowDialogService&) = delete;
    WindowDialogService& operator=(const WindowDialogService&) = delete;

    bool supported() const override { return _font != nullptr; }
    std::shared_ptr<Alert> showAlert(std::string title, std::string message, std::vector<std::string> options,
                                     bool cancelable) override;

    void showActivityIndicator() override;
    void hideActivityIndicator() override;
    bool activityIndicatorShown() const override { return _indicator != nullptr; }

    // The topmost dialog's view, or null.
    Sprite* topView() const;
    std::size_t openCount() const { return _open.size(); }
    std::shared_ptr<Alert> topAlert() const override { return _open.empty() ? nullptr : _open.back().alert; }

private:
    struct Open {
        std::shared_ptr<Alert> alert; // held while open, as a native dialog stays up
        std::shared_ptr<Sprite> view;
        ListenerId closedListener = 0;
    };

    void build(Open& open);
    void buildIndicator();
    void forget(const Alert* alert);

    Stage& _stage;
    BitmapFontPtr _font;
    std::vector<Open> _open;
    std::vector<Open> _retired;
    std::shared_ptr<Sprite> _indicator;
    ListenerId _resizeListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
