/*
 * Runs a scrolling, zoomable map screen with items, characters, gates, particle swarms and a guide
 * character. init() takes the data, sizes the camera, makes the layers and calls rebuild(), which
 * runs buildMap() for pictures and item views and then update() for positions, characters, swarms
 * and gates. show() hooks the viewer to the wheel and the scheduler; hide() undoes that and ends
 * in clear(), after which a new init() is needed to get a map back. The camera lives in _scrollX
 * and _scrollY, the negated map point at the middle of the view, and moveCulling() turns it into
 * the rectangle the culled layers show. Guide moves and repairs are laid out up front as calls at
 * frame offsets, and the offsets reached are returned so callers can chain on them.
 */
#include "map/travel/MapTravelComponentViewer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/events/ComponentViewerEvent.h"
#include "core/sound/SoundManager.h"
#include "map/IScenarioResourcesStorage.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MapGatePrototype.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/ScenarioStepPrototype.h"
#include "map/UserMapCharacterData.h"
#include "map/UserTempMapData.h"
#include "map/travel/CustomAnimationParams.h"
#include "map/travel/FlitterwingParticleSystem.h"
#include "map/travel/MapGateView.h"
#include "map/travel/MapItemControl.h"
#include "map/travel/MapTravelUtils.h"
#include "core/ApplicationServices.h"
#include "platform/app/Runtime.h"
#include "platform/culling/NonCullingSprite.h"
#include "platform/culling/QuadtreeSprite.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

// Turns a tween's seconds into frame offsets: a flight of 0.5 s takes up 30 frames of a sequence.
constexpr double kFramesPerSecond = 60;
constexpr double kWorldMargin = 20;
// Distance the scroll must change on one axis before a touch counts as a drag. It is measured on
// the clamped scroll, so a finger pushing against the map's edge does not reach it.
constexpr double kMoveThreshold = 10;
// Applied once per advanceTime() pass. A glide that starts at 10 on one axis goes 10, 9, 8.1 and
// is stopped after 51 passes, when it falls below kSpeedStop, having covered about 99 units.
constexpr double kSpeedDecay = 0.9;
// Compared with the sum of both axes' speeds, without which the decay would leave a tiny movement
// running on for a long time.
constexpr double kSpeedStop = 0.05;
// Added to the zoom per wheel event, not multiplied: 1 becomes 1.05, then 1.1.
constexpr double kWheelStep = 0.05;
constexpr const char* kFlyFrames = "fly_animation/fly_frame_";
constexpr const char* kTouchZoneTexture = "black_square";
constexpr std::uint32_t kSwarmCapacity = 5;
// Width and height must both be greater than this for an item to get a swarm; an item of 50 by 200
// gets none.
constexpr int kSwarmMinSize = 50;
constexpr const char* kIdleLabel = "Idle";

bool finite(double v) { return std::isfinite(v); }

// Advances the seed in place and returns it scaled to between 0 and 1. The product stays far below
// 2^53, so the double holds it exactly and the sequence is the same everywhere. A seed of 12345
// becomes 207482415 and gives about 0.0966. A seed of 0 would stay 0, so it must start above that.
double lehmer(double& seed) {
    seed = std::fmod(seed * 16807.0, 2147483647.0);
    return seed / 2147483647.0;
}

} // namespace

MapTravelComponentViewer::MapTravelComponentViewer(const ComponentViewerArgs& args, Random random)
    : BaseComponentViewer(args), _random(std::move(random)),
      _idleLabels(std::make_shared<MapCharacterView::IdleLabels>()) {
    if (!_random) {
        // A fixed sequence unless one is given: the map looks the same on every run.
        auto seed = std::make_shared<double>(12345.0);
        // The seed sits behind a shared pointer so that copies of this function, such as those
        // kept by characters or swarms, draw on from one sequence instead of repeating the same
        // numbers.
        _random = [seed] { return lehmer(*seed); };
    }
    // Both containers are made here and kept for the viewer's whole life: the scroll and zoom
    // setters use them without a null check.
    _rootContainer = std::make_shared<Sprite>();
    _rootContainer->setName("rootContainer");
    _GuiContainer = std::make_shared<Sprite>();
    _GuiContainer->setName("_GuiContainer");
}

// The tween callbacks capture this as a plain pointer and are keyed by the addresses of three
// members, so they have to leave the scheduler before those members go. Swarms are registered on
// their own and are removed one by one.
MapTravelComponentViewer::~MapTravelComponentViewer() {
    if (Scheduler* s = scheduler()) {
        s->remove(this);
        s->removeTweens(&_ownTweens);
        s->removeTweens(&_scrollTweenBezier);
        s->removeTweens(&_zoomTweenBezier);
        for (const auto& [ident, swarm] : _particlesDictionary) s->remove(swarm.get());
    }
    // The wheel listener goes at hide: the stage may be gone by now.
}

// The ident reads "null" both when no map is set and when the map has no ident.
std::string MapTravelComponentViewer::toString() const {
    const std::string ident = _currentMapProto ? _currentMapProto->m_ident().value_or("null") : "null";
    return "[MapTravelComponentViewer ident=" + ident + "]";
}

// The UI builder's stage is preferred and the services' stage is the fallback. With neither the
// result is null, so callers test it before use.
Stage* MapTravelComponentViewer::stage() const {
    if (_uiBuilder != nullptr) return &_uiBuilder->stage();
    return _services != nullptr ? _services->stage : nullptr;
}

// A part the layout does not supply leaves its member null, which is why the code that uses these
// four members tests them first.
void MapTravelComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_scrollContainer", _scrollContainer);
    bindings.bind("_journal", _journal);
    bindings.bind("_notification", _notification);
    bindings.bind("_notificationText", _notificationText);
}

// Does nothing without a sound service, so the animation sequences can call it unconditionally.
void MapTravelComponentViewer::playSound(const std::string& id, int repetitions) {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound(id, 1, repetitions);
}

void MapTravelComponentViewer::stopSounds() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->stop(true);
}

// Can be called repeatedly: a non-zero id means the button already has its listener. init(),
// rebuild() and show() all call it, as the button may first turn up in any of them. hide() and
// clear() set the id back to 0 so that the next button is listened to again.
void MapTravelComponentViewer::listenToJournal() {
    if (!_journal || _journalListener != 0) return;
    _journalListener = _journal->addEventListener(Button::TRIGGERED, [this](const Event&) {
        dispatchEventWith(EVENT_MAP_BUTTON_CLICK);
    });
}

// Swaps the data without touching the badge; the new quest count appears at the next
// setNotificationVisible().
void MapTravelComponentViewer::setUserData(std::shared_ptr<MapModuleUserData> userData) {
    _userData = std::move(userData);
}

// ---------------------------------------------------------------------------------------------
// Building

void MapTravelComponentViewer::readViewSize() {
    // Without a stage the last known size stays in force.
    if (Stage* st = stage()) {
        _viewportWidth = st->stageWidth();
        _viewportHeight = st->stageHeight();
    }
}

// Indexes run from the bottom of the stack to the top, in the order init() adds the layers to the
// root. Keep the two in step.
DisplayObjectContainer* MapTravelComponentViewer::layer(int index) const {
    switch (index) {
    case 0: return _subBackgroundContainer.sprite.get();
    case 1: return _backgroundContainer.sprite.get();
    case 2: return _FXContainerBelowItems.get();
    case 3: return _itemsContainer.sprite.get();
    case 4: return _particlesContainer.sprite.get();
    case 5: return _FXContainer0.get();
    case 6: return _FXContainer.get();
    case 7: return _FXContainer2.get();
    default: return nullptr;
    }
}

// Indexes 2, 5, 6 and 7 are plain sprites and give null. The loops in update() and moveCulling()
// name the same four culled indexes, so a change here has to be made there too.
ICullingContainer* MapTravelComponentViewer::culledLayer(int index) const {
    switch (index) {
    case 0: return _subBackgroundContainer.culling;
    case 1: return _backgroundContainer.culling;
    case 3: return _itemsContainer.culling;
    case 4: return _particlesContainer.culling;
    default: return nullptr;
    }
}

void MapTravelComponentViewer::clearChildren(const std::shared_ptr<Sprite>& layer) {
    if (layer) layer->removeChildren(true);
}

void MapTravelComponentViewer::disposeCulledLayers() {
    for (CulledLayer* l : {&_subBackgroundContainer, &_backgroundContainer, &_itemsContainer, &_particlesContainer}) {
        if (!l->sprite) continue;
        // The culling pointer refers to the object that sprite owns. It is used before the sprite
        // is let go, and the pair is reset together so that no pointer is left behind.
        l->culling->clearCulled(true);
        l->sprite->removeFromParent(true);
        *l = {};
    }
}

