/*
 * Adjusts the out-of-moves window when an event map is being played. The base window runs first in
 * show(), and its loss count, texts and life pictures are then corrected for the event. With no
 * event only the ordinary life icon is switched back on. hide() clears the event's life picture
 * again.
 */
#include "level/GetMovesComponentViewerMap.h"

#include "core/assets/IAssetLoader.h"
#include "core/utils/DisplayUtils.h"
#include "data/CurrentGameData.h"
#include "level/LostItemControl.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

std::optional<GetMovesComponentViewerMap::EnteredMapEvent> GetMovesComponentViewerMap::event() const {
    return _enteredMapEvent ? _enteredMapEvent() : std::nullopt;
}

// The stage tile goes in before the base tiles so it leads the row. totalLossCount is not touched
// here; show() adds the one for the stage.
void GetMovesComponentViewerMap::calcLoosedItemsViews(std::vector<std::shared_ptr<LostItemControl>>& to) {
    const auto entered = event();
    if (entered && stageIsLost(*entered)) {
        if (auto item = makeLostItem()) {
            TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture("lost_stage_" + entered->sharedIdent) : nullptr;
            item->initWithCustomTexture(texture);
            to.push_back(item);
        }
    }
    GetMovesComponentViewer::calcLoosedItemsViews(to);
}

void GetMovesComponentViewerMap::show() {
    GetMovesComponentViewer::show();
    const auto entered = event();
    if (!entered) {
        if (_lifeIconOnButton) _lifeIconOnButton->setVisible(true);
        return;
    }
    // No ordinary life is lost on an event map, so one comes off the count unless the level began
    // with unlimited lives. A count of 3 becomes 2, and 3 again if the stage is lost.
    if (currentGameData == nullptr || !currentGameData->m_startedWithUnlim()) --totalLossCount;
    if (stageIsLost(*entered)) {
        if (_looseTf) _looseTf->setText(text("event_" + entered->sharedIdent + "_level_lose_text"));
        ++totalLossCount;
    }
    if (_minusLifeTf) _minusLifeTf->setVisible(true);
    if (_minusLifeInCloud) _minusLifeInCloud->removeFromParent();
    if (_unlimIcon) _unlimIcon->setVisible(false);
    // The hidden icon also leaves the group's layout, so it takes no part in the arrangement.
    if (auto* group = dynamic_cast<LayoutGroup*>(_unlimIcon ? _unlimIcon->parent() : nullptr)) {
        group->setIncludeInLayout(_unlimIcon.get(), false);
    }
    TexturePtr lives = _assetManager != nullptr ? _assetManager->getTexture("lives_" + entered->sharedIdent) : nullptr;
    if (lives && _customLifePlaceholder) {
        DisplayUtils::fitAndPlaceInCenter(std::make_shared<Image>(lives), *_customLifePlaceholder);
    }
    if (_lifeIconOnButton) _lifeIconOnButton->setVisible(false);
}

void GetMovesComponentViewerMap::hide() {
    GetMovesComponentViewer::hide();
    if (_customLifePlaceholder) {
        // show() adds a new image each time, so a leftover one would lie under the next.
        while (_customLifePlaceholder->numChildren() > 0) {
            _customLifePlaceholder->removeChildAt(_customLifePlaceholder->numChildren() - 1, true);
        }
    }
}

} // namespace wsp
