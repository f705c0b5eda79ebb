#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "map/travel/CubicBezierTweener.h"
#include "map/travel/MapCharacterView.h"
#include "map/travel/VirtualMapScroll.h"
#include "map/travel/ZoomGesture.h"
#include "platform/anim/IAnimatable.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class Button;
class FlitterwingParticleSystem;
class ICullingContainer;
class IScenarioResourcesStorage;
class Image;
class LayoutGroup;
class MapGatePrototype;
class MapGateView;
class MapItemControl;
class MapItemPrototype;
class MapModuleUserData;
class MapPartPrototype;
class MapPartPrototypeCollection;
class QuestsData;
class ScenarioStepPrototype;
class Sprite;
class TextField;
class TouchEvent;
class UserTempMapData;

// The map screen's viewer: draws one map part in eight layers under every component (background
// segments, items, swarms and characters, the first four of them culled by a quadtree), the gates
// above its own layout, owns the camera (drag, coasting, wheel and pinch zoom, scenario scrolls
// and zooms), and plays the repair, decor and guide sequences as timetables of frame-counted
// delayed calls registered with it, so a hide cancels them.
//
// Decisions worth knowing:
// - A repair under way when the screen hides is finished at once: the item takes its final label
//   and "repaircomplete" goes out, once. A scenario waiting for it would otherwise wait for ever,
//   with the cinema open and map input off.
// - The cover minimum bounds the root scale, so a map lower than the view fills its height at a
//   user scale of 1; with a default scale of 1 it bounds the user scale itself.
// - A scroll that ignores the bounds still goes through the clamp: the flag is kept for the length
//   of the scroll only.
// - A still touch of a second finds the item under the finger and sends nothing.
// - "gateTriggered" carries the gate's ident and target ident; the gate record itself is
//   lastTriggeredGate().
// - Scroll points, zooms and times that are not finite numbers are ignored.
class MapTravelComponentViewer : public BaseComponentViewer, public IAnimatable {
public:
    static constexpr std::string_view LOG_NAME = "MapTravelComponentViewer";
    static constexpr const char* EVENT_GATE_TRIGGERED = "gateTriggered";
    static constexpr const char* EVENT_CHANGE_DECOR_TRIGGERED = "changeDecorTriggered";
    static constexpr const char* EVENT_REAPIR_COMPLETE = "repaircomplete";
    static constexpr const char* FAIRY_MOVE_COMPLETE = "fairyMoveComplete";
    static constexpr const char* EVENT_ENABLED = "enabbled";
    static constexpr const char* EVENT_MAP_BUTTON_CLICK = "mapButtonClick";
    static constexpr double MIN_USER_SCALE = 0.7;
    static constexpr double MAX_USER_SCALE = 1.2;
    static constexpr double TELEPORT_DISTANCE = 200;
    static constexpr int TOUCH_TIME_TO_CHANGE_DECOR = 1000;
    static constexpr const char* FAIRY_NAME = "fairy";

    // Uniform in [0, 1): the characters' idle picks and the swarms' flights.
    using Random = std::function<double()>;
    using CheatRegistrar = std::function<void(std::string_view, std::function<void()>)>;

    explicit MapTravelComponentViewer(const ComponentViewerArgs& args, Random random = {});
    ~MapTravelComponentViewer() override;

    std::string_view logName() const override { return LOG_NAME; }
    std::string toString() const;

    // --- the controller's operations
    void setUserData(std::shared_ptr<MapModuleUserData> userData);
    void init(std::shared_ptr<const MapPartPrototypeCollection> mapPrototypes, IScenarioResourcesStorage* scenarioResources,
              std::shared_ptr<MapModuleUserData> userData, std::shared_ptr<UserTempMapData> mapData,
              std::shared_ptr<const QuestsData> questsData = nullptr);
    void clearCharacters();
    void update();
    bool isViewerComplete() const { return _showComplete; }
    void createCharacters();
    // Frames the step's visible change lasts.
    double changeCharacter(const ScenarioStepPrototype& step);
    void reloadMapItemAnimations(const std::vector<std::string>& idents);

    void show() override;
    void hide() override;
    void clear() override;
    void rebuild() override;
    void stageResized() override;

