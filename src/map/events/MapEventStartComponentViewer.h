#pragma once

#include <memory>

#include "map/events/MapEventWindowViewer.h"

namespace wsp {

class DisplayObjectContainer;
class EventPrototype;
class Image;
class TextField;

// The event start window's display ("component_event_start"): the welcome title and text of the
// event's shared ident S, the picture "start_" S in the description place and the reward picture
// beside it. Its two pictures are made at the first show and re-textured at every opening.
// Reports "close" and "play".
class MapEventStartComponentViewer : public MapEventWindowViewer {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* REWARD_PICTURE = "event_start_reward";

    explicit MapEventStartComponentViewer(const ComponentViewerArgs& args) : MapEventWindowViewer(args, "_playBtn", PLAY) {}

    void init(const EventPrototype& proto);

    const std::shared_ptr<Button>& playBtn() const { return secondButton(); }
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
    std::shared_ptr<TextField> _titleTf;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<Image> _descriptionImg;
    std::shared_ptr<Image> _rewardImg;
};

} // namespace wsp
