#pragma once

#include <memory>
#include <string_view>

#include "platform/display/Sprite.h"

namespace wsp {

struct ApplicationServices;
class DisplayObject;
class Image;
class Scheduler;
class TextField;

// The full-screen cover over the switch between the map and a level. It is no component: its
// owner adds it straight to the top of the stage and calls remove() 2 s later; it then leaves by
// itself 1.7 s after that (the text fades out over 1 s, the background stays until 1.5 s and
// fades over 0.2 s). While any overlay is up, services.gamefieldLoaderDisplaying is set.
//
// The background is the texture "bg_1", the text "caption_wait" on the dark panel
// "preloader_hint_panel" (shown at once, so the fading text stays readable), the animation the pooled player
// "loader" shown through a shared-player view; both classes are found by name, so the level flow
// does not link the board presentation. A missing texture, font or animation leaves that part
// out (logged), never a null access.
class RurarOruzovGamefieldLoader : public Sprite {
public:
    static constexpr std::string_view LOG_NAME = "RurarOruzovGamefieldLoader";
    static constexpr double AFTERLOAD_DELAY = 1.7;
    static constexpr double TEXT_FADE = 1.0;
    static constexpr double BACKGROUND_WAIT = 1.5;
    static constexpr double BACKGROUND_FADE = 0.2;
    static constexpr double TEXT_HEIGHT = 90;
    static constexpr double TEXT_FROM_BOTTOM = 200;

    explicit RurarOruzovGamefieldLoader(ApplicationServices& services);
    ~RurarOruzovGamefieldLoader() override;

    void remove();
    void dispose() override;

    const std::shared_ptr<Image>& background() const { return _background; }
    const std::shared_ptr<TextField>& description() const { return _description; }
    const std::shared_ptr<Image>& panel() const { return _panel; }
    const std::shared_ptr<DisplayObject>& animation() const { return _animation; }
    bool leaving() const { return _leaving; }
    std::string_view logName() const { return LOG_NAME; }

private:
    void build();
    void play(const char* sequence);
    void left();

    ApplicationServices& _services;
    Scheduler* _scheduler;
    std::shared_ptr<Image> _background;
    std::shared_ptr<TextField> _description;
    std::shared_ptr<Image> _panel;
    std::shared_ptr<DisplayObject> _animation;
    bool _leaving = false;
    bool _gone = false;
};

} // namespace wsp
