#pragma once

#include "core/components/BaseComponentController.h"
#include "map/ICinemaComponentController.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class PlaceholderStoryWindowViewer;

// PLACEHOLDER controller of the scenario overlay "component_cinema" until the map windows exist:
// letterbox bars while a scenario plays, a chapter title in the middle or a text on black for
// its seconds, and a fade out of 0.3 s before it hides.
class PlaceholderCinemaComponentController : public BaseComponentController, public ICinemaComponentController {
public:
    static constexpr double FADE_SECONDS = 0.3;

    PlaceholderCinemaComponentController(PlaceholderStoryWindowViewer& viewer, IBaseController* parent);

    void post_component_show() override;
    void showChapterText(const std::string& textKey, double seconds) override;
    void showTextOnBlack(const std::string& textKey, double seconds) override;
    void hideWithAnim() override;

private:
    void showText(const std::string& textKey, double seconds, bool black);
    std::string localized(const std::string& key) const;

    PlaceholderStoryWindowViewer& _viewer;
    SchedulerId _textEnd = 0;
};

} // namespace wsp
