#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class TextField;

// The get-lives window's display ("component_get_lives"): the price, the buy button, the optional
// video button and the five hearts "_heartIcon_1".."_heartIcon_5" of "_itemContainer" that fly to
// the lives counter after a purchase. Buttons play "tap" and report "close", "buyLives" and
// "playAdVideo".
//
// The buy button's y and the hearts' places are taken from the first opening; every later opening
// puts the hearts back there, invisible, so hearts that flew are ready again. The flight and its
// closing call are registered with the viewer: a window closed early cancels them.
class GetMoreLivesComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* BUY_LIVES = "buyLives";
    static constexpr const char* PLAY_AD_VIDEO = "playAdVideo";
    static constexpr int HEARTS = 5;
    static constexpr double HEART_STARTS[HEARTS] = {0, 0.1, 0.2, 0.3, 0.5};
    static constexpr double GROW_TIME = 0.12;
    static constexpr double GROW_SCALE = 1.45;
    static constexpr double FLY_TIME = 0.48;
    static constexpr double SHRINK_AT = 0.61;
    static constexpr double SHRINK_TIME = 0.1;
    static constexpr double LANDED_WIDTH = 65;
    static constexpr double CLOSE_AFTER = 1.4;
    // Where the buy button stands without a video offer, with and without a video button.
    static constexpr double BUY_Y_ALONE = 478;
    static constexpr double BUY_Y_NO_VIDEO_BUTTON = -26;

    explicit GetMoreLivesComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;

    void setPrice(std::int32_t price);
    void setTweenGlobalPos(Point target) { tweenGlobalPos = target; }
    Point tweenGlobalPosition() const { return tweenGlobalPos; }
    const std::shared_ptr<Button>& playButton() const { return _buyButton; }
    void setVideoMode(bool on);
    // The row of five hearts shows the lives the player has full and the missing ones empty.
    void setLives(std::int32_t lives);
    bool videoMode() const { return _videoMode; }
    virtual void playHeartAnimation();

    const std::shared_ptr<TextField>& priceText() const { return _priceTF; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& videoButton() const { return _playVideoButton; }

    std::string_view logName() const override { return "GetMoreLivesComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    virtual void initTweenableImages();
    // The close click: "tap", then "close"; also the end of the flight.
    void handler_closeTriggered();
    void tap(const char* event);
    // Tweens of one heart that starts after `start`, from where it stands to `target` (both in its
    // parent's space), ending `LANDED_WIDTH` wide.
    void flyHeart(const std::shared_ptr<DisplayObject>& heart, double start, Point target);

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _buyButton;
    std::shared_ptr<Button> _playVideoButton;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<DisplayObjectContainer> _itemContainer;
    Point tweenGlobalPos;

private:
    struct HeartPlace {
        std::shared_ptr<DisplayObject> heart;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    };
    std::int32_t _price = 0;
    bool _videoMode = false;
    bool _opened = false;
    double _buyY = 0;
    std::vector<HeartPlace> _hearts;
    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    ListenerId _videoListener = 0;
};

} // namespace wsp
