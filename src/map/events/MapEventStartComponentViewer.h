#pragma once

#include <memory>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class EventPrototype;
class Image;
class TextField;

// The event start window's display ("component_event_start"): the welcome title and text of the
// event's shared ident S, the picture "start_" S in the description place and the reward picture
// beside it. Its two pictures are made at the first show and re-textured at every opening.
// Reports "close" and "play".
class MapEventStartComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* PLAY = "play";
    static constexpr const char* REWARD_PICTURE = "event_start_reward";

    explicit MapEventStartComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;
    void init(const EventPrototype& proto);

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<TextField>& titleText() const { return _titleTf; }
    const std::shared_ptr<TextField>& descriptionText() const { return _descriptionTf; }
    const std::shared_ptr<Image>& descriptionPicture() const { return _descriptionImg; }
    const std::shared_ptr<Image>& rewardPicture() const { return _rewardImg; }

    std::string_view logName() const override { return "MapEventStartComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _descriptionPlaceholder;
    std::shared_ptr<DisplayObjectContainer> _rewardPlaceholder;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<TextField> _titleTf;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<Image> _descriptionImg;
    std::shared_ptr<Image> _rewardImg;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
};

} // namespace wsp
