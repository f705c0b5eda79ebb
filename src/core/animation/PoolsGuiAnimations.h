#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/IQuavlePlayerPool.h"
#include "platform/core/Value.h"

namespace wsp {

class IProgressController;
class Library;
class QuavlePlayer;
class Scheduler;

// Players of the game scene's additional GUI library (the magic-time library), by movie name.
// One set of pools per owner instead of class-wide state. Players handed out are not returned:
// their holders dispose of them; the pools only keep what init made ahead and what callers
// give back with animationToPOOL.
//
// Of the names listed in "additionalGuiAnimations", init makes a player for the first only;
// the rest are made on first demand.
class PoolsGuiAnimations : public IQuavlePlayerPool {
public:
    explicit PoolsGuiAnimations(Scheduler& scheduler) : _scheduler(scheduler) {}

    void init(Library* library, const Value& precachedata, std::function<void()> completeCallback,
              IProgressController* progressController);
    // An unknown name raises the library's "No such id" error.
    std::shared_ptr<QuavlePlayer> animationFromPOOL(const std::string& key);
    void animationToPOOL(const std::string& key, const std::shared_ptr<QuavlePlayer>& player) override;
    void disposeAnimationsForGameScene();

    const std::map<std::string, std::vector<std::shared_ptr<QuavlePlayer>>>& pools() const { return _pools; }
    const std::vector<std::string>& waitingNames() const { return _toPrecreate; }

    Library* _library_additional_gamescene_gui = nullptr;

private:
    Scheduler& _scheduler;
    std::map<std::string, std::vector<std::shared_ptr<QuavlePlayer>>> _pools;
    std::vector<std::string> _toPrecreate;
    std::function<void()> _completeCallback;
    IProgressController* _progressController = nullptr;
};

} // namespace wsp
