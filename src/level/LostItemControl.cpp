/*
 * Shows one lost item as a picture: a game booster, a start booster or a custom texture. Each of
 * the three init methods sets the visibility of both booster containers and of the count parts, so
 * the choice of one kind hides the pictures of the other. Within a container the picture is chosen
 * by child name through showOnly, and visiblePicture reads the choice back from the same
 * visibility flags.
 */
#include "level/LostItemControl.h"

#include "core/utils/DisplayUtils.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterData.h"
#include "platform/display/Image.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"

namespace wsp {

void LostItemControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_background", _background);
    bindings.bind("_gameBoostersContainer", _gameBoostersContainer);
    bindings.bind("_startBoostersContainer", _startBoostersContainer);
    bindings.bind("_customImgPlaceholder", _customImgPlaceholder);
    bindings.bind("_boosterCountTf", _boosterCountTf);
    bindings.bind("_boosterCountBg", _boosterCountBg);
}

// Only children whose names start with "_booster" are switched; others keep their state. When no
// name matches, every booster picture in the container ends up hidden.
void LostItemControl::showOnly(DisplayObjectContainer* container, const std::string& name) {
    if (container == nullptr) return;
    for (const DisplayObjectPtr& child : container->children()) {
        if (child->name().starts_with("_booster")) child->setVisible(child->name() == name);
    }
}

void LostItemControl::initForGameBooster(const std::string& ident, std::int32_t count) {
    if (_gameBoostersContainer) _gameBoostersContainer->setVisible(true);
    if (_startBoostersContainer) _startBoostersContainer->setVisible(false);
    // Game booster pictures have an underscore before the ident: "3" selects "_booster_3". Start
    // booster pictures have none, so there "3" selects "_booster3".
    showOnly(_gameBoostersContainer.get(), "_booster_" + ident);
    if (_boosterCountTf) {
        _boosterCountTf->setText(std::to_string(count));
        // The number appears from 2 upwards; a single item shows its picture alone, without text
        // or count background.
        _boosterCountTf->setVisible(count > 1);
    }
    if (_boosterCountBg) _boosterCountBg->setVisible(count > 1);
}

void LostItemControl::initForStartBooster(const StartUserBoosterData& startBoosterData) {
    if (_gameBoostersContainer) _gameBoostersContainer->setVisible(false);
    if (_startBoostersContainer) _startBoostersContainer->setVisible(true);
    const auto& prototype = startBoosterData.startBoosterPrototype();
    // The type is consulted only when there is no prototype. A prototype without an ident gives an
    // empty string and does not fall back to the type.
    const std::string ident = prototype ? prototype->getIdent().value_or("") : startBoosterData.getType().value_or("");
    showOnly(_startBoostersContainer.get(), "_booster" + ident);
    if (_boosterCountTf) _boosterCountTf->setVisible(false);
    if (_boosterCountBg) _boosterCountBg->setVisible(false);
}

void LostItemControl::initWithCustomTexture(const TexturePtr& texture) {
    if (_gameBoostersContainer) _gameBoostersContainer->setVisible(false);
    if (_startBoostersContainer) _startBoostersContainer->setVisible(false);
    if (_boosterCountTf) _boosterCountTf->setVisible(false);
    if (_boosterCountBg) _boosterCountBg->setVisible(false);
    // The booster parts are already hidden by now, so a null texture or an unbound placeholder
    // leaves the control without a picture.
    if (!texture || !_customImgPlaceholder) return;
    DisplayUtils::fitAndPlaceInCenter(std::make_shared<Image>(texture), *_customImgPlaceholder);
}

std::string LostItemControl::visiblePicture() const {
    // A hidden container is skipped as a whole, because its children can keep their own visible
    // flag from an earlier init. After a custom texture both containers are hidden and the answer
    // is an empty string.
    for (DisplayObjectContainer* container : {_gameBoostersContainer.get(), _startBoostersContainer.get()}) {
        if (container == nullptr || !container->visible()) continue;
        for (const DisplayObjectPtr& child : container->children()) {
            if (child->name().starts_with("_booster") && child->visible()) return child->name();
        }
    }
    return {};
}

Rectangle LostItemControl::getBounds(const DisplayObject* targetSpace) const {
    // When bound, the background alone defines the size, so layout around the control does not
    // shift with the picture chosen or the count shown.
    if (_background) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