// Needs _mapWidth and _mapHeight to be set, because the quadtree layers are made for one map's
// world and are therefore replaced on each call. Zoom maps show their whole background as one
// picture and use layers that do not cull; those do not depend on the map's size and are kept from
// one build to the next.
void MapTravelComponentViewer::makeLayers(bool zoomMode) {
    const Rectangle world{-kWorldMargin, -kWorldMargin, _mapWidth + kWorldMargin, _mapHeight + kWorldMargin};
    for (CulledLayer* l : {&_subBackgroundContainer, &_backgroundContainer, &_itemsContainer, &_particlesContainer}) {
        if (zoomMode) {
            // A culled layer left from another map would cull over that map's world.
            if (l->sprite && dynamic_cast<NonCullingSprite*>(l->sprite.get()) != nullptr) continue;
            if (l->sprite) {
                l->culling->clearCulled(true);
                l->sprite->dispose();
            }
            auto layer = std::make_shared<NonCullingSprite>();
            *l = {layer, layer.get()};
        } else {
            if (l->sprite) l->sprite->dispose();
            auto layer = std::make_shared<QuadtreeSprite>(world, l == &_itemsContainer);
            *l = {layer, layer.get()};
        }
    }
    for (std::shared_ptr<Sprite>* l : {&_FXContainerBelowItems, &_FXContainer0, &_FXContainer, &_FXContainer2}) {
        // The four plain layers have no map size in them, so they are made once and used again for
        // later maps.
        if (!*l) *l = std::make_shared<Sprite>();
    }
    _subBackgroundContainer.sprite->setName("_subBackgroundContainer");
    _backgroundContainer.sprite->setName("_backgroundContainer");
    _FXContainerBelowItems->setName("_FXContainerBelowItems");
    _itemsContainer.sprite->setName("_itemsContainer");
    _particlesContainer.sprite->setName("_particlesContainer");
    _FXContainer0->setName("_FXContainer0");
    _FXContainer->setName("_FXContainer");
    _FXContainer2->setName("_FXContainer2");
}

// Puts a transparent picture the size of the view behind the layout's parts and takes the map's
// touches from it. onTouch() also asks for touches on this object, so the camera cannot be dragged
// without it.
void MapTravelComponentViewer::makeTouchZone() {
    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(kTouchZoneTexture) : nullptr;
    // A missing texture must not cost the player the map's touch input, so a small blank one
    // stands in and is stretched by setSize() below.
    if (!texture) texture = Texture::withSize(4, 4);
    _touchZone = std::make_shared<Image>(texture);
    _touchZone->setName("_touchZone");
    _touchZone->setSize(_viewportWidth, _viewportHeight);
    _touchZone->setAlpha(0);
    _touchZone->addEventListener(TouchEvent::TOUCH, [this](const Event& event) {
        if (const TouchEvent* touch = TouchEvent::from(event)) onTouch(*touch);
    });
    if (_scrollContainer) {
        // Index 0 puts the zone behind the container's other children, so buttons in front of it
        // get their touches first.
        _scrollContainer->addChildAt(_touchZone, 0);
    } else {
        addChildAt(_touchZone, 0);
    }
}

void MapTravelComponentViewer::init(std::shared_ptr<const MapPartPrototypeCollection> mapPrototypes,
                                    IScenarioResourcesStorage* scenarioResources,
                                    std::shared_ptr<MapModuleUserData> userData,
                                    std::shared_ptr<UserTempMapData> mapData, std::shared_ptr<const QuestsData>) {
    // What the controller hands over; the map part is the one the shown map's state names.
    _mapPrototypesCollection = std::move(mapPrototypes);
    // Stored before the badge is set at the end of init(), which counts the quests from this data.
    _userData = std::move(userData);
    _currentMapData = std::move(mapData);
    _scenarioResourcesStorage = scenarioResources;
    _currentMapProto = nullptr;
    if (_mapPrototypesCollection && _currentMapData) {
        _currentMapProto = _mapPrototypesCollection->getMapProtoByIdent(_currentMapData->m_ident());
    }
    // A part that fails this check is treated like no part at all. The map size becomes 0, the
    // camera and layers are still set up, and rebuild() then leaves out buildMap() and update().
    if (_currentMapProto && (!_currentMapProto->m_backgroundData() || _currentMapProto->backgroundSegmentCount() <= 0 ||
                             _currentMapProto->m_backgroundData()->mapWidth() <= 0 ||
                             _currentMapProto->m_backgroundData()->mapHeight() <= 0)) {
        log(*this, "map part without background or of size 0, not built:", _currentMapProto->m_ident().value_or(""));
        _currentMapProto = nullptr;
    }
    if (!_currentMapProto) {
        log(*this, "no map part to build for", _currentMapData ? _currentMapData->m_ident() : std::string("null"));
    }
    // Gate slots and the characters on show, in the state's order.
    _gateViews.assign(_currentMapProto ? _currentMapProto->m_mapGates().size() : 0, nullptr);
    // Refilled from the map data on each init(), with empty entries skipped. createCharacters()
    // later makes a view for each state listed here that has none.
    _charactersProtoList.clear();
    if (_currentMapData) {
        for (const auto& character : _currentMapData->getCharacters()) {
            if (character && character->m_characterProto()) _charactersProtoList.push_back(character->m_characterProto());
        }
    }
    // The map's size counts only full rows of segments.
    _mapWidth = _currentMapProto ? _currentMapProto->m_backgroundData()->mapWidth() : 0;
    _mapHeight = _currentMapProto ? _currentMapProto->m_backgroundData()->mapHeight() : 0;
    // Each tap on the organizer button goes to the controller.
    listenToJournal();
    // The view's size and the camera's clamp to the map.
    readViewSize();
    // Needs both sizes, so it comes after the map part is chosen and the stage is read, and before
    // the first setScrollX() or setMapScale(), which clamp through this helper.
    _virtualScrollHelper.init(_mapWidth, _mapHeight, _viewportWidth, _viewportHeight);
    // The touch zone, made again after every clear.
    if (!_touchZone) makeTouchZone();
    _zoomGestureMade = true;
    // Culling starts over the view's rectangle.
    _quadtreeViewport = Rectangle{-kWorldMargin, -kWorldMargin, _viewportWidth, _viewportHeight};
    // Layers left from an earlier build are emptied.
    for (CulledLayer* l : {&_subBackgroundContainer, &_backgroundContainer, &_itemsContainer, &_particlesContainer}) {
        if (l->sprite) l->culling->clearCulled(true);
    }
    clearChildren(_GuiContainer);
    for (const auto* l : {&_FXContainerBelowItems, &_FXContainer0, &_FXContainer, &_FXContainer2}) clearChildren(*l);
    // Characters whose views were just disposed are made again by the rebuild.
    _characterViews.clear();
    fairy = nullptr;
    // The map goes under every component, at the bottom of the stage.
    _rootContainer->removeChildren(false);
    if (Stage* st = stage()) st->addChildAt(_rootContainer, 0);
    // The layers were detached above without being disposed, so the ones makeLayers() keeps can be
    // added to the root again below.
    makeLayers(_currentMapProto && _currentMapProto->m_zoomMode());
    // The eight layers in their stack, the gates above the layout.
    for (const DisplayObjectPtr& l :
         {DisplayObjectPtr(_subBackgroundContainer.sprite), DisplayObjectPtr(_backgroundContainer.sprite),
          DisplayObjectPtr(_FXContainerBelowItems), DisplayObjectPtr(_itemsContainer.sprite),
          DisplayObjectPtr(_particlesContainer.sprite), DisplayObjectPtr(_FXContainer0), DisplayObjectPtr(_FXContainer),
          DisplayObjectPtr(_FXContainer2)}) {
        _rootContainer->addChild(l);
    }
    // The gates hang on this viewer while the map hangs on the stage. They line up only because
    // both containers are given the same position, pivot and scale, so a change to one has to be
    // made to the other.
    addChild(_GuiContainer);
    // A map lower than the view fills its height.
    _defaultRootContainerScale = _mapHeight > 0 && _mapHeight < _viewportHeight ? _viewportHeight / _mapHeight : 1;
    // Zoom 1 about the view's middle, the gates following the map.
    _rootContainer->setX(_viewportWidth / 2);
    _rootContainer->setY(_viewportHeight / 2);
    _GuiContainer->setX(_viewportWidth / 2);
    _GuiContainer->setY(_viewportHeight / 2);
    // The camera is clamped and the culling rectangle sized here, before rebuild() fills the
    // layers. The zoom ends up above 1 if the map would not cover the view otherwise.
    setMapScale(1);
    _GuiContainer->setScale(_rootContainer->scaleX());
    // The guide is forgotten; one still shown is taken away first.
    if (fairy) {
        fairy->removeFromParent(true);
        fairy = nullptr;
    }
    // Comes after the layers exist and have their scale, since buildMap() adds to them and
    // update() applies the culling rectangle.
    rebuild();
    // The kept scroll position is clamped to the new map.
    setScrollX(_scrollX);
    setScrollY(_scrollY);
    setNotificationVisible(true);
}

