/*
 * Connects the window's two buttons to the component manager and the level start, and sees that
 * the hint pictures get loaded. The names go to the viewer before the show and the missing files
 * are queued after it, while the viewer itself waits for the load. Play checks lives first, then
 * the next level, and only its last branch hides this window.
 */
#include "map/windows/NeedMoreStarsComponentController.h"

#include <vector>

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "data/LiveData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/StartLevelController.h"

namespace wsp {

NeedMoreStarsComponentController::NeedMoreStarsComponentController(NeedMoreStarsComponentViewer& viewer, IBaseController* parent,
                                                                   Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

NeedMoreStarsComponentController::~NeedMoreStarsComponentController() { stopListening(); }

void NeedMoreStarsComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // The viewer skips empty names when it builds its pictures, so they have to be set before its
    // update() runs.
    viewer().setTexture(TEXTURE_HINT_1, TEXTURE_HINT_2, TEXTURE_HINT_3);
}

void NeedMoreStarsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A repeated show would otherwise leave two listeners on each event and run play() twice per
    // tap.
    stopListening();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    _closeListener = viewer().addEventListener(NeedMoreStarsComponentViewer::CLOSE_CLICK, [manager](const Event&) {
        if (manager != nullptr) manager->hide(COMPONENT_NAME);
    });
    _playListener = viewer().addEventListener(NeedMoreStarsComponentViewer::PLAY_CLICK, [this](const Event&) { play(); });
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr) return;
    std::vector<std::string> missing;
    for (const char* name : {TEXTURE_HINT_1, TEXTURE_HINT_2, TEXTURE_HINT_3}) {
        // With a share of "shared/" the first picture is queued as
        // "shared/images/stars_hint_1.atf".
        if (!loader->getTexture(name)) missing.push_back(_s.share + "images/" + name + ".atf");
    }
    // With all three textures held, the loader's queue is not started.
    if (missing.empty()) return;
    loader->addToQueue(false, missing);
    loader->loadQueue();
}

void NeedMoreStarsComponentController::play() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // Both the callback and its result may be empty; without a profile the tap does nothing and
    // the window stays.
    UserData* user = _s.user ? _s.user() : nullptr;
    if (user == nullptr) return;
    // Lives come before the level check, so a player with neither gets the lives window.
    if (user->getLives().getValue() <= 0) {
        manager->show(GET_LIVES);
        return;
    }
    if (!user->getLevelsCollection().nextUserLevelIdent()) {
        manager->show(COMING_SOON);
        return;
    }
    // Without a start controller no level begins, but the window still hides.
    if (StartLevelController* start = _s.start ? _s.start() : nullptr) start->startNextMainLevel();
    manager->hide(COMPONENT_NAME);
}

void NeedMoreStarsComponentController::stopListening() {
    if (_closeListener != 0) viewer().removeEventListener(NeedMoreStarsComponentViewer::CLOSE_CLICK, _closeListener);
    if (_playListener != 0) viewer().removeEventListener(NeedMoreStarsComponentViewer::PLAY_CLICK, _playListener);
    // Zeroed ids let the hide and the destructor both call this without removing a listener twice.
    _closeListener = _playListener = 0;
}

void NeedMoreStarsComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
