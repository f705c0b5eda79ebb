/*
 * Ties one stored flag to a gift window: check queues the picture while the flag is set, and
 * tryToShow either opens the window or clears the flag.
 */
#include "service_windows/HardUpdateController.h"

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

HardUpdateController::HardUpdateController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

bool HardUpdateController::prizeOwed(const KeyValueStore* config) {
    if (config == nullptr) return false;
    const Value& owed = config->get(OWED_KEY);
    return owed.isNumber() && owed.asNumber() > 0;
}

void HardUpdateController::check() {
    if (!prizeOwed(_s.config) || _s.loader == nullptr) return;
    _s.loader->addToQueue(true, {_s.share + "images/" + UPDATE_TEXTURE_NAME + ".atf"});
}

void HardUpdateController::tryToShow() {
    // A missing counter reads as 0 levels. With 1 completed level the flag becomes 0 and the prize
    // is lost; with 2 the window can open. The contains test avoids creating the key in a store
    // that never had it.
    const std::int32_t completed = _s.completedLevelCount ? _s.completedLevelCount() : 0;
    if (completed < MIN_COMPLETED_LEVELS) {
        // Reaches the disk with the store's next flush.
        if (_s.config != nullptr && _s.config->contains(OWED_KEY)) _s.config->set(OWED_KEY, 0);
        return;
    }
    if (!prizeOwed(_s.config)) return;
    if (_s.components != nullptr) _s.components->show(WINDOW);
}

void HardUpdateController::disposeResources() {
    if (_s.loader != nullptr) _s.loader->removeTexture(UPDATE_TEXTURE_NAME, true);
}

} // namespace wsp