// Makes the layout again and refills the map from its prototypes. Item and gate views are made
// anew, while character views already present are kept and createCharacters() adds just the
// missing ones.
void MapTravelComponentViewer::rebuild() {
    BaseComponentViewer::rebuild();
    // The base call may have bound the organizer button for the first time, so the listener is
    // tried again here.
    listenToJournal();
    // The scroll container can be a new object after the base's rebuild. The touch zone then moves
    // into it, again at the back.
    if (_touchZone && _scrollContainer && _touchZone->parent() != _scrollContainer.get()) {
        _touchZone->removeFromParent();
        _scrollContainer->addChildAt(_touchZone, 0);
    }
    for (CulledLayer* l : {&_subBackgroundContainer, &_backgroundContainer, &_itemsContainer, &_particlesContainer}) {
        if (l->sprite) l->culling->clearCulled(true);
    }
    clearChildren(_GuiContainer);
    // The old gate views went with the container's children. Empty slots, one per gate, make
    // updateGates() build them again.
    _gateViews.assign(_gateViews.size(), nullptr);
    readViewSize();
    if (_scrollContainer) _scrollContainer->setSize(_viewportWidth, _viewportHeight);
    if (_touchZone) _touchZone->setSize(_viewportWidth, _viewportHeight);
    // Also covers a rebuild() before the first init() or after clear(), when there is neither a
    // map nor a layer to fill.
    if (_currentMapProto && _backgroundContainer.sprite) {
        buildMap();
        update();
    }
}

void MapTravelComponentViewer::stageResized() {
    // Not the base's: building the map again would lose what the scenarios did to it.
    fitLayoutToStage();
    if (_layout) _layout->validate();
    // The view takes the stage's new size around the same map point, at the same zoom, clamped
    // to the map as a view of that size is.
    const double userScale = mapScale();
    // The zoom was read above, before the base scale changes, because mapScale() divides by that
    // scale. With a map 600 high and a view growing from 600 to 900, the base goes from 1 to 1.5;
    // read afterwards, a zoom of 1 would come out as 0.67.
    readViewSize();
    if (_scrollContainer) _scrollContainer->setSize(_viewportWidth, _viewportHeight);
    if (_touchZone) _touchZone->setSize(_viewportWidth, _viewportHeight);
    // The clamp depends on the view's size, so it is set up again before the zoom and scroll below
    // pass through it.
    _virtualScrollHelper.init(_mapWidth, _mapHeight, _viewportWidth, _viewportHeight);
    _defaultRootContainerScale = _mapHeight > 0 && _mapHeight < _viewportHeight ? _viewportHeight / _mapHeight : 1;
    // setMapScale() replaces this size when the root scale is 1 or less. For closer zooms it
    // leaves the values set here, the plain view size.
    _quadtreeViewport.width = _viewportWidth;
    _quadtreeViewport.height = _viewportHeight;
    setMapScale(userScale);
    // A scripted scroll left the point it was aiming at. The camera is worked out from it again,
    // as the vertical shift depends on the view's height. A drag beyond the threshold clears the
    // focus, and then the clamped scroll position simply stays.
    if (_cameraFocus) {
        const CameraFocus& f = *_cameraFocus;
        setScrollX(std::trunc(-_virtualScrollHelper.getRestrictedCameraX(f.point.x)));
        setScrollY(std::trunc(-_virtualScrollHelper.getRestrictedCameraY(f.point.y - (f.yScreenPercent - 0.5) * _viewportHeight)));
        moveCulling();
    }
}

// Expects a map part and its layers to be there; rebuild() checks both. A zoom map has a single
// background picture, other maps a grid of numbered segments.
void MapTravelComponentViewer::buildMap() {
    const MapPartPrototype& map = *_currentMapProto;
    const std::string background = map.backgroundIdent().value_or("");
    if (map.m_zoomMode()) {
        if (!background.empty()) {
            TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(background) : nullptr;
            if (texture) {
                auto image = std::make_shared<Image>(texture);
                image->setName("bgImage");
                _backgroundContainer.culling->addCulledChild(image);
            } else {
                log(*this, "no background texture", background);
            }
        }
    } else {
        // Segments are numbered row by row from the top left. With 4 columns and a size of 512,
        // segment 5 lies in column 1 of row 1, at (512, 512).
        const int columns = map.backgroundHorisontalSegmentCount();
        const int size = map.backgroundSegmentSize();
        const int count = map.backgroundSegmentCount();
        for (int i = 0; i < count; ++i) {
            const std::string name = background + "-d-" + std::to_string(i);
            TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(name) : nullptr;
            if (!texture) {
                log(*this, "no background segment", name);
                // The position comes from the segment's number, so a missing texture leaves a gap
                // and does not shift the ones after it.
                continue;
            }
            auto image = std::make_shared<Image>(texture);
            image->setName("mapBg " + std::to_string(i));
            image->setPosition(size * (i % columns), size * (i / columns));
            _backgroundContainer.culling->addCulledChild(image);
        }
    }
    _mapItemViews.clear();
    Scheduler* s = scheduler();
    // Item views need a scheduler. Without one the map is left with just its background.
    if (s == nullptr) return;
    const auto& items = map.m_mapItems();
    // Walked from the end, so the first item in the map's list is added last. _mapItemViews keeps
    // this reversed order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it) continue;
        std::shared_ptr<MapItemUserData> record = _currentMapData ? _currentMapData->getItemDataByIdent((*it)->getIdent()) : nullptr;
        // An item with no stored state is shown from a fresh record made from its prototype. The
        // record is not written back to the map data here.
        if (!record) record = std::make_shared<MapItemUserData>((*it)->getIdent(), *it);
        auto view = std::make_shared<MapItemControl>(*s);
        view->init(record);
        _itemsContainer.culling->addCulledChild(view);
        _mapItemViews.push_back(view);
    }
}

// Brings views in line with the prototypes without making the background or items again. It can be
// repeated, because characters, swarms and gates that already exist are skipped or just
// repositioned.
void MapTravelComponentViewer::update() {
    if (_currentMapProto) {
        // Items at their map points, without filters.
        for (const auto& proto : _currentMapProto->m_mapItems()) {
            if (!proto) continue;
            // An item without a view, as when no scheduler was there in buildMap(), is passed
            // over.
            if (auto view = itemView(proto->getIdent())) {
                view->setPosition(proto->x(), proto->y());
                view->updateCoordinates();
                view->setFilter(nullptr);
            }
        }
        createCharacters();
        sortCharacters();
        // Runs after the items have their positions, since a swarm takes its place from the item's
        // bounds.
        addSwarms();
        updateGates();
        // Culling follows the camera.
        for (int i : {0, 1, 3, 4}) {
            // Items have just been moved, so the culled layers are refreshed before the visible
            // rectangle is set on them again.
            if (ICullingContainer* c = culledLayer(i)) c->refresh();
        }
        moveCulling();
    }
    // The stop comes before the two starts; the other way round it would reach the sounds just
    // begun.
    stopSounds();
    playSound("flitterwing_menu_final", -1);
    playSound("ambient", -1);
    _showComplete = true;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // Sent from a later scheduler pass, so that init() can finish clamping the scroll and setting
    // the badge before listeners react. The weak pointer covers a viewer released in the meantime,
    // in which case no event is sent.
    doDelay(
        [weak] {
            if (auto alive = weak.lock()) alive->dispatchEventWith(ComponentViewerEvent::SHOW_COMPLETE);
        },
        0.0);
}

// Slot i of _gateViews belongs to gate i of the map. A gate gets a view when its target gate
// belongs to a known map and that map is unlocked; otherwise its slot is left as it is. Calling
// this again after an unlock adds the newly opened gates.
void MapTravelComponentViewer::updateGates() {
    const auto& gates = _currentMapProto->m_mapGates();
    _gateViews.resize(gates.size());
    Scheduler* s = scheduler();
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const auto& gate = gates[i];
        if (!gate) continue;
        std::optional<std::string> target;
        if (_mapPrototypesCollection && gate->m_targetIdent()) {
            target = _mapPrototypesCollection->getMapIdentByGateIdent(*gate->m_targetIdent());
        }
        if (!target || !_currentMapData || !_currentMapData->checkIsMapUnlocked(*target)) continue;
        if (!_gateViews[i] && s != nullptr) {
            auto view = std::make_shared<MapGateView>(*s, _assetManager, _animations);
            view->init(gate);
            // The listener holds the gate weakly, so a view does not keep the map's prototype
            // alive. A tap after the prototype is gone does nothing.
            std::weak_ptr<MapGatePrototype> weakGate = gate;
            view->addEventListener(MapGateView::TRIGGERED, [this, weakGate](const Event&) {
                auto g = weakGate.lock();
                if (!g) return;
                _lastTriggeredGate = g;
                dispatchEventWith(EVENT_GATE_TRIGGERED, false,
                                  Value::object({{"ident", g->m_ident().value_or("")},
                                                 {"targetIdent", g->m_targetIdent().value_or("")}}));
            });
            _GuiContainer->addChild(view);
            _gateViews[i] = view;
        }
        // Done for old views as well as new ones, so a repeated call also corrects positions.
        if (_gateViews[i]) _gateViews[i]->setPosition(gate->m_position().x, gate->m_position().y);
    }
}

