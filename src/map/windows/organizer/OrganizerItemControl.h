#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class Image;
class Scheduler;
class TextField;
class UserQuestData;

// One row of the organizer's quests tab, built from the control layout "control_organizer": the
// quest's picture and text, its price plate with the stars still to pay, the tick shown once the
// quest is finished, and for the video-advert row a gift picture and a video button instead of a
// price. A price of 0 hides the plate and plays "qw_flash" once where it stood. A tap on any button
// of the row bubbles up to the row, which the tab listens to.
class OrganizerItemControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_organizer";
    static constexpr const char* FLASH = "qw_flash";
    static constexpr const char* VIDEO_AD_PICTURE = "gift_box";
    static constexpr double VIDEO_AD_PICTURE_SCALE = 0.7;
    static constexpr const char* VIDEO_AD_TEXT = "video_ad_quest_description";

    explicit OrganizerItemControl(const ControlArgs& args) : BaseControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void init();

    void setUserQuestData(std::shared_ptr<UserQuestData> quest);
    const std::shared_ptr<UserQuestData>& userQuestData() const { return _quest; }
    // Shows the price less that many stars.
    void setRemovedStars(int removedStars);
    // The centre of the star icon on the stage.
    Point getStarGlobalPos() const;
    const std::shared_ptr<DisplayObject>& completeIcon() const { return _completeIcon; }
    const std::shared_ptr<DisplayObject>& getStarsBtn() const { return _getStarsBtn; }
    const std::shared_ptr<DisplayObject>& getStarsButton() const { return _container; }
    const std::shared_ptr<TextField>& infoText() const { return _infoTf; }
    const std::shared_ptr<TextField>& valueText() const { return _valueTf; }
    const std::shared_ptr<DisplayObject>& videoButton() const { return _showVideosAdBtn; }
    const std::shared_ptr<Image>& picture() const { return _picture; }
    int price() const;
    // The flash playing over the plate, while it plays.
    const std::shared_ptr<DisplayObject>& flash() const { return _flash; }

    double targetY = 0;

private:
    void setPrice(int stars);
    std::string text(const std::string& key) const;
    Scheduler* scheduler() const;

    std::shared_ptr<TextField> _infoTf;
    std::shared_ptr<TextField> _valueTf;
    std::shared_ptr<DisplayObject> _starImage;
    std::shared_ptr<DisplayObject> _getStarsBtn;
    std::shared_ptr<DisplayObject> _completeIcon;
    std::shared_ptr<DisplayObjectContainer> _taskImgContainer;
    std::shared_ptr<DisplayObject> _container;
    std::shared_ptr<DisplayObject> _showVideosAdBtn;

    std::shared_ptr<UserQuestData> _quest;
    std::shared_ptr<Image> _picture;
    std::shared_ptr<DisplayObject> _flash;
};

} // namespace wsp
