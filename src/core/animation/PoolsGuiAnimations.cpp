/*
 * Keeps idle players in one list per movie name and makes a new one when a list is empty. init
 * must supply the library before animationFromPOOL can create players.
 */
#include "core/animation/PoolsGuiAnimations.h"

#include "core/animation/Library.h"
#include "core/animation/QuavlePlayer.h"
#include "core/utils/RavariUtils.h"

namespace wsp {

void PoolsGuiAnimations::init(Library* library, const Value& precachedata, std::function<void()> completeCallback,
                              IProgressController* progressController) {
    _library_additional_gamescene_gui = library;
    _completeCallback = std::move(completeCallback);
    _progressController = progressController;
    for (const Value& name : precachedata["additionalGuiAnimations"].asArray()) {
        if (name.isString()) _toPrecreate.push_back(name.asString());
    }
    if (!_toPrecreate.empty() && library != nullptr) {
        const std::string first = _toPrecreate.front();
        _toPrecreate.erase(_toPrecreate.begin());
        // Creates the empty list first, since animationToPOOL keeps a player only if its key
        // already exists.
        _pools[first];
        animationToPOOL(first, RavariUtils::createQuavleAnimation(first, *library, _scheduler));
    }
    // Called before init returns, even when nothing was made ahead.
    if (_completeCallback) _completeCallback();
}

std::shared_ptr<QuavlePlayer> PoolsGuiAnimations::animationFromPOOL(const std::string& key) {
    auto& list = _pools[key];
    if (list.empty()) {
        if (_library_additional_gamescene_gui == nullptr) throw std::runtime_error("No such id '" + key + "'");
        animationToPOOL(key, RavariUtils::createQuavleAnimation(key, *_library_additional_gamescene_gui, _scheduler));
    }
    // The oldest idle player goes out first, and the pool drops its own reference to it.
    std::shared_ptr<QuavlePlayer> player = list.front();
    list.erase(list.begin());
    return player;
}

void PoolsGuiAnimations::animationToPOOL(const std::string& key, const std::shared_ptr<QuavlePlayer>& player) {
    // The reset happens even when the key has no pool and the player is not kept.
    player->reset(key);
    if (const auto it = _pools.find(key); it != _pools.end()) it->second.push_back(player);
}

void PoolsGuiAnimations::disposeAnimationsForGameScene() {
    for (auto& [key, list] : _pools) {
        for (const auto& player : list) {
            player->removeFromParent();
            player->dispose();
        }
        // The keys remain, so players given back later are still accepted.
        list.clear();
    }
}

} // namespace wsp