// Gives a swarm to each item that qualifies and has none yet. update() calls it for the whole map,
// and a repair calls it again once the item's label has changed.
void MapTravelComponentViewer::addSwarms() {
    if (!_currentMapProto || _currentMapProto->m_zoomMode() || !_particlesContainer.sprite) return;
    Scheduler* s = scheduler();
    if (s == nullptr) return;
    for (const auto& proto : _currentMapProto->m_mapItems()) {
        if (!proto) continue;
        const std::string ident = proto->getIdent();
        auto view = itemView(ident);
        // The dictionary keeps this to one swarm per item ident, however often the method runs.
        if (!view || _particlesDictionary.contains(ident)) continue;
        // An item still showing this label gets no swarm; it is looked at again on the next call.
        if (view->getAnimationLabel() == CustomAnimationParams::IDLE_ANIMATION_0) continue;
        const double w = view->width(), h = view->height();
        // Written as a negated comparison so that a size that is not a number is turned away too,
        // before it is cast to int below.
        if (!(w > kSwarmMinSize) || !(h > kSwarmMinSize)) continue;
        std::vector<TexturePtr> frames = _assetManager != nullptr ? _assetManager->getTextures(kFlyFrames) : std::vector<TexturePtr>{};
        if (frames.empty()) {
            log(*this, "no flitterwing frames: no swarm for", ident);
            continue;
        }
        std::shared_ptr<FlitterwingParticleSystem> swarm;
        try {
            swarm = std::make_shared<FlitterwingParticleSystem>(std::move(frames), static_cast<int>(w), static_cast<int>(h),
                                                                kSwarmCapacity, _random);
        } catch (const std::exception& error) {
            // A swarm that cannot be made costs this one item its swarm; the loop goes on with the
            // rest.
            log(*this, "no swarm for", ident, error.what());
            continue;
        }
        // The box the flitterwings fly in is the item's picture, wherever its origin lies.
        const Rectangle box = view->getBounds(view->parent() != nullptr ? view->parent() : view.get());
        // A view without a parent, for instance one that is off display, has no parent space to
        // measure in, so its own position is used instead of the picture's corner.
        swarm->setPosition(view->parent() != nullptr ? box.x : view->x(), view->parent() != nullptr ? box.y : view->y());
        s->add(swarm);
        // Entered before the delayed step below, or a second call within that second would make
        // another swarm for the same item.
        _particlesDictionary[ident] = swarm;
        std::weak_ptr<FlitterwingParticleSystem> weak = swarm;
        doDelay(
            [this, weak] {
                // By now clear() may have dropped the swarm or the layer, so both are checked.
                auto alive = weak.lock();
                if (alive && _particlesContainer.culling != nullptr) _particlesContainer.culling->addCulledChild(alive);
            },
            1.0);
    }
}

// Idents that match no view are ignored, and views not named keep their animation.
void MapTravelComponentViewer::reloadMapItemAnimations(const std::vector<std::string>& idents) {
    for (const auto& view : _mapItemViews) {
        if (std::find(idents.begin(), idents.end(), view->ident()) == idents.end()) continue;
        log(*this, "recreate " + view->ident());
        view->recreateAnimation();
    }
}

// A linear search that gives the first match, or null. If two items shared an ident, the one later
// in the map's list would win, because buildMap() adds the views in reverse.
std::shared_ptr<MapItemControl> MapTravelComponentViewer::itemView(const std::string& ident) const {
    for (const auto& view : _mapItemViews) {
        if (view->ident() == ident) return view;
    }
    return nullptr;
}

std::shared_ptr<MapItemControl> MapTravelComponentViewer::item1() const { return itemView("item1"); }

std::shared_ptr<DisplayObject> MapTravelComponentViewer::namedControl(std::string_view name) const {
    if (name == "organizerButton") return _journal;
    if (name == "item1") return item1();
    if (name == FAIRY_NAME) return fairy;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Characters

DisplayObjectContainer* MapTravelComponentViewer::characterLayer(int displayLayer) const {
    // Layer -1 lies between the background and the items; 0 to 2 lie above the particles. Other
    // numbers give null, which callers take as "do not show".
    switch (displayLayer) {
    case -1: return _FXContainerBelowItems.get();
    case 0: return _FXContainer0.get();
    case 1: return _FXContainer.get();
    case 2: return _FXContainer2.get();
    default: return nullptr;
    }
}

std::shared_ptr<MapCharacterView>
MapTravelComponentViewer::createCharacter(const std::shared_ptr<MapCharacterStatePrototype>& state) {
    Scheduler* s = scheduler();
    if (s == nullptr || !state) return nullptr;
    auto view = std::make_shared<MapCharacterView>(*s, _random, _idleLabels, _assetManager, nullptr);
    // The listener is attached before init(), but the view joins _characterViews after it. A layer
    // change raised inside init() therefore does not move this view; its layer is read directly
    // once init() has returned.
    view->addEventListener(MapCharacterView::EVENT_LAYER_CHANGE, [this](const Event&) { sortCharacters(); });
    Library* library = nullptr;
    if (_scenarioResourcesStorage != nullptr && state->m_clip()) {
        library = _scenarioResourcesStorage->getMapCharLibraryAsset(*state->m_clip());
    }
    // The library stays null when the state has no clip or no resource storage was given; the view
    // is still made and added.
    view->init(state, library);
    if (DisplayObjectContainer* layer = characterLayer(view->displayintLayer)) {
        layer->addChild(view);
    } else {
        log(*this, "character", state->m_name().value_or(""), "on layer", view->displayintLayer, "is not shown");
    }
    if (state->m_name().value_or("") == FAIRY_NAME) {
        // The movement and repair sequences address the guide through this member, so a character
        // with this name becomes the one they move.
        fairy = view;
        view->setName(FAIRY_NAME);
    }
    _characterViews.push_back(view);
    // A character brought in by a scenario is entered in the list too, so that createCharacters()
    // knows it like those from the map data.
    if (std::find(_charactersProtoList.begin(), _charactersProtoList.end(), state) == _charactersProtoList.end()) {
        _charactersProtoList.push_back(state);
    }
    return view;
}

void MapTravelComponentViewer::createCharacters() {
    // Loops over a copy, because createCharacter() can append to the member list. Views are
    // matched by state object and not by name.
    const auto states = _charactersProtoList;
    for (const auto& state : states) {
        bool has = false;
        for (const auto& view : _characterViews) has = has || view->model() == state;
        if (!has) createCharacter(state);
    }
    sortCharacters();
}

// A state without a name counts as having an empty one. The first match is returned, and views
// without a model are passed over.
std::shared_ptr<MapCharacterView> MapTravelComponentViewer::getCharacterByName(const std::string& name) const {
    for (const auto& view : _characterViews) {
        if (view->model() && view->model()->m_name().value_or("") == name) return view;
    }
    return nullptr;
}

// Looks the character up by name, as the state in a scenario step can be a different object from
// the one the view was made with.
void MapTravelComponentViewer::removeCharacter(const std::shared_ptr<MapCharacterStatePrototype>& state) {
    if (!state) return;
    const std::string name = state->m_name().value_or("");
    auto view = getCharacterByName(name);
    if (view) {
        // The tweens go first, or they would carry on moving a view that has been disposed.
        if (Scheduler* s = scheduler()) s->removeTweens(view.get());
        view->removeFromParent(true);
        std::erase(_characterViews, view);
        if (view == fairy) fairy = nullptr;
        const auto model = view->model();
        // Both the view's own state and the one passed in are dropped; a state left in the list
        // would bring the character back on the next update().
        std::erase_if(_charactersProtoList, [&](const auto& s) { return s == model || s == state; });
    } else {
        // No view exists, but the state may still be listed and waiting for one.
        std::erase(_charactersProtoList, state);
    }
}

// Puts each view on the layer its number names and orders views within a layer. A copy is sorted,
// so _characterViews keeps its order of creation.
void MapTravelComponentViewer::sortCharacters() {
    std::vector<std::shared_ptr<MapCharacterView>> order = _characterViews;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // Larger y plus height comes first, and the stable sort leaves ties in order of creation,
        // so equal characters do not swap places between calls.
        return a->y() + a->height() > b->y() + b->height();
    });
    for (const auto& view : order) {
        DisplayObjectContainer* layer = characterLayer(view->displayintLayer);
        if (layer == nullptr) {
            // Taken off the display but not disposed, so that a later change of layer can show it
            // again.
            view->removeFromParent();
            continue;
        }
        if (view->parent() == layer) {
            // Each view in turn goes to the end of its layer, which leaves the layer in the sorted
            // order. Bottom edges of 300 and 200 end with the 200 one drawn on top.
            layer->setChildIndex(view.get(), layer->numChildren() - 1);
        } else {
            layer->addChild(view);
        }
    }
}

// Disposes the views but leaves _charactersProtoList alone; init() fills that list afresh.
void MapTravelComponentViewer::clearCharacters() {
    for (const auto& view : _characterViews) {
        if (Scheduler* s = scheduler()) s->removeTweens(view.get());
        view->removeFromParent(true);
    }
    _characterViews.clear();
    fairy = nullptr;
}

