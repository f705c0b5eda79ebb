/*
 * Gives the odds window its sectors at each opening and closes it on the viewer's CLOSE event.
 * Before the show it looks for the wheel's atlas: if that is loaded the sectors go to the viewer
 * at once, otherwise the atlas is queued and they go from the load callback. Hiding drops both the
 * load wait and the close listener. The callbacks hold a weak copy of _alive, so one that fires
 * after the controller's end does nothing.
 */
#include "map/windows/wheel/WheelHintComponentController.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "data/RewardPrototypeCollection.h"
#include "data/WheelOfFortuneProto.h"
#include "data/WheelOfFortuneRewardProto.h"
#include "map/windows/wheel/WheelHintComponentViewer.h"

namespace wsp {

WheelHintComponentController::WheelHintComponentController(WheelHintComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

// The viewer and the loader may be gone already; the listeners check that the controller lives.
WheelHintComponentController::~WheelHintComponentController() { *_alive = false; }

WheelHintComponentViewer& WheelHintComponentController::viewer() const { return static_cast<WheelHintComponentViewer&>(_component); }

void WheelHintComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr || loader->getTextureAtlas(ATLAS)) {
        prepareSectors();
        return;
    }
    // A wait left from an earlier show is dropped first, so that two waits never fill the viewer.
    stopLoading();
    std::weak_ptr<bool> alive = _alive;
    // The sectors list their prizes whether or not the atlas came.
    _loading.start(*loader, [this, alive](const Value*) {
        auto a = alive.lock();
        if (!a || !*a) return;
        prepareSectors();
    });
    // Queued only after the wait has started, so that even a load ending at once is caught.
    const std::string base = _s.share + "gui/" + ATLAS;
    loader->addToQueue(true, {base + ".atf", base + ".xml"});
    loader->loadQueue();
}

// With no prototype the viewer still gets a list, an empty one, and counts it as having its
// sectors.
void WheelHintComponentController::prepareSectors() {
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> sectors;
    const WheelOfFortuneProto* proto = _s.proto ? _s.proto() : nullptr;
    const RewardPrototypeCollection* rewards = _s.rewards ? _s.rewards() : nullptr;
    if (proto != nullptr) {
        for (const auto& sector : proto->getRewardProtoIdents()) {
            if (!sector) continue;
            if (rewards != nullptr) sector->resolveRewards(*rewards);
            sectors.push_back(sector);
        }
    }
    viewer().setSectors(std::move(sectors));
}

void WheelHintComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A second show without a hide would otherwise leave two listeners, and one tap would play the
    // sound twice.
    if (_close != 0) viewer().removeEventListener(WheelHintComponentViewer::CLOSE, _close);
    std::weak_ptr<bool> alive = _alive;
    _close = viewer().addEventListener(WheelHintComponentViewer::CLOSE, [this, alive](const Event&) {
        auto a = alive.lock();
        if (!a || !*a || _services == nullptr) return;
        if (_services->sound != nullptr) _services->sound->playSound("tap");
        if (_services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    });
}

void WheelHintComponentController::component_hide() {
    // A load ending later must not hand sectors to the closed window: the viewer would keep them
    // for its next showing.
    stopLoading();
    if (_close != 0) viewer().removeEventListener(WheelHintComponentViewer::CLOSE, _close);
    _close = 0;
    BaseComponentController::component_hide();
}

void WheelHintComponentController::stopLoading() {
    _loading.stop();
}

} // namespace wsp
