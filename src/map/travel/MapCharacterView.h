#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/components/BaseViewer.h"

namespace wsp {

class Library;
class MapCharacterStatePrototype;
class MovingDecorRoutePoint;
class QuavlePlayer;
class Scheduler;

// A character of the map, the guide among them: plays its state's label and walks its route with
// idle pauses, repeating the route for as long as it lives. Idle labels are collected once per
// character name into a cache that the map's character views share (the map viewer owns it).
// A clip without an idle label keeps its label when idle and does not re-arm. A state without a
// clip is an empty view.
class MapCharacterView : public BaseViewer {
public:
    static constexpr const char* LOG_NAME = "MapCharacterView";
    static constexpr const char* EVENT_LAYER_CHANGE = "EVENT_LAYER_CHANGE";
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_MOVING = 2;

    using IdleLabels = std::unordered_map<std::string, std::vector<std::string>>;
    // Uniform in [0, 1).
    using Random = std::function<double()>;

    MapCharacterView(Scheduler& scheduler, Random random, std::shared_ptr<IdleLabels> idleLabels,
                     IAssetLoader* assets = nullptr, LibraryAssetManager* animations = nullptr);

    void init(std::shared_ptr<MapCharacterStatePrototype> model, Library* aniationsLibrary);
    void playAnimation(const std::string& animationName, bool loop = false);
    std::int32_t getSequenceFramesCount(const std::string& sequenceLabel) const;

    const std::shared_ptr<MapCharacterStatePrototype>& model() const { return _model; }
    void setModel(std::shared_ptr<MapCharacterStatePrototype> model) { _model = std::move(model); }
    int displayintLayer = 1;

    const std::shared_ptr<QuavlePlayer>& animation() const { return _animation; }
    int state() const { return _state; }
    int currentPointIndex() const { return _currentPointIndex; }
    const std::vector<std::string>& idleAnims() const { return _idleAnims; }

    void dispose() override;

private:
    void cancelAll();
    void activatePoint();
    void moveToNextPoint();
    void setIdleState();
    void setMovingState();

    Scheduler& _scheduler;
    Random _random;
    std::shared_ptr<IdleLabels> _idleCache;
    std::shared_ptr<MapCharacterStatePrototype> _model;
    std::shared_ptr<QuavlePlayer> _animation;
    std::string _prevClipName;
    std::shared_ptr<MovingDecorRoutePoint> _activePoint;
    int _currentPointIndex = 0;
    std::vector<std::string> _idleAnims;
    int _state = 0;
    // Key of the idle re-arms, apart from the route's own calls (keyed by the view).
    char _idleKey = 0;
};

} // namespace wsp