// Carries out a scenario step's show or hide for one character and returns how many frames the
// caller should allow for it. A step without a character or with an unknown action returns 0.
double MapTravelComponentViewer::changeCharacter(const ScenarioStepPrototype& step) {
    const std::shared_ptr<MapCharacterStatePrototype> s = step.m_character();
    if (!s) return 0;
    const std::string name = s->m_name().value_or("");
    const std::string action = s->m_actionType().value_or("");
    const std::string animation = s->m_animation().value_or("");
    auto v = getCharacterByName(name);
    double frames = 0;
    if (action == MapCharacterStatePrototype::ACTION_SHOW) {
        if (name == FAIRY_NAME) {
            if (!v) {
                v = createCharacter(s);
                if (v) {
                    v->playAnimation(animation, true);
                    frames = v->getSequenceFramesCount(animation);
                }
            } else {
                double f = 0;
                // A guide already on the map travels to the first route point before its animation
                // starts. With no such point f stays 0 and the animation starts without a move.
                if (const auto point = s->getRoutePoint(0)) {
                    f = moveFairy(point->m_x(), point->m_y(), s->m_mirrored() ? -1 : 1, step.m_moveCameraWithFairy(), false);
                }
                std::weak_ptr<MapCharacterView> weak = v;
                atFrame(f, [weak, animation] {
                    if (auto alive = weak.lock()) alive->playAnimation(animation, true);
                });
                // Travel and animation run one after the other, so their lengths add up: 40 frames
                // of travel and 25 of animation give 100 less 35, that is 65.
                frames = f + v->getSequenceFramesCount(animation);
            }
        } else {
            if (!v) {
                v = createCharacter(s);
            } else {
                Library* library = nullptr;
                if (_scenarioResourcesStorage != nullptr && s->m_clip()) {
                    library = _scenarioResourcesStorage->getMapCharLibraryAsset(*s->m_clip());
                }
                // A character already shown keeps its view and takes on the new state, so no
                // second one of that name appears.
                v->init(s, library);
            }
            frames = v ? v->getSequenceFramesCount(animation) : 0;
        }
        if (s->m_hideAfterRouteEnd()) {
            // The removal follows the route's own time, which is separate from the frame count
            // returned here.
            doDelay([this, s] { removeCharacter(s); }, MapTravelUtils::calculateCharacterRouteTime(*s));
        }
    } else if (action == MapCharacterStatePrototype::ACTION_HIDE) {
        if (name == FAIRY_NAME) {
            if (v) {
                v->playAnimation(animation, true);
                frames = v->getSequenceFramesCount(animation);
                // The guide plays its animation through before it goes, and the returned count
                // covers that. Other characters are removed at once with a count of 0.
                atFrame(frames, [this, s] { removeCharacter(s); });
            }
        } else {
            removeCharacter(s);
        }
    } else {
        log(*this, "Unkonwn character action", action);
        return 0;
    }
    sortCharacters();
    return frames;
}

// ---------------------------------------------------------------------------------------------
// Badge and input

void MapTravelComponentViewer::setNotificationVisible(bool value) {
    // The badge belongs to the organizer button, so a hidden button hides it whatever was asked
    // for. A count of 0 or less hides it too, before the value is looked at.
    if (_journal && !_journal->visible()) value = false;
    const int count = _userData ? _userData->getCountQuestsOnUser() : 0;
    if (count <= 0) {
        if (_notification) _notification->setVisible(false);
        if (_notificationText) _notificationText->setVisible(false);
        return;
    }
    if (_notification) _notification->setVisible(value);
    if (_notificationText) {
        _notificationText->setVisible(value);
        // The number is refreshed even when the badge stays hidden, so it is right when shown
        // later.
        _notificationText->setText(std::to_string(count));
    }
}

void MapTravelComponentViewer::updateOrganizerButton(bool forceHide) {
    // A caller that has no user data yet must pass forceHide, or this throws.
    if (!forceHide && !_userData) throw std::runtime_error("user data null");
}

void MapTravelComponentViewer::enable() {
    // The flag governs dragging, pinching, the wheel and the glide. Scripted scrolls and zooms do
    // not look at it and go on working while input is off.
    _move_enabled = true;
    dispatchEventWith(EVENT_ENABLED);
}

void MapTravelComponentViewer::disable() { _move_enabled = false; }

// ---------------------------------------------------------------------------------------------
// Show, hide, clear

void MapTravelComponentViewer::show() {
    BaseComponentViewer::show();
    listenToJournal();
    // A non-zero id means the wheel is already connected, so showing twice does not double the
    // zoom step.
    if (Stage* st = stage(); st != nullptr && _wheelListener == 0) {
        _wheelListener = st->addEventListener(Runtime::MOUSE_WHEEL, [this](const Event& e) { onWheel(e); });
    }
    if (Scheduler* s = scheduler(); s != nullptr && !_inScheduler) {
        // Shares ownership with the viewer's existing shared pointer while pointing at its
        // IAnimatable part. A new shared pointer made from this would count separately and delete
        // the viewer twice.
        std::shared_ptr<IAnimatable> self(shared_from_this(), static_cast<IAnimatable*>(this));
        s->add(self);
        _inScheduler = true;
    }
}

// Ends a repair still under way: the item takes its final label at once and the completion event
// goes out now.
void MapTravelComponentViewer::finishRepair() {
    if (!_repair) return;
    PendingRepair repair = std::move(*_repair);
    // Emptied before the event is sent, so a listener may start the next repair from it. The
    // delayed steps of the old one find nothing pending and do not send the event again.
    _repair.reset();
    if (auto view = repair.view.lock()) view->setAnimation(repair.animation, true);
    dispatchEventWith(EVENT_REAPIR_COMPLETE);
}

void MapTravelComponentViewer::hide() {
    // A repair cut short would leave its scenario waiting for ever.
    finishRepair();
    BaseComponentViewer::hide();
    if (_wheelListener != 0) {
        if (Stage* st = stage()) st->removeEventListener(Runtime::MOUSE_WHEEL, _wheelListener);
        _wheelListener = 0;
    }
    if (Scheduler* s = scheduler(); s != nullptr && _inScheduler) {
        s->remove(this);
        _inScheduler = false;
    }
    // The listener has to go while the button is still bound; clear() below drops the button.
    if (_journal && _journalListener != 0) {
        _journal->removeEventListener(Button::TRIGGERED, _journalListener);
        _journalListener = 0;
    }
    clear();
}

// Scrolls and curved zooms start on a later scheduler pass, so one may be waiting without a tween
// yet. The waiting starts are cancelled along with the tweens, or a scroll would begin after
// everything had been cleared.
void MapTravelComponentViewer::cancelCameraTweens() {
    if (Scheduler* s = scheduler()) {
        s->removeTweens(&_scrollTweenBezier);
        s->removeTweens(&_ownTweens);
        for (SchedulerId id : _tweenStarts) s->cancel(id);
    }
    _tweenStarts.clear();
}

void MapTravelComponentViewer::clear() {
    BaseComponentViewer::clear();
    _journal.reset();
    _notification.reset();
    _notificationText.reset();
    _scrollContainer.reset();
    // The button was let go above, so just the id is reset; the next button bound then gets a
    // listener of its own.
    _journalListener = 0;
    cancelCameraTweens();
    clearVariantChooseTweens();
    Scheduler* s = scheduler();
    if (s != nullptr && _inScheduler) {
        s->remove(this);
        _inScheduler = false;
    }
    // With no map part, a later rebuild() makes the layout but no map until init() chooses a part
    // again. The scroll position is kept, and init() clamps it to the next map.
    _currentMapProto = nullptr;
    disposeCulledLayers();
    clearCharacters();
    // Swarms are on the scheduler from the moment they are made, some not yet on a layer, so
    // emptying the layers is not enough to stop them.
    for (const auto& [ident, swarm] : _particlesDictionary) {
        swarm->stop(true);
        swarm->removeFromParent();
        if (s != nullptr) s->remove(swarm.get());
    }
    _particlesDictionary.clear();
    for (const auto* l : {&_FXContainerBelowItems, &_FXContainer0, &_FXContainer, &_FXContainer2}) clearChildren(*l);
    clearChildren(_GuiContainer);
    _gateViews.clear();
    _mapItemViews.clear();
    _characterViews.clear();
    fairy = nullptr;
    // Detached without disposal, because the plain layers are used again by the next init().
    _rootContainer->removeChildren(false);
    if (_touchZone) {
        _touchZone->removeFromParent(true);
        _touchZone.reset();
    }
    // Forgets the touch in progress, so that neither a drag nor a held finger carries over into
    // the next map.
    _inDrag = false;
    _staticTouchStartTime = -1;
}

// ---------------------------------------------------------------------------------------------
// Camera

double MapTravelComponentViewer::coverMinimum() const {
    // Gives the smallest root scale at which the map still fills the view on both axes. A view of
    // 1000 by 800 on a map of 2000 by 1000 gives the larger of 0.5 and 0.8. A map without size
    // gives 0, meaning no limit, and avoids dividing by it.
    if (_mapWidth <= 0 || _mapHeight <= 0) return 0;
    return std::max(_viewportWidth / _mapWidth, _viewportHeight / _mapHeight);
}

// The helper clamps the camera and the result is read back, so _scrollX holds what was reached and
// not what was asked for. The containers stay at the view's middle and the pivot picks the map
// point shown there: a scroll of -700 puts map x 700 in the centre. The culling rectangle is left
// to moveCulling().
void MapTravelComponentViewer::setScrollX(double value) {
    if (!finite(value)) return;
    _virtualScrollHelper.setCameraX(-value);
    _scrollX = -_virtualScrollHelper.cameraX();
    _rootContainer->setX(_viewportWidth / 2);
    _rootContainer->setPivotX(-_scrollX);
    _GuiContainer->setX(_viewportWidth / 2);
    _GuiContainer->setPivotX(-_scrollX);
}