    // --- camera
    double scrollX() const { return _scrollX; }
    double scrollY() const { return _scrollY; }
    void setScrollX(double value);
    void setScrollY(double value);
    double mapScale() const;
    void setMapScale(double value);
    void scrollMapToPoint(Point point, double time = 1, const DisplayObject* mapObject = nullptr,
                          double yScreenPercent = 0.5, bool ignoreBounds = false,
                          const std::vector<double>* bezierControlPoitions = nullptr);
    void scrollMapToMapItem(const std::string& ident, double time, const std::vector<double>* bezier = nullptr,
                            double yScreenPercent = 0.5);
    void tweenZoom(double targetScale, double duration, const std::vector<double>* bezierControlPoitions = nullptr);
    void advanceTime(double time) override;
    // Registers the "zoom" word (the registrar does nothing outside debug builds).
    void registerCheats(const CheatRegistrar& registerCheat);

    // --- animations
    void showRepairAnimation(const std::shared_ptr<MapItemPrototype>& mapItem, const std::string& castAnimation,
                             const std::string& animation, bool moveCamera = true);
    void showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>& mapitem, const std::string& animation,
                                 int selectedVariant, bool confirmed);
    void clearVariantChooseTweens();
    void playAnimation(const std::string& itemIdent, const std::string& labelOfAnimation, bool loop = true,
                       std::function<void()> callback = nullptr);

    // --- input and the organizer button
    bool enabled() const { return _move_enabled; }
    void enable();
    void disable();
    void setNotificationVisible(bool value);
    void updateOrganizerButton(bool forceHide = false);
    const std::shared_ptr<Button>& organizerButton() const { return _journal; }
    std::shared_ptr<MapItemControl> item1() const;
    // The lessons' names for the three above: "organizerButton", "item1" and "fairy".
    std::shared_ptr<DisplayObject> namedControl(std::string_view name) const override;
    std::shared_ptr<MapCharacterView> fairy;

    // --- what tests, the benchmark and the controller look at
    const std::shared_ptr<Sprite>& rootContainer() const { return _rootContainer; }
    const std::shared_ptr<Sprite>& gateContainer() const { return _GuiContainer; }
    const std::vector<std::shared_ptr<MapItemControl>>& mapItemViews() const { return _mapItemViews; }
    const std::vector<std::shared_ptr<MapGateView>>& gateViews() const { return _gateViews; }
    const std::vector<std::shared_ptr<MapCharacterView>>& characterViews() const { return _characterViews; }
    const std::unordered_map<std::string, std::shared_ptr<FlitterwingParticleSystem>>& swarms() const {
        return _particlesDictionary;
    }
    // The layers from the bottom up: 0 sub-background, 1 background, 2 characters below items,
    // 3 items, 4 swarms, 5 to 7 the character layers 0, 1 and 2.
    DisplayObjectContainer* layer(int index) const;
    ICullingContainer* culledLayer(int index) const;
    const Rectangle& cullingRectangle() const { return _quadtreeViewport; }
    const std::shared_ptr<Image>& touchZone() const { return _touchZone; }
    const std::shared_ptr<MapGatePrototype>& lastTriggeredGate() const { return _lastTriggeredGate; }
    Point cameraSpeed() const { return _cameraSpeed; }
    bool inDrag() const { return _inDrag; }
    bool ignoreScrollBounds() const { return _ignoreScrollBounds; }
    int mapWidth() const { return _mapWidth; }
    int mapHeight() const { return _mapHeight; }
    double defaultRootContainerScale() const { return _defaultRootContainerScale; }
    const std::shared_ptr<MapPartPrototype>& currentMapProto() const { return _currentMapProto; }
    bool repairUnderWay() const { return _repair.has_value(); }

protected:
    void bindParts(LayoutBindings& bindings) override;
    // Sounds go through the sound manager; tests listen here.
    virtual void playSound(const std::string& id, int repetitions = 1);
    virtual void stopSounds();

