/*
 * Chooses the background ident from the player's completed quests, or from a tapped quest, and
 * swaps the matching picture into the game screen's texture. Both public handlers end in
 * replace(), which queues the file under a temporary texture name; the load wait then calls
 * onLoaded() or onFailed(). A non-empty _loading marks a request in flight, while _lastBackground
 * holds the ident last swapped in.
 */
#include "map/quests/CustomBackgroundsController.h"

#include <algorithm>
#include <cctype>

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "map/MapModuleUserData.h"
#include "map/QuestState.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"

namespace wsp {

namespace {

// The ident becomes part of a file path in replace(), so dots and slashes must not pass. The
// lambda takes unsigned char because std::isalnum is undefined for negative values.
bool safeIdent(const std::string& ident) {
    return !ident.empty() && std::all_of(ident.begin(), ident.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

} // namespace

CustomBackgroundsController::CustomBackgroundsController(IBaseController* parent, Services services)
    : BaseController(parent), _s(std::move(services)) {}

CustomBackgroundsController::~CustomBackgroundsController() { stopListening(); }

std::string CustomBackgroundsController::calculateActualGameBgIdent() const {
    std::string background = DEFAULT_BACKGROUND;
    if (_s.user == nullptr || _s.backgroundsConfig == nullptr) return background;
    const std::vector<std::string>& pairs = *_s.backgroundsConfig;
    for (const auto& quest : _s.user->getQuestsCollection().m_userQuests()) {
        if (!quest || quest->m_state() != std::optional<std::string>(QuestState::COMPLETED)) continue;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            // No break here: the last completed quest with a pair wins. With pairs q1, bg_02, q2,
            // bg_03 and both quests completed in that order, the result is bg_03. The i + 1 bound
            // skips an unpaired last entry.
            if (pairs[i] == quest->m_ident()) background = pairs[i + 1];
        }
    }
    return background;
}

void CustomBackgroundsController::handleMapLoadingStart() {
    replace(calculateActualGameBgIdent(), true, false);
}

void CustomBackgroundsController::handleQuestTriggered(const std::string& ident) {
    std::string background = calculateActualGameBgIdent();
    if (!ident.empty() && _s.backgroundsConfig != nullptr) {
        const std::vector<std::string>& pairs = *_s.backgroundsConfig;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            // The tapped quest's state is not checked, so its picture overrides the calculated one
            // before completion. Without a pair the calculated ident stays.
            if (pairs[i] == ident) background = pairs[i + 1];
        }
    }
    replace(background, false, true);
}

void CustomBackgroundsController::replace(const std::string& background, bool trackProgress, bool startQueue) {
    // The picture shown or already on its way: nothing to do.
    if (background == (_loading.empty() ? _lastBackground : _loading)) return;
    if (!safeIdent(background)) {
        log(*this, "background ident refused:", background);
        return;
    }
    if (_s.loader == nullptr) return;
    log(*this, "replacing gamescene background: " + background);
    // Set before the wait starts, because onLoaded() and onFailed() return at once while this is
    // empty.
    _loading = background;
    stopListening();
    _loadWait.start(*_s.loader, [this](const Value* failure) {
        if (failure != nullptr) {
            onFailed();
        } else {
            onLoaded();
        }
    });
    _s.loader->removeTexture(LOADING_TEXTURE);
    _s.loader->enqueueWithName(trackProgress, _s.share + "backgrounds/" + background + ".atf", std::string(LOADING_TEXTURE));
    if (startQueue) _s.loader->loadQueue();
}

void CustomBackgroundsController::onLoaded() {
    if (_loading.empty() || _s.loader == nullptr) return;
    TexturePtr texture = _s.loader->getTexture(LOADING_TEXTURE);
    // A load that reports success but leaves no texture under the temporary name counts as failed.
    // The old picture is removed only past this point.
    if (!texture) {
        onFailed();
        return;
    }
    stopListening();
    _s.loader->removeTexture(TEXTURE);
    _s.loader->core().addTexture(TEXTURE, texture);
    _s.loader->core().removeTexture(LOADING_TEXTURE);
    _lastBackground = _loading;
    _loading.clear();
}

void CustomBackgroundsController::onFailed() {
    if (_loading.empty()) return;
    log(*this, "background not loaded, the old one stays:", _loading);
    stopListening();
    if (_s.loader != nullptr) _s.loader->core().removeTexture(LOADING_TEXTURE);
    // _lastBackground is left alone, so the early return in replace() does not block another try
    // at the failed ident.
    _loading.clear();
}

void CustomBackgroundsController::stopListening() {
    _loadWait.stop();
}

} // namespace wsp