void MapTravelComponentViewer::setScrollY(double value) {
    // A value that is not finite is dropped here, before it can get into the stored position that
    // later moves build on.
    if (!finite(value)) return;
    _virtualScrollHelper.setCameraY(-value);
    _scrollY = -_virtualScrollHelper.cameraY();
    _rootContainer->setY(_viewportHeight / 2);
    _rootContainer->setPivotY(-_scrollY);
    _GuiContainer->setY(_viewportHeight / 2);
    _GuiContainer->setPivotY(-_scrollY);
}

// Zoom as the player sees it, without the base scale that stretches a low map to the view. With a
// base of 1.5, a root scale of 3 is a zoom of 2.
double MapTravelComponentViewer::mapScale() const { return _rootContainer->scaleX() / _defaultRootContainerScale; }

void MapTravelComponentViewer::setMapScale(double value) {
    if (!finite(value) || value <= 0) return;
    // Keeps the map covering the view. A map 600 high in a view 900 high has a base and a cover
    // minimum of at least 1.5, so its zoom does not go below 1.
    value = std::max(value, coverMinimum() / _defaultRootContainerScale);
    const double root = value * _defaultRootContainerScale;
    // The helper takes the inverse, map units per screen unit. It has to know the new scale before
    // the scroll is set again below, since the reach of the camera changes with it.
    _virtualScrollHelper.setCameraScale(1 / root);
    _rootContainer->setScale(root);
    _GuiContainer->setScale(root);
    setScrollX(_scrollX);
    setScrollY(_scrollY);
    readViewSize();
    if (root <= 1) {
        // Zoomed out, the view shows more of the map: at a root scale of 0.5, a view 1000 wide
        // needs a rectangle 2000 wide. Above 1 the size is left as last set.
        _quadtreeViewport.width = _viewportWidth / root;
        _quadtreeViewport.height = _viewportHeight / root;
    }
    moveCulling();
}

// The limits apply to pinch and wheel. tweenZoom() calls setMapScale() directly and may go beyond
// them.
void MapTravelComponentViewer::setUserScale(double value) {
    setMapScale(std::clamp(value, MIN_USER_SCALE, MAX_USER_SCALE));
}

void MapTravelComponentViewer::moveCulling() {
    // Centres the rectangle on the camera: a scroll of -700 and a width of 1000 cover map x from
    // 200 to 1200.
    _quadtreeViewport.x = -_scrollX - _quadtreeViewport.width / 2;
    _quadtreeViewport.y = -_scrollY - _quadtreeViewport.height / 2;
    for (int i : {0, 1, 3, 4}) {
        if (ICullingContainer* c = culledLayer(i)) c->setVisibleRect(_quadtreeViewport);
    }
}

void MapTravelComponentViewer::onTouch(const TouchEvent& event) {
    if (!_move_enabled || !_touchZone) return;
    // Pinching comes before dragging. It also ends the drag, so a finger left on the screen does
    // not pull the map until a new touch begins.
    if (_zoomGesture.update(event)) {
        setUserScale(mapScale() * _zoomGesture.scaleDelta);
        _inDrag = false;
        return;
    }
    const Touch* touch = event.getTouch(*_touchZone);
    if (touch == nullptr) return;
    switch (touch->phase) {
    case TouchPhase::Began:
        // A second finger during a drag is ignored, or it would reset the start point and make the
        // map jump.
        if (_inDrag) break;
        _staticTouchStartTime = static_cast<std::int64_t>(_clockMs);
        isMoved = false;
        _startTouchX = touch->globalX;
        _startTouchY = touch->globalY;
        // Keeps the scroll at the start of the touch for the threshold test, while _prevScrollPos
        // moves on with each event to give the speed.
        _touchPoint = {_scrollX, _scrollY};
        _prevScrollPos = _touchPoint;
        // The distance between scroll and finger is fixed for the whole drag. With the scroll at
        // -700 and the finger at 300 it is -1000, so moving the finger to 320 gives -680.
        _dragDx = _scrollX - touch->globalX;
        _dragDy = _scrollY - touch->globalY;
        _inDrag = true;
        break;
    case TouchPhase::Moved:
        if (!_inDrag) break;
        setScrollX(touch->globalX + _dragDx);
        setScrollY(touch->globalY + _dragDy);
        moveCulling();
        if (std::abs(_scrollX - _touchPoint.x) > kMoveThreshold || std::abs(_scrollY - _touchPoint.y) > kMoveThreshold) {
            isMoved = true;
            // A moving finger is not a held one. The camera focus goes as well, so that a resize
            // does not pull the view back to where a scenario left it.
            _staticTouchStartTime = -1;
            _cameraFocus.reset();
        }
        // The change since the previous move event, after clamping. advanceTime() carries on with
        // the last value once the finger is lifted.
        _cameraSpeed = {_scrollX - _prevScrollPos.x, _scrollY - _prevScrollPos.y};
        _prevScrollPos = {_scrollX, _scrollY};
        break;
    case TouchPhase::Ended:
        _staticTouchStartTime = -1;
        if (!_inDrag) break;
        setScrollX(touch->globalX + _dragDx);
        setScrollY(touch->globalY + _dragDy);
        moveCulling();
        _inDrag = false;
        break;
    default:
        break;
    }
}

void MapTravelComponentViewer::onWheel(const Event& event) {
    if (!_move_enabled) return;
    const Value& data = event.data();
    // A missing or non-numeric delta counts as 0 and leaves the zoom as it is, within the player's
    // limits.
    const double delta = data["deltaY"].isNumber() ? data["deltaY"].asNumber() : 0;
    if (!finite(delta)) return;
    // The direction alone counts, so a fast wheel or a fine touchpad gives the same step per
    // event.
    const double sign = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    setUserScale(mapScale() + kWheelStep * sign);
}

void MapTravelComponentViewer::stillTouchCheck() {
    // A start time of -1 means no finger is being held. It is reset below, so a single hold passes
    // this test once.
    if (_staticTouchStartTime < 0 || _clockMs - static_cast<double>(_staticTouchStartTime) < TOUCH_TIME_TO_CHANGE_DECOR) return;
    _staticTouchStartTime = -1;
    // The item under a still finger is found, and nothing is sent: the decor is changed only
    // through scenarios.
    const int x = static_cast<int>(_startTouchX - _scrollX);
    const int y = static_cast<int>(_startTouchY - _scrollY);
    for (const auto& view : _mapItemViews) {
        if (view->hitPointTest(x, y)) break;
    }
}

void MapTravelComponentViewer::advanceTime(double time) {
    // The viewer's own clock in milliseconds, against which held touches are timed. Zero, negative
    // and non-finite times are skipped, so it does not run backwards.
    if (finite(time) && time > 0) _clockMs += time * 1000;
    stillTouchCheck();
    // The glide waits while a finger drags the map or input is off.
    if (!_move_enabled || _inDrag || (_cameraSpeed.x == 0 && _cameraSpeed.y == 0)) return;
    setScrollX(_scrollX + _cameraSpeed.x);
    setScrollY(_scrollY + _cameraSpeed.y);
    _cameraSpeed.x *= kSpeedDecay;
    _cameraSpeed.y *= kSpeedDecay;
    if (std::abs(_cameraSpeed.x) + std::abs(_cameraSpeed.y) < kSpeedStop) _cameraSpeed = {0, 0};
    moveCulling();
}

