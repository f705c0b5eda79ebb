#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace wsp {

class Alert;
class BaseComponentViewer;
class ComponentManager;
class Button;
class DisplayObject;
class DefaultLocalization;
class DialogService;
class MobileApplication;
class StartupRunner;

// The desktop's back key (Escape), which a phone's back button stands for: it closes the top
// window through its own close or cancel button, so the window's controller does its closing
// as for a tap; in a level with nothing over it, it opens the level's exit alert (not while a
// lesson is up); on the bare map and during start-up it asks in a dialog before the game quits.
// A window with no way out of its own stays: hiding it behind its controller would leave that
// controller's work undone. Where a tap reads on (the intro movie, a story dialog) the key taps as
// the player would, the decor choice takes its choice, and the consent dialog keeps asking: none
// of them is a place to be asked about quitting. A dialog up over the game (a profile notice, the
// no-browser note) takes the key first: it closes when it may be closed without a choice.
class BackKey {
public:
    static constexpr const char* EXIT_ALERT = "component_end_level_message";

    // strings: the game's text table, read while the game has not loaded its own.
    BackKey(MobileApplication& application, DialogService& dialogs, std::filesystem::path strings,
            std::function<void()> quit);
    ~BackKey();
    BackKey(const BackKey&) = delete;
    BackKey& operator=(const BackKey&) = delete;

    void press();
    // How the key taps a point of the stage as the player's finger would; none: it cannot.
    void setTap(std::function<void(Point)> tap) { _tap = std::move(tap); }
    // The quit question is up.
    bool asking() const;

    // The window the player sees on top (the topmost with a close of its own or that dims what
    // lies below), or null.
    static BaseComponentViewer* topWindow(StartupRunner& runner);
    // The window's close or cancel button, when it has one on screen that takes taps.
    static Button* wayOut(BaseComponentViewer& window);
    // A lesson's overlay is up over the level.
    static bool lessonShown(ComponentManager& manager);

private:
    void askToQuit();
    // Taps the middle of what the player sees of the object; false when nothing can tap.
    bool tapOn(const DisplayObject& object);
    std::string text(const std::string& key);

    MobileApplication& _application;
    DialogService& _dialogs;
    std::filesystem::path _strings;
    std::function<void()> _quit;
    std::function<void(Point)> _tap;
    std::unique_ptr<DefaultLocalization> _ownTexts;
    std::shared_ptr<Alert> _question;
    ListenerId _questionListener = 0;
};

} // namespace wsp
