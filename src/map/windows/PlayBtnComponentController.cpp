/*
 * Feeds the play button's viewer before each show and passes its taps on to the level start. The
 * next level's ident is read anew from the profile each time, while the tap listener is added
 * once, in the constructor.
 */
#include "map/windows/PlayBtnComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/sound/SoundManager.h"
#include "data/UserLevelCollectionData.h"
#include "map/MapModuleUserData.h"
#include "map/windows/PlayBtnComponentViewer.h"
#include "platform/ui/Button.h"

namespace wsp {

PlayBtnComponentController::PlayBtnComponentController(PlayBtnComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {
    // The viewer lives as long as this controller; the tap listener goes with it.
    std::weak_ptr<int> alive = _alive;
    // This listener isn't removed by the controller. The weak pointer expires together with
    // _alive, so a tap that comes after the controller's end returns before it touches this.
    _viewer.addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
        if (!alive.expired()) tapped();
    });
}

void PlayBtnComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _nextLevel = _s.user != nullptr ? _s.user->getLevelsCollection().nextUserLevelIdent().value_or("") : "";
    // The viewer only stores the ident here and writes it in its own show, so it has to be handed
    // over first.
    _viewer.setLevel(_nextLevel);
    _viewer.setShowRuler(_s.user != nullptr && _s.user->rulerEvent != nullptr);
}

void PlayBtnComponentController::tapped() {
    if (_s.statistics != nullptr) {
        _s.statistics->sendExtraEvent(
            Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", "mapPlayButton"}, {"str3", ""}}));
    }
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    if (_s.startNextMainLevel) _s.startNextMainLevel();
}

} // namespace wsp