private:
    struct CulledLayer {
        std::shared_ptr<Sprite> sprite;
        ICullingContainer* culling = nullptr;
    };
    struct PendingRepair {
        std::weak_ptr<MapItemControl> view;
        std::string animation;
    };

    Scheduler* scheduler() const { return _registered.scheduler(); }
    Stage* stage() const;
    void readViewSize();
    double coverMinimum() const;
    void applyScroll();
    void moveCulling();
    void makeLayers(bool zoomMode);
    void disposeCulledLayers();
    void clearChildren(const std::shared_ptr<Sprite>& layer);
    void buildMap();
    void addSwarms();
    void updateGates();
    std::shared_ptr<MapCharacterView> createCharacter(const std::shared_ptr<MapCharacterStatePrototype>& state);
    std::shared_ptr<MapCharacterView> getCharacterByName(const std::string& name) const;
    void removeCharacter(const std::shared_ptr<MapCharacterStatePrototype>& state);
    void sortCharacters();
    DisplayObjectContainer* characterLayer(int displayLayer) const;
    std::shared_ptr<MapItemControl> itemView(const std::string& ident) const;
    void onTouch(const TouchEvent& event);
    void onWheel(const Event& event);
    void stillTouchCheck();
    void makeTouchZone();
    void listenToJournal();
    void cancelCameraTweens();
    void setUserScale(double value);

    // The guide: moves and labels; both return frame counts.
    double moveFairy(double x, double y, int direction, bool moveCamera, bool endsInCast);
    double fairyCount(const std::string& label) const;
    void atFrame(double frame, std::function<void()> call);
    void fairyPlays(const std::string& label, bool loop);
    void fairyFaces(int direction);
    void finishRepair();

    Random _random;
    std::shared_ptr<MapCharacterView::IdleLabels> _idleLabels;

    std::shared_ptr<MapModuleUserData> _userData;
    std::shared_ptr<UserTempMapData> _currentMapData;
    std::shared_ptr<MapPartPrototype> _currentMapProto;
    std::shared_ptr<const MapPartPrototypeCollection> _mapPrototypesCollection;
    IScenarioResourcesStorage* _scenarioResourcesStorage = nullptr;

    int _mapWidth = 0;
    int _mapHeight = 0;
    double _viewportWidth = 0;
    double _viewportHeight = 0;

    std::shared_ptr<Sprite> _rootContainer;
    CulledLayer _subBackgroundContainer;
    CulledLayer _backgroundContainer;
    std::shared_ptr<Sprite> _FXContainerBelowItems;
    CulledLayer _itemsContainer;
    CulledLayer _particlesContainer;
    std::shared_ptr<Sprite> _FXContainer0;
    std::shared_ptr<Sprite> _FXContainer;
    std::shared_ptr<Sprite> _FXContainer2;
    std::shared_ptr<Sprite> _GuiContainer;
    std::shared_ptr<Image> _touchZone;

    // Bound from the layout.
    std::shared_ptr<LayoutGroup> _scrollContainer;
    std::shared_ptr<Button> _journal;
    std::shared_ptr<Image> _notification;
    std::shared_ptr<TextField> _notificationText;

    std::vector<std::shared_ptr<MapItemControl>> _mapItemViews;
    std::vector<std::shared_ptr<MapGateView>> _gateViews;
    std::vector<std::shared_ptr<MapCharacterView>> _characterViews;
    std::vector<std::shared_ptr<MapCharacterStatePrototype>> _charactersProtoList;
    std::unordered_map<std::string, std::shared_ptr<FlitterwingParticleSystem>> _particlesDictionary;
    std::shared_ptr<MapGatePrototype> _lastTriggeredGate;

    Rectangle _quadtreeViewport;
    double _defaultRootContainerScale = 1;
    double _scrollX = 0;
    double _scrollY = 0;
    // The map point the camera was last sent to and its height on the screen (0 top, 1 bottom),
    // until the player drags the map: a resize frames it again as that scroll would have.
    struct CameraFocus {
        Point point;
        double yScreenPercent = 0.5;
    };
    std::optional<CameraFocus> _cameraFocus;
    Point _cameraSpeed;
    Point _prevScrollPos;
    Point _touchPoint;
    double _dragDx = 0;
    double _dragDy = 0;
    double _startTouchX = 0;
    double _startTouchY = 0;
    bool _inDrag = false;
    bool isMoved = false;
    std::int64_t _staticTouchStartTime = -1;
    bool _ignoreScrollBounds = false;
    ZoomGesture _zoomGesture;
    CubicBezierTweener _scrollTweenBezier;
    CubicBezierTweener _zoomTweenBezier;
    VirtualMapScroll _virtualScrollHelper;
    bool _zoomGestureMade = false;

    bool _move_enabled = true;
    bool _showComplete = false;
    bool _inScheduler = false;
    double _clockMs = 0;

    ListenerId _journalListener = 0;
    ListenerId _wheelListener = 0;
    // Keys of the viewer's own scroll and zoom tweens and of the decor variant switch.
    char _ownTweens = 0;
    std::vector<SchedulerId> _tweenStarts;
    SchedulerId _variantSwitch = 0;
    std::optional<PendingRepair> _repair;
};

} // namespace wsp