// Brings a map point, or the middle of an object standing there, to the given height of the view,
// at once or over a time in seconds. Values that are not finite are refused before any state
// changes.
void MapTravelComponentViewer::scrollMapToPoint(Point point, double time, const DisplayObject* mapObject,
                                                double yScreenPercent, bool ignoreBounds,
                                                const std::vector<double>* bezier) {
    if (!finite(point.x) || !finite(point.y) || !finite(time) || !finite(yScreenPercent)) {
        log(*this, "scroll to a point that is not a number ignored");
        return;
    }
    _ignoreScrollBounds = ignoreBounds;
    const double halfW = mapObject != nullptr ? mapObject->width() / 2 : 0;
    const double halfH = mapObject != nullptr ? mapObject->height() / 2 : 0;
    const double cx = std::trunc(point.x) + halfW;
    // A yScreenPercent of 0.5 centres the point and larger values show it lower. At 0.6 in a view
    // 1000 high, the camera aims 100 above the point, which at a root scale of 1 puts it 600 down
    // the view.
    const double cy = std::trunc(point.y) + halfH - (yScreenPercent - 0.5) * _viewportHeight;
    // Keeps the height without the shift for the screen position, since stageResized() works the
    // shift out again from the new height.
    _cameraFocus = CameraFocus{{cx, std::trunc(point.y) + halfH}, yScreenPercent};
    // Clamped in advance, so the tween ends at a place the camera can reach and does not spend its
    // last part pushing against the edge.
    const double targetX = std::trunc(-_virtualScrollHelper.getRestrictedCameraX(cx));
    const double targetY = std::trunc(-_virtualScrollHelper.getRestrictedCameraY(cy));
    Scheduler* s = scheduler();
    if (time <= 0 || s == nullptr) {
        setScrollX(targetX);
        setScrollY(targetY);
        moveCulling();
        _ignoreScrollBounds = false;
        return;
    }
    // Fewer than four values cannot describe the curve, and the plain tween further down is used.
    if (bezier != nullptr && bezier->size() >= 4) {
        const auto& b = *bezier;
        _scrollTweenBezier.setupCurve(static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<int>(b[2]),
                                      static_cast<int>(b[3]));
        _scrollTweenBezier.timePercent = 0;
        _scrollTweenBezier.userStartPoint = {_scrollX, _scrollY};
        _scrollTweenBezier.userEndPoint = {targetX, targetY};
        // Start minus end, which the update below subtracts in proportion. From -700 to -900 the
        // difference is 200, so a quarter of the way gives -750.
        _scrollTweenBezier.userDiffPoint = {_scrollX - targetX, _scrollY - targetY};
        s->removeTweens(&_scrollTweenBezier);
        // The tween begins on a later pass; its id is kept so that cancelCameraTweens() can stop
        // it before then.
        const SchedulerId start = doDelay(
            [this, time] {
                Scheduler* sc = scheduler();
                if (sc == nullptr) return;
                Tween& tween = sc->tween(&_scrollTweenBezier, time);
                // What is tweened is the share of time from 0 to 1; the curve turns it into a
                // share of the distance at each update.
                tween.animate([this] { return _scrollTweenBezier.timePercent; },
                              [this](double v) { _scrollTweenBezier.timePercent = v; }, 1.0);
                tween.onUpdate([this] {
                    const double value = _scrollTweenBezier.valuePercent();
                    setScrollX(_scrollTweenBezier.userStartPoint.x - _scrollTweenBezier.userDiffPoint.x * value);
                    setScrollY(_scrollTweenBezier.userStartPoint.y - _scrollTweenBezier.userDiffPoint.y * value);
                    moveCulling();
                });
                tween.onComplete([this] { _ignoreScrollBounds = false; });
                registerTween(tween.id());
            },
            0.0);
        _tweenStarts.push_back(start);
        return;
    }
    const SchedulerId start = doDelay(
        [this, time, targetX, targetY] {
            Scheduler* sc = scheduler();
            if (sc == nullptr) return;
            Tween& tween = sc->tween(&_ownTweens, time);
            // The plain tween works on the scroll itself, one animation per axis, with one culling
            // update for both.
            tween.animate([this] { return _scrollX; }, [this](double v) { setScrollX(v); }, targetX);
            tween.animate([this] { return _scrollY; }, [this](double v) { setScrollY(v); }, targetY);
            tween.onUpdate([this] { moveCulling(); });
            tween.onComplete([this] { _ignoreScrollBounds = false; });
            registerTween(tween.id());
        },
        0.0);
    _tweenStarts.push_back(start);
}

// An unknown item or a missing map is ignored. If the item has no view, its point is used without
// the half-size offset.
void MapTravelComponentViewer::scrollMapToMapItem(const std::string& ident, double time, const std::vector<double>* bezier,
                                                  double yScreenPercent) {
    if (!_currentMapProto) return;
    const auto proto = _currentMapProto->getMapItemByIdent(ident);
    if (!proto) return;
    auto view = itemView(ident);
    scrollMapToPoint(proto->map_point(), time, view.get(), yScreenPercent, false, bezier);
}

// Zooms to a scale that need not lie within the player's limits. Each step passes through
// setMapScale(), so a target too small for the map to cover the view stops at the smallest allowed
// zoom.
void MapTravelComponentViewer::tweenZoom(double targetScale, double duration, const std::vector<double>* bezier) {
    if (!finite(targetScale) || !finite(duration) || targetScale <= 0) {
        log(*this, "zoom that is not a number ignored");
        return;
    }
    Scheduler* s = scheduler();
    if (duration <= 0 || s == nullptr) {
        setMapScale(targetScale);
        return;
    }
    if (bezier != nullptr && bezier->size() >= 4) {
        const auto& b = *bezier;
        _zoomTweenBezier.setupCurve(static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<int>(b[2]),
                                    static_cast<int>(b[3]));
        _zoomTweenBezier.timePercent = 0;
        // The start is taken now and not when the tween begins, so a zoom in between does not
        // change the path.
        _zoomTweenBezier.userStartNumber = mapScale();
        _zoomTweenBezier.userEndNumber = targetScale;
        s->removeTweens(&_zoomTweenBezier);
        const SchedulerId start = doDelay(
            [this, duration] {
                Scheduler* sc = scheduler();
                if (sc == nullptr) return;
                Tween& tween = sc->tween(&_zoomTweenBezier, duration);
                tween.animate([this] { return _zoomTweenBezier.timePercent; },
                              [this](double v) { _zoomTweenBezier.timePercent = v; }, 1.0);
                tween.onUpdate([this] {
                    const double start = _zoomTweenBezier.userStartNumber, end = _zoomTweenBezier.userEndNumber;
                    // Goes from start to end by the curve's share: from 1 to 1.5, half the
                    // distance gives 1.25.
                    setMapScale(start - (start - end) * _zoomTweenBezier.valuePercent());
                });
                registerTween(tween.id());
            },
            0.0);
        _tweenStarts.push_back(start);
        return;
    }
    // Shares its target with the plain scroll, so removing the tweens of _ownTweens stops both.
    // Unlike the scroll, it begins without waiting for a later pass.
    Tween& tween = s->tween(&_ownTweens, duration);
    tween.animate([this] { return mapScale(); }, [this](double v) { setMapScale(v); }, targetScale);
    registerTween(tween.id());
}

void MapTravelComponentViewer::registerCheats(const CheatRegistrar& registerCheat) {
    if (!registerCheat) return;
    registerCheat("zoom", [this] {
        tweenZoom(1.5, 1);
        // The way back is timed from the start of the command, so the map stays enlarged for about
        // 34 seconds.
        doDelay([this] { tweenZoom(1, 1); }, 35.0);
    });
}

// ---------------------------------------------------------------------------------------------
// The guide, repairs and decor

void MapTravelComponentViewer::atFrame(double frame, std::function<void()> call) {
    // Frames count from the moment of this call, not from an earlier step, so sequences add up
    // their own offsets. Negative offsets become 0.
    doDelayByFrames(std::move(call), std::max(0.0, frame));
}

double MapTravelComponentViewer::fairyCount(const std::string& label) const {
    // Without a guide the length is 0, so sequences that add it up still work.
    return fairy ? fairy->getSequenceFramesCount(label) : 0;
}

void MapTravelComponentViewer::fairyPlays(const std::string& label, bool loop) {
    if (fairy) fairy->playAnimation(label, loop);
}

void MapTravelComponentViewer::fairyFaces(int direction) {
    // A tween of no length: the facing changes on the pass after the step.
    if (fairy) {
        if (Tween* t = doTween(fairy, 0)) t->animate("scaleX", direction);
    }
}

