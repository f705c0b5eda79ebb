/*
 * Extends the base dialog display with a cache of character pictures and a quest popup. Each step
 * to another replica runs the base logic first, then looks up the quest that the new current
 * replica names and announces it. getCharacterDisplay fills the cache and hide empties it, so a
 * picture object is reused while the window is up.
 */
#include "map/windows/DialogComponentViewerWPD.h"

#include <exception>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/UiBuilder.h"
#include "core/utils/FormatStringUtils.h"
#include "core/utils/RavariUtils.h"
#include "data/dialog/DialogReplicaProto.h"
#include "map/MapQuestPrototype.h"
#include "map/QuestsData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

void DialogComponentViewerWPD::hide() {
    DialogComponentViewer::hide();
    for (auto& [key, picture] : _pictureCache) {
        // Tweens go before the picture leaves its parent and the cache lets it go, so the
        // scheduler keeps none running on a dropped picture.
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(picture);
        picture->removeFromParent(true);
    }
    _pictureCache.clear();
}

void DialogComponentViewerWPD::gotoNextReplica() {
    DialogComponentViewer::gotoNextReplica();
    const auto& replica = currentReplica();
    // Read after the base call, so that the popup belongs to the replica just reached; there may
    // be none.
    if (!replica || isNullOrEmpty(replica->m_questNotificationIdent()) || _quests == nullptr) return;
    const auto quest = _quests->getByIdent(*replica->m_questNotificationIdent());
    if (!quest) {
        log(*this, "no quest", *replica->m_questNotificationIdent(), "to announce");
        return;
    }
    showNotification(text("quest_notify"), text(quest->m_ident().value_or("")), quest->m_picture().value_or(""),
                     replica->m_questNotificationPosition().value_or(""));
}

std::shared_ptr<DisplayObject> DialogComponentViewerWPD::getCharacterDisplay(const std::string& characterIdent,
                                                                             const std::string& imageIdent) {
    const std::string key = characterIdent + "_" + imageIdent;
    if (const auto found = _pictureCache.find(key); found != _pictureCache.end()) {
        // A reused picture may have been faded out earlier, so it is made opaque again.
        found->second->setAlpha(1);
        return found->second;
    }
    LibraryAssetManager* library = _resources != nullptr ? _resources->getDialogCharLibraryAsset(characterIdent) : nullptr;
    if (library == nullptr || _uiBuilder == nullptr) {
        log(*this, "no animation library", ScenarioResourcesStorage::convertDialogCharNameToBundleName(characterIdent));
        return nullptr;
    }
    std::shared_ptr<QuavlePlayer> player;
    try {
        player = RavariUtils::createQuavleAnimation(imageIdent, *library, _uiBuilder->scheduler());
    } catch (const std::exception& error) {
        log(*this, "no clip", imageIdent, "of", characterIdent, error.what());
        // Failures are not cached, so the next request for the same clip tries again.
        return nullptr;
    }
    if (!player) return nullptr;
    // Never played: the picture is the clip's first frame.
    player->setAlpha(1);
    _pictureCache.emplace(key, player);
    return player;
}

} // namespace wsp
