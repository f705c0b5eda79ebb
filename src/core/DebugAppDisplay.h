#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/events/EventDispatcher.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class Button;
class Clipboard;
class DisplayObjectContainer;
class DisplayObject;
class Event;
class Quad;
class Scheduler;
class Sprite;
class Stage;
class TextField;
class VisualDisplayHelper;
struct ApplicationServices;

// The debug tools drawn above the game, in two roles.
//
// The debug text overlay: error and check texts in red on black, kept above everything the game
// draws. A tap copies the whole text to the clipboard and takes the overlay away, so the next text
// starts a fresh one. One per application, held by whoever shows texts.
//
// The display inspector (made by inspector()): Ctrl+Shift with a letter switches a display on, the
// same letter again switches it off, another letter switches the current one off first. A outlines
// the windows of the display tree (with Alt every object), S the debug elements, R lists the tree as
// text, I shows the label and value pairs received since the last frame; any other key shows an
// empty overlay. Outlines are labelled with the object's line; the digits change what the labels
// add, a click isolates an outline and its parents, the wheel walks through them, pushing the later
// ones 3000 up out of the way. Switching a display off gives every outlined object its y and
// visibility back. The inspector is one per application, in the application services, and is made
// only where the debug tools are on; only display I puts it into the scheduler.
class DebugAppDisplay : public IAnimatable, public std::enable_shared_from_this<DebugAppDisplay> {
public:
    static constexpr std::uint32_t TEXT_COLOR = 0xFF0000;
    static constexpr double FONT_SIZE = 18;
    // The display keys, as upper-case letter codes.
    static constexpr int EVERYTHING_VISUAL = 65;
    static constexpr int IDEBDISPLAY_VISUAL = 83;
    static constexpr int EVERYTHING = 82;
    static constexpr int CUSTOM_INFO_BY_KEY = 73;
    static constexpr int DIALOGS = 71;
    static constexpr int DIALOGS_UPDATED = 70;
    // The overlay's name on the stage.
    static constexpr const char* OVERLAY_NAME = "debug_app_display";

    DebugAppDisplay(DisplayObjectContainer& stage, BitmapFontPtr font, std::shared_ptr<Clipboard> clipboard);
    ~DebugAppDisplay() override;

    // The application's inspector: made (and listening to the stage's keys) by the first call,
    // every later call answers that one. Null when the services have no stage or scheduler.
    static std::shared_ptr<DebugAppDisplay> inspector(ApplicationServices& app, BitmapFontPtr font);

    // Redraws the current display (in the scheduler only while display I is on).
    void advanceTime(double dt) override;

    int currentDisplayKey() const { return _currentDisplayKey; }
    int currentDisplayIndex() const { return _currentDisplayIndex; }
    bool onlyUIComponents() const { return _onlyUIComponents; }
    bool onlyIdebDisplay() const { return _onlyIdebDisplay; }
    bool inScheduler() const { return _scheduled; }
    bool listeningToWheel() const { return _wheelListener != 0; }
    // The overlay of the current display; null while none is on.
    const std::shared_ptr<Sprite>& displayOverlay() const { return _displayOverlay; }
    const std::vector<std::unique_ptr<VisualDisplayHelper>>& outlines() const { return _outlines; }

    // Custom information: pairs are taken while recieveCustomInfo is set (display I is on) and
    // shown, then dropped, at the next frame.
    bool recieveCustomInfo = false;
    std::vector<std::pair<std::string, std::string>> recievedInfo;
    DebugAppDisplay(const DebugAppDisplay&) = delete;
    DebugAppDisplay& operator=(const DebugAppDisplay&) = delete;

    // With add the text and a line break go after what is shown; without, they replace it.
    // Shown on top of the stage, or inside container when one is given.
    void showNativeText(const std::string& text, DisplayObjectContainer* container = nullptr, bool add = true);

    // What the overlay shows; empty while none is up.
    const std::string& text() const { return _text; }
    std::shared_ptr<Button> overlay() const { return _overlay; }

private:
    void make();
    void removeOverlay();
    void listen(Stage& stage, Scheduler& scheduler);
    void onKeyDown(const Event& event);
    void onWheel(const Event& event);
    void onOutlineTouch(VisualDisplayHelper& outline, const Event& event);
    void switchOff();
    void draw();
    void showText(const std::string& text);
    void buildOutlines(DisplayObject& object, VisualDisplayHelper* parent, int level);
    bool skipped(const DisplayObject& object) const;
    void relabel(char digit);
    void select(VisualDisplayHelper& outline, bool selected);
    void placeOutlines(bool alt);
    void relabelDebugElements();

    DisplayObjectContainer& _stage;
    BitmapFontPtr _font;
    std::shared_ptr<Clipboard> _clipboard;
    std::shared_ptr<Button> _overlay;
    std::shared_ptr<Button> _retired;
    std::shared_ptr<Quad> _ground;
    std::shared_ptr<TextField> _field;
    std::string _text;

    Stage* _inspected = nullptr;
    Scheduler* _scheduler = nullptr;
    ListenerId _keyListener = 0;
    ListenerId _wheelListener = 0;
    ListenerId _frameListener = 0;
    bool _scheduled = false;
    std::shared_ptr<Sprite> _displayOverlay;
    int _currentDisplayKey = -1;
    int _currentDisplayIndex = 0;
    bool _onlyUIComponents = false;
    bool _onlyIdebDisplay = false;
    std::vector<std::unique_ptr<VisualDisplayHelper>> _outlines;
};

} // namespace wsp
