#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class DisplayObject;
class Scheduler;
class TextField;

// The scenario overlay's display ("component_cinema"): the whole layout fades in at show and out
// at disappear() (then "complete"), and between the two it shows a chapter title in its frame
// with four decorations, or darkens the screen to show a text on black. The layout's full-window
// background is the black: the title's text opacity brings it to 0.3, a text on black to 1.
//
// A title of D seconds fades in over one second and out over the last one; a text on black
// darkens over one second, shows its text from the second to D - 2 and clears by D. A shorter
// title takes at most D/2 for each fade and a shorter text D/4, so everything is clear at D.
// A new text replaces the running one and its pending fades.
class CinemaComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr double APPEARING_TIME = 0.618;

    explicit CinemaComponentViewer(const ComponentViewerArgs& args);

    void show() override;
    void hide() override;
    void disappear();
    // Texts already localised; durations in seconds.
    void showChapterText(const std::string& text, double duration);
    void showTextOnBlack(const std::string& text, double duration);

    double textAlpha() const { return _textAlpha; }
    void setTextAlpha(double value);

    const std::shared_ptr<TextField>& chapterText() const { return _chapterTf; }
    const std::shared_ptr<TextField>& simpleText() const { return _simpleTf; }
    const std::shared_ptr<DisplayObject>& black() const { return _background; }
    const std::shared_ptr<DisplayObject>& titleFrame() const { return _tfBg; }
    std::string_view logName() const override { return "CinemaComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    static constexpr double SHOW_HIDE_TIME = 1;
    static constexpr double SHOW_BLACK_TIME = 1;
    static constexpr double SHOW_TEXT_TIME = 1;

    Scheduler* scheduler() const;
    std::vector<std::shared_ptr<DisplayObject>> titleParts() const;
    // Ends the running text's fades where they stand.
    void stopText();
    void fadeTextAlpha(double to, double seconds, double delay);
    void fadeAlpha(const std::shared_ptr<DisplayObject>& object, double to, double seconds, double delay);

    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<TextField> _chapterTf;
    std::shared_ptr<DisplayObject> _tfBg;
    std::shared_ptr<DisplayObject> _dec1, _dec2, _dec3, _dec4;
    std::shared_ptr<TextField> _simpleTf;
    double _textAlpha = 0;
    std::vector<SchedulerId> _textCalls;
};

} // namespace wsp
