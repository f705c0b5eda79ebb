/*
 * Fills one organizer row from a quest and keeps its price plate up to date while stars are being
 * paid. setUserQuestData sets picture, text and price at once; setRemovedStars then lowers the
 * shown number without touching the quest. Both go through setPrice, which alone decides when the
 * plate disappears and the flash plays. Parts that the layout did not bind are skipped, so a row
 * can work with only some of them.
 */
#include "map/windows/organizer/OrganizerItemControl.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "map/MapQuestPrototype.h"
#include "map/UserQuestData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void OrganizerItemControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_infoTf", _infoTf);
    bindings.bind("_valueTf", _valueTf);
    bindings.bind("_starImage", _starImage);
    bindings.bind("_getStarsBtn", _getStarsBtn);
    bindings.bind("_completeIcon", _completeIcon);
    bindings.bind("_taskImgContainer", _taskImgContainer);
    bindings.bind("_container", _container);
    bindings.bind("_showVideosAdBtn", _showVideosAdBtn);
}

void OrganizerItemControl::init() {
    if (_completeIcon) _completeIcon->setVisible(false);
    if (_taskImgContainer) _taskImgContainer->setTouchable(false);
}

std::string OrganizerItemControl::text(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    return l != nullptr ? l->getLocalizedText(key) : key;
}

Scheduler* OrganizerItemControl::scheduler() const { return _services != nullptr ? _services->scheduler : nullptr; }

// The full price from the quest's prototype, whatever number the plate shows at the moment; 0
// without a quest or prototype.
int OrganizerItemControl::price() const {
    return _quest && _quest->m_proto() ? static_cast<int>(_quest->m_proto()->m_stars()) : 0;
}

// A null quest is stored, but the row's picture, texts and plate stay as they were. The picture is
// made on the first quest that has a texture and reused afterwards.
void OrganizerItemControl::setUserQuestData(std::shared_ptr<UserQuestData> quest) {
    _quest = std::move(quest);
    if (!_quest) return;
    const bool video = _quest->isFakeForVideoAd();
    std::string pictureName = video ? VIDEO_AD_PICTURE : (_quest->m_proto() ? _quest->m_proto()->m_picture().value_or("") : "");
    const TexturePtr texture = _assetManager != nullptr && !pictureName.empty() ? _assetManager->getTexture(pictureName) : nullptr;
    if (!texture) log("OrganizerItemControl", "no quest picture", pictureName.empty() ? "(none named)" : pictureName);
    if (_taskImgContainer && texture) {
        if (!_picture) {
            _picture = std::make_shared<Image>(texture);
            _picture->setTouchable(false);
            _taskImgContainer->addChild(_picture);
        } else {
            _picture->setTexture(texture);
            _picture->readjustSize();
        }
        // Fitted into the picture's frame, centred; the video row's gift at its own scale.
        double frameW = _picture->width(), frameH = _picture->height();
        // The container's explicit size is the frame when it has one; otherwise the size the
        // picture has at this point serves.
        if (auto* group = dynamic_cast<LayoutGroup*>(_taskImgContainer.get()); group != nullptr && group->explicitWidth() > 0) {
            frameW = group->explicitWidth();
            frameH = group->explicitHeight();
        }
        // Back to scale 1 so that the width and height below are the unscaled ones, not those left
        // by an earlier fit.
        _picture->setScale(1);
        // The smaller ratio keeps the whole picture inside. A 200 by 100 picture in a 100 by 80
        // frame gives min(0.5, 0.8) = 0.5, so it becomes 100 by 50 and is placed at (0, 15). The
        // max with 1 avoids division by zero.
        const double fit = std::min(frameW / std::max(1.0, _picture->width()), frameH / std::max(1.0, _picture->height()));
        _picture->setScale(video ? std::min(VIDEO_AD_PICTURE_SCALE, fit) : fit);
        _picture->setPosition((frameW - _picture->width()) / 2, (frameH - _picture->height()) / 2);
    }
    if (_infoTf) _infoTf->setText(text(video ? VIDEO_AD_TEXT : _quest->m_ident().value_or("")));
    if (_showVideosAdBtn) _showVideosAdBtn->setVisible(video);
    if (!video) setPrice(price());
}

// Takes the total paid so far, not a step: with a price of 3, calls with 1, 2 and 3 show 2, 1 and
// 0. More stars than the price still show 0.
void OrganizerItemControl::setRemovedStars(int removedStars) { setPrice(std::max(0, price() - removedStars)); }

void OrganizerItemControl::setPrice(int stars) {
    if (_valueTf) _valueTf->setText(std::to_string(stars));
    if (!_getStarsBtn) return;
    if (stars > 0) {
        _getStarsBtn->setVisible(true);
        return;
    }
    // The flash belongs to the change from shown to hidden, so another 0 on a hidden plate plays
    // nothing.
    if (!_getStarsBtn->visible()) return;
    _getStarsBtn->setVisible(false);
    DisplayObjectContainer* parent = _getStarsBtn->parent();
    Scheduler* s = scheduler();
    if (parent == nullptr || s == nullptr || _animations == nullptr) return;
    std::shared_ptr<Movie> movie;
    // A flash that cannot be created is only logged; the plate is already hidden, so the price
    // display is right without it.
    try {
        movie = _animations->createMovie(FLASH);
    } catch (const std::exception& error) {
        log("OrganizerItemControl", "no", FLASH, error.what());
    }
    if (!movie) return;
    auto flash = std::make_shared<QuavlePlayer>(*s, std::move(movie));
    flash->setTouchable(false);
    // Measured in the parent's coordinates because the flash becomes a child of that parent,
    // beside the plate and not inside the hidden plate.
    const Rectangle plate = _getStarsBtn->getBounds(parent);
    flash->setPosition(plate.x + plate.width / 2, plate.y + plate.height / 2);
    parent->addChild(flash);
    _flash = flash;
    flash->play(false, true);
}

Point OrganizerItemControl::getStarGlobalPos() const {
    if (!_starImage) return localToGlobal(Point{0, 0});
    // Bounds in the icon's own space take its pivot into account, so the middle is right wherever
    // the pivot lies. Without an icon the row's origin stands in.
    const Rectangle b = _starImage->getBounds(_starImage.get());
    return _starImage->localToGlobal(Point{b.x + b.width / 2, b.y + b.height / 2});
}

} // namespace wsp
