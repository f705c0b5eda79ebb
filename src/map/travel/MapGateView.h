#pragma once

#include <memory>

#include "core/components/BaseViewer.h"

namespace wsp {

class MapGatePrototype;
class QuavlePlayer;
class Scheduler;

// A gate to another map part: opens while held, closes on release and, once "close" has played,
// sends "triggered". It answers touches whether or not the map's input is on; a touch that began
// on it ends on it wherever the finger is lifted.
class MapGateView : public BaseViewer {
public:
    static constexpr const char* LOG_NAME = "MapGateView";
    static constexpr const char* TRIGGERED = "triggered";

    MapGateView(Scheduler& scheduler, IAssetLoader* assets, LibraryAssetManager* animations);

    void init(std::shared_ptr<MapGatePrototype> gate);
    std::shared_ptr<MapGatePrototype> proto;

    const std::shared_ptr<QuavlePlayer>& clip() const { return _clip; }
    void dispose() override;

private:
    void onTouch(const class Event& event);

    Scheduler& _scheduler;
    std::shared_ptr<QuavlePlayer> _clip;
};

} // namespace wsp
