#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/geom/Point.h"

namespace wsp {

class DecorChangeHelperData;
class EventData;
class MapItemPrototype;
class MapItemUserData;
class MapModuleUserData;
class ScenarioStepPrototype;
class UserTempMapData;

// What the scenario runner needs of the map screen around it: the shown map and its state, the
// map view's camera and animations, the windows a step opens and the hand-offs at a chain's end.
// The map screen's controller is the one real host; tests put a journal behind it.
class IScenarioStepHost {
public:
    using Callback = std::function<void()>;

    virtual ~IScenarioStepHost() = default;

    // --- the shown map
    // The temporary map while a scenario runs and one is set, else the entered event's map, else
    // the profile's current map.
    virtual std::string getCurrentDisplayingMapIdent() const = 0;
    virtual bool checkMapItemExist(const std::string& ident) const = 0;
    // The shown map's state; null before the first load.
    virtual UserTempMapData* mapData() = 0;
    virtual std::shared_ptr<MapItemPrototype> mapItemPrototype(const std::string& ident) const = 0;
    virtual MapModuleUserData* user() = 0;
    // The entered event on an event map, else null.
    virtual EventData* enteredMapEvent() = 0;
    // The rewards of an event's stage, an array of reward records (empty when none).
    virtual Value getEventStageRewards(const EventData& event, int stage) = 0;
    // Switches the shown map; `loaded` runs once the screen's next "LOAD_MAP_COMPLETE" comes.
    virtual void loadMapByIdent(const std::string& ident, Callback loaded) = 0;

    // --- the map view
    virtual double mapScale() const = 0;
    virtual void tweenZoom(double scale, double duration, const std::vector<double>* curve) = 0;
    virtual void scrollMapToMapItem(const std::string& ident, double duration, const std::vector<double>* curve) = 0;
    virtual void scrollMapToPoint(Point point, double duration, bool ignoreBounds, const std::vector<double>* curve) = 0;
    // Frames the character's change lasts.
    virtual double changeCharacter(const ScenarioStepPrototype& step) = 0;
    virtual void playAnimation(const std::string& item, const std::string& label, bool loop, Callback played) = 0;
    virtual void showRepairAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& castAnimation,
                                     const std::string& animation, bool moveCamera) = 0;
    virtual void showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& animation,
                                         int selectedVariant, bool confirmed) = 0;
    // The view's next "repaircomplete" runs `complete` once.
    virtual void listenOnceToRepairComplete(Callback complete) = 0;

    // --- windows
    virtual void showComponent(const std::string& key, Value params = {}) = 0;
    // The next `event` of the window's controller runs `heard` once.
    virtual void listenOnceToComponent(const std::string& key, const std::string& event, Callback heard) = 0;
    virtual void showDecorChoice(const std::shared_ptr<DecorChangeHelperData>& record) = 0;
    virtual void showChapterText(const std::string& textKey, double seconds) = 0;
    virtual void showTextOnBlack(const std::string& textKey, double seconds) = 0;
    // The cash counter raised above the take-reward window and faded in, or put back.
    virtual void raiseCashCounter() = 0;
    virtual void lowerCashCounter() = 0;
    virtual void sendLoadingEvent(const std::string& name) = 0;

    // --- the scenario-hidden HUD
    virtual void fadeHud(double alpha, double seconds) = 0;
    // Adds the video-ad button to the hidden list, transparent, unless it has no viewer or is in it.
    virtual void hideVideoAdButtonForScenario() = 0;

    // --- a chain's start and end
    virtual void scenarioStarted() = 0;
    // The temporary map becomes the profile's current map.
    virtual void keepTemporaryMap() = 0;
    // The quest rules on the main map; `continuation` at once on an event map.
    virtual void handleScenarioCompleted(Callback continuation) = 0;
    // Recomputes the item atlases for the new quest states; true when some were queued, and
    // `loaded` runs when they have loaded.
    virtual bool reloadAtlases(Callback loaded) = 0;
    // After an atlas load: libraries again and the changed items recreated.
    virtual void atlasesReloaded() = 0;
    // The event map's windows after its scenario, and the shown stage recorded.
    virtual void eventScenarioShown() = 0;
    // The cinema fades out, the hard-update prize, "terminateScenario", the tutorial's trigger.
    virtual void scenarioTerminated() = 0;
};

} // namespace wsp
