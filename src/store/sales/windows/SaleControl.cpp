/*
 * Fills a row of reward slots from a flat text list, hides the surplus slots and centres the rest.
 * `bindParts` has to run before `init`, since a slot that is not bound is null and gets skipped.
 * `init` hands each complete triple to `fill`, which swaps the picture and count of one slot, and
 * `dispose` empties the picture places again.
 */
#include "store/sales/windows/SaleControl.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {
constexpr char PLACE[] = "_boosterImagePlace";
constexpr char COUNT[] = "_count";
constexpr char LOCK[] = "_locked_booster";
} // namespace

void SaleControl::bindParts(LayoutBindings& bindings) {
    // Layout names count from 1 and the array from 0: `_booster1` goes to `_boosters[0]`,
    // `_booster5` to `_boosters[4]`.
    for (std::size_t i = 0; i < SLOTS; ++i) bindings.bind("_booster" + std::to_string(i + 1), _boosters[i]);
    bindings.bind("_lifeTime", _lifeTime);
}

void SaleControl::init(const std::vector<std::string>& slots, const std::string& lifeTime) {
    // Only whole triples count: 7 texts give 7 / 3 = 2 used slots, and 18 texts give 6, capped at
    // 5.
    const std::size_t used = std::min(SLOTS, slots.size() / 3);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        if (!_boosters[i] || slots.size() < 3 * (i + 1)) continue;
        if (!fill(*_boosters[i], slots[3 * i], slots[3 * i + 1])) {
            log("SaleControl", "slot", i + 1, "kept as laid out: no picture", slots[3 * i]);
        }
    }
    // A sale of fewer rewards than slots leaves no empty padlocked plates: they go, and the
    // rewards stand in the middle of the row the five would fill.
    std::shared_ptr<DisplayObjectContainer> lastUsed, lastLaidOut;
    for (std::size_t i = 0; i < SLOTS; ++i) {
        if (!_boosters[i]) continue;
        if (i < used) lastUsed = _boosters[i];
        lastLaidOut = _boosters[i];
        _boosters[i]->setVisible(i < used);
    }
    // With slots at x 0, 100, 200, 300 and 400 and three rewards, the shift is (400 - 200) / 2 =
    // 100, so the rewards stand at 100, 200 and 300. When the last slot is used the two pointers
    // are equal and nothing moves.
    if (lastUsed && lastLaidOut && lastUsed != lastLaidOut) {
        const double shift = (lastLaidOut->x() - lastUsed->x()) / 2;
        for (std::size_t i = 0; i < used; ++i) {
            if (_boosters[i]) _boosters[i]->setX(_boosters[i]->x() + shift);
        }
    }
    if (_lifeTime) _lifeTime->setText(lifeTime);
}

bool SaleControl::fill(DisplayObjectContainer& slot, const std::string& texture, const std::string& count) {
    auto* place = dynamic_cast<DisplayObjectContainer*>(slot.getChildByName(PLACE));
    auto* counter = dynamic_cast<TextField*>(slot.getChildByName(COUNT));
    TexturePtr picture = _assetManager != nullptr ? _assetManager->getTexture(texture) : nullptr;
    // Checked before anything is removed, so a slot that fails keeps its laid-out picture, count
    // and padlock.
    if (place == nullptr || counter == nullptr || !picture) return false;
    place->removeChildren(true);
    auto image = std::make_shared<Image>(picture);
    // A layout group's laid-out width, not its content's, sets the picture's size.
    const auto* group = dynamic_cast<LayoutGroup*>(place);
    // A group laid out 80 wide with a picture 160 wide gives a scale of 0.5. Without such a width
    // the picture's own is used and the scale is 1.
    const double width = group != nullptr && group->explicitWidth() > 0 ? group->explicitWidth() : image->width();
    if (image->width() > 0) image->setScale(width / image->width());
    image->setTouchable(false);
    place->addChild(image);
    counter->setText(count);
    if (DisplayObject* lock = slot.getChildByName(LOCK)) lock->setVisible(false);
    return true;
}

void SaleControl::dispose() {
    for (const auto& slot : _boosters) {
        if (!slot) continue;
        if (auto* place = dynamic_cast<DisplayObjectContainer*>(slot->getChildByName(PLACE))) place->removeChildren(true);
    }
}

} // namespace wsp