// Schedules the whole move in one go and returns the frame at which it ends; f is the offset
// reached so far. Up to 2 units away the guide just turns, below TELEPORT_DISTANCE it flies, and
// beyond that it vanishes and appears again. A direction of 0 leaves the final facing open.
// Without a guide it returns 0 and sends no event.
double MapTravelComponentViewer::moveFairy(double x, double y, int direction, bool moveCamera, bool endsInCast) {
    if (!fairy) return 0;
    const double dx = x - fairy->x(), dy = y - fairy->y();
    const double d = std::sqrt(dx * dx + dy * dy);
    double f = 1;
    // Reads the facing at the moment of planning, before the scheduled turns have run.
    const auto scaleSign = [this] { return fairy && fairy->scaleX() < 0 ? -1 : 1; };
    if (d <= 2) {
        if (moveCamera) scrollMapToPoint({x, y}, 0.6, nullptr, 0.6);
        if (direction != 0 && direction != scaleSign()) {
            atFrame(f, [this] { fairyPlays(CustomAnimationParams::FAIRY_TURN_ANIMATION, false); });
            f += fairyCount(CustomAnimationParams::FAIRY_TURN_ANIMATION);
            atFrame(f, [this, direction] { fairyFaces(direction); });
        }
    } else if (d < TELEPORT_DISTANCE) {
        const int facing = fairy->x() < x ? 1 : -1;
        if (facing != scaleSign()) {
            atFrame(f, [this] { fairyPlays(CustomAnimationParams::FAIRY_TURN_ANIMATION, false); });
            // The facing flips after the turn animation has played, and what follows is pushed
            // back by that length.
            f += fairyCount(CustomAnimationParams::FAIRY_TURN_ANIMATION);
            atFrame(f, [this, facing] { fairyFaces(facing); });
        }
        atFrame(f, [this] {
            playSound("character_move");
            fairyPlays(CustomAnimationParams::FAIRY_START_MOVE_ANIMATION, false);
        });
        f += fairyCount(CustomAnimationParams::FAIRY_START_MOVE_ANIMATION);
        // The factor is seconds per map unit, so the flight's time grows in proportion to the
        // distance.
        const double T = d * CustomAnimationParams::FAIRY_MOVE_SPEED;
        atFrame(f, [this, x, y, T, moveCamera] {
            fairyPlays(CustomAnimationParams::FAIRY_MOVE_ANIMATION, true);
            if (fairy) {
                if (Tween* t = doTween(fairy, T)) t->animate("x", x).animate("y", y);
            }
            if (moveCamera) scrollMapToPoint({x, y}, 0.5, nullptr, 0.5);
        });
        // Converts the flight to frames and drops the fraction: an offset of 21 and a flight of
        // 0.51 s give 51.6, so 51.
        f = std::trunc(f + T * kFramesPerSecond);
        atFrame(f, [this] { fairyPlays(CustomAnimationParams::FAIRY_END_MOVE_ANIMATION, false); });
        f += fairyCount(CustomAnimationParams::FAIRY_END_MOVE_ANIMATION);
        // Compared with the facing used for the flight and not with the current scale, which still
        // shows how the guide stood before it turned.
        if (direction != 0 && direction != facing) {
            atFrame(f, [this] { fairyPlays(CustomAnimationParams::FAIRY_TURN_ANIMATION, false); });
            f += fairyCount(CustomAnimationParams::FAIRY_TURN_ANIMATION);
            atFrame(f, [this, direction] { fairyFaces(direction); });
        }
    } else {
        if (moveCamera) scrollMapToPoint({x, y}, 1, nullptr, 0.6);
        atFrame(f, [this] {
            fairyPlays(CustomAnimationParams::FAIRY_DISAPPEAR_ANIMATION, false);
            playSound("character_appear");
        });
        f += fairyCount(CustomAnimationParams::FAIRY_DISAPPEAR_ANIMATION);
        // With no direction asked for, the guide faces the way it travelled. The flip and the jump
        // happen on the frame when it has finished vanishing.
        const int facing = direction != 0 ? direction : (fairy->x() < x ? 1 : -1);
        if (facing != scaleSign()) atFrame(f, [this, facing] { fairyFaces(facing); });
        atFrame(f, [this, x, y] {
            if (fairy) {
                if (Tween* t = doTween(fairy, 0)) t->animate("x", x).animate("y", y);
            }
        });
        if (endsInCast) {
            // The length of this animation is not added to f. showRepairAnimation() counts it as
            // the cast time, and adding it here would count it twice.
            atFrame(f, [this] {
                fairyPlays(CustomAnimationParams::FAIRY_APPEAR_WITH_CAST_ANIMATION, false);
                playSound("fly_in");
            });
        } else {
            atFrame(f - 1, [this] { fairyPlays(CustomAnimationParams::FAIRY_COME_IN_ANIMATION, false); });
            atFrame(f, [this] { playSound("fly_in"); });
            f += fairyCount(CustomAnimationParams::FAIRY_COME_IN_ANIMATION);
        }
    }
    // Sent on the same frame number that is returned, so a caller can use either one.
    atFrame(f, [this] { dispatchEventWith(FAIRY_MOVE_COMPLETE); });
    return f;
}

// Plans a full repair: the guide's trip ends at frame d, its cast lasts c, then the item changes.
// If d is 101 and c is 60, the item takes its label at 183.5 and completion is sent at 251. With a
// cast animation of 40 frames, that animation starts at 221 and both happen at 261. Input is
// switched off here and is not switched on again by this method.
void MapTravelComponentViewer::showRepairAnimation(const std::shared_ptr<MapItemPrototype>& mapItem,
                                                   const std::string& castAnimation, const std::string& animation,
                                                   bool moveCamera) {
    if (!mapItem) return;
    disable();
    const std::shared_ptr<MapItemControl> v = itemView(mapItem->getIdent());
    std::weak_ptr<MapItemControl> weakView = v;
    // A second repair before the first ended: the first takes its label now.
    if (_repair) {
        if (auto earlier = _repair->view.lock()) earlier->setAnimation(_repair->animation, true);
    }
    // Held until completion is sent. hide() uses it to finish a repair that is cut short.
    _repair = PendingRepair{weakView, animation};
    double d = 1, c = 0;
    if (fairy) {
        const double fx = mapItem->fairy_x(), fy = mapItem->fairy_y();
        const double dx = fx - fairy->x(), dy = fy - fairy->y();
        const double r = std::sqrt(dx * dx + dy * dy);
        // The guide faces the item: 1 when it stands to the left of it, -1 otherwise.
        const int direction = fx < mapItem->x() ? 1 : -1;
        d += moveFairy(fx, fy, direction, moveCamera, true);
        // The same limit moveFairy() uses, tested on the distance before the move. Nearby, the
        // cast is a separate animation after arrival; from afar it is part of appearing, so just
        // its length is needed. Both tests have to change together.
        if (r < TELEPORT_DISTANCE) {
            c = fairyCount(CustomAnimationParams::CAST_ANIMATION);
            atFrame(d, [this] { fairyPlays(CustomAnimationParams::CAST_ANIMATION, false); });
        } else {
            c = fairyCount(CustomAnimationParams::FAIRY_APPEAR_WITH_CAST_ANIMATION);
        }
    }
    const auto complete = [this, weakView, animation] {
        if (auto view = weakView.lock()) view->setAnimation(animation, true);
        // Checked so that the event is not sent again when finishRepair() has already sent it.
        if (_repair) {
            _repair.reset();
            dispatchEventWith(EVENT_REAPIR_COMPLETE);
        }
    };
    double e = 0;
    if (!castAnimation.empty()) {
        atFrame(d + 120, [weakView, castAnimation] {
            if (auto view = weakView.lock()) view->setAnimation(castAnimation, false);
        });
        const double castFrames = v ? v->getSequenceFramesCount(castAnimation) : 0;
        // In this branch the guide's cast length c does not count; the item's own animation sets
        // the end.
        e = d + 120 + castFrames;
        atFrame(e, complete);
    } else {
        atFrame(d + c + 22.5, [weakView, animation] {
            if (auto view = weakView.lock()) view->setAnimation(animation, true);
        });
        atFrame(d + c + 90, [this] {
            // The event follows the label change by 67.5 frames, a little over a second. Nothing
            // is sent if the repair was already finished elsewhere.
            if (_repair) {
                _repair.reset();
                dispatchEventWith(EVENT_REAPIR_COMPLETE);
            }
        });
        // The swarms look at the new label, which the scheduler shows on the pass of frame 22.5
        // rounded up; checked a frame earlier the repaired item would never get its swarm.
        e = d + c + 22.5;
    }
    atFrame(d, [this] {
        playSound("fly_in");
        playSound("character_cast");
    });
    atFrame(d + c, [this] {
        playSound("map_object_transform");
        if (fairy) fairyPlays(kIdleLabel, true);
    });
    atFrame(e, [this] { addSwarms(); });
}

// Shows a chosen variant through a short transition, then settles on its resting label. For
// animation "a" and variant 2 that is "a_v2_in" while choosing or "a_v2_fix" once confirmed, and
// "a_v2" afterwards.
void MapTravelComponentViewer::showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>& mapitem,
                                                       const std::string& animation, int selectedVariant, bool confirmed) {
    const std::string variant = animation + "_v" + std::to_string(selectedVariant);
    const std::string label = variant + (confirmed ? "_fix" : "_in");
    // Sent before the early returns, so a scenario waiting for a confirmed choice goes on even if
    // the item is missing or already shows the label.
    if (confirmed) dispatchEventWith(EVENT_REAPIR_COMPLETE);
    if (!mapitem) return;
    auto v = itemView(mapitem->getIdent());
    if (!v || v->getAnimationLabel() == label) return;
    v->setAnimation(label, true);
    // The switch still pending from the previous choice is cancelled, or it would put the earlier
    // variant back over this one.
    clearVariantChooseTweens();
    std::weak_ptr<MapItemControl> weak = v;
    _variantSwitch = doDelayByFrames(
        [weak, variant] {
            if (auto view = weak.lock()) view->setAnimation(variant, true);
        },
        std::max(0, v->getSequenceFramesCount(label)));
}

void MapTravelComponentViewer::clearVariantChooseTweens() {
    // An id of 0 means nothing is pending, so repeated calls have no effect.
    if (_variantSwitch != 0) {
        if (Scheduler* s = scheduler()) s->cancel(_variantSwitch);
        _variantSwitch = 0;
    }
}

// Looks among the items first and then plays the label on each character with that name. A
// callback runs after one length of the label, even if it loops, and once per matching character.
void MapTravelComponentViewer::playAnimation(const std::string& itemIdent, const std::string& labelOfAnimation,
                                             bool loop, std::function<void()> callback) {
    log(*this, labelOfAnimation);
    if (auto v = itemView(itemIdent)) {
        if (callback) atFrame(v->getSequenceFramesCount(labelOfAnimation), callback);
        v->setAnimation(labelOfAnimation, loop);
        return;
    }
    bool matched = false;
    // Goes over a copy, so that a change to _characterViews while an animation is started does not
    // upset the loop.
    for (const auto& view : std::vector<std::shared_ptr<MapCharacterView>>(_characterViews)) {
        if (!view->model() || view->model()->m_name().value_or("") != itemIdent) continue;
        matched = true;
        if (callback) atFrame(view->getSequenceFramesCount(labelOfAnimation), callback);
        view->playAnimation(labelOfAnimation, loop);
    }
    // Nothing carries that name, so the callback runs at once and whoever waits for it is not held
    // up.
    if (!matched && callback) callback();
}

} // namespace wsp
