#pragma once

#include <string>

#include "core/components/BaseComponentController.h"
#include "map/ICinemaComponentController.h"

namespace wsp {

class CinemaComponentViewer;

// The scenario overlay's logic ("component_cinema"): hands the runner's chapter titles and texts
// on black to the viewer with their texts looked up, and hideWithAnim() fades the overlay out
// before it asks the manager to hide it. A duration that is not above 0 shows nothing, logged.
class CinemaComponentController : public BaseComponentController, public ICinemaComponentController {
public:
    CinemaComponentController(CinemaComponentViewer& viewer, IBaseController* parent);
    ~CinemaComponentController() override;

    void showChapterText(const std::string& textKey, double seconds) override;
    void showTextOnBlack(const std::string& textKey, double seconds) override;
    void hideWithAnim() override;
    void component_hide() override;

    std::string_view logName() const { return "CinemaComponentController"; }

private:
    std::string localized(const std::string& key) const;
    bool usable(const std::string& textKey, double seconds) const;
    void stopListening();

    CinemaComponentViewer& _viewer;
    ListenerId _complete = 0;
};

} // namespace wsp
