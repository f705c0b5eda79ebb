/*
 * Describes the organizer book to the component registry and gathers what the book needs from the
 * rest of the game. organizer builds the parent record with its two tabs as sub-components; when
 * the book's controller factory runs, servicesOf collects the services from the parent and the
 * start-up context. Much of that is optional: a failed cast or a null on the way leaves a field at
 * its default and the window is still built. registerClasses adds the controls for items and
 * characters under their names.
 */
#include "app/OrganizerRecords.h"

#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/IVideoAdController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "store/sales/ISaleController.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/windows/organizer/OrganaizerCharactersTabController.h"
#include "map/windows/organizer/OrganaizerQuestsTabController.h"
#include "map/windows/organizer/OrganizerCharacterControl.h"
#include "map/windows/organizer/OrganizerCharactersTabViewer.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "map/windows/organizer/OrganizerItemControl.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "platform/storage/KeyValueStore.h"
#include "scene/Pools.h"
#include "service_windows/RatingData.h"

namespace wsp {

namespace {

// Some services are taken as pointers at once, others as functions that look up their source at
// each call, for state that can change after the book is built.
OrganizerComponentController::Services servicesOf(IBaseController* parent, StartupContext& context) {
    const LevelServices level = LevelServices::resolve(parent, context.services);
    OrganizerComponentController::Services s;
    // Null when the user data is not the map module's own type.
    s.user = dynamic_cast<MapModuleUserData*>(level.user);
    if (const auto* game = dynamic_cast<const MapGameData*>(level.game)) {
        // These are addresses inside the game model and not copies, so the model has to outlive
        // the book.
        s.quests = &game->quests();
        s.characters = &game->characters();
    }
    // Quests and backgrounds come from the map's own controller. With another game controller both
    // stay unset, while ads and sales below are still looked up through the general one.
    if (auto* map = dynamic_cast<MapGameController*>(level.gameController)) {
        s.questsController = map->questsController();
        s.backgrounds = map->backgroundsController();
    }
    if (level.gameController != nullptr) {
        s.videoAds = dynamic_cast<IVideoAdController*>(level.gameController->videoAdController());
        s.sales = dynamic_cast<ISaleController*>(level.gameController->saleController());
    }
    s.statistics = level.statistics;
    if (level.urls != nullptr) s.share = level.urls->share();
    ApplicationServices* app = context.services;
    ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
    // If the manager gives no map screen at this moment, mapScreen and both callbacks stay unset.
    if (auto* map = manager != nullptr ? dynamic_cast<MapTravelComponentController*>(manager->takeController("component_map_travel").get())
                                       : nullptr) {
        s.mapScreen = map;
        s.journalButtonVisible = [manager](bool visible) {
            // Looked up again at each call and not captured, so the call reaches the controller
            // the manager gives at that time and does nothing if it is no map screen.
            if (auto* m = dynamic_cast<MapTravelComponentController*>(manager->takeController("component_map_travel").get())) {
                m->visibleJournalButton(visible);
            }
        };
        s.showMapButtons = [manager] {
            if (auto* m = dynamic_cast<MapTravelComponentController*>(manager->takeController("component_map_travel").get())) {
                m->tryShowWheelOfFortuneComponents(false);
                m->tryShowSale();
            }
        };
    }
    // Read at each call: the root model is loaded after the book's services are resolved.
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    s.rating = [system] {
        OrganizerComponentController::RatingSettings settings;
        SystemData* root = system != nullptr ? system->systemData() : nullptr;
        // Without a root model, or with rating data of another type, the default settings are
        // returned.
        if (const auto* rating = root != nullptr ? dynamic_cast<const RatingData*>(&root->rating()) : nullptr) {
            settings.inWork = rating->getInWork();
            settings.importantQuests = rating->getImportantQuests();
            settings.divideCoinsValue = rating->getDivideCoinsValue();
        }
        return settings;
    };
    KeyValueStore* config = context.config;
    // True only for a stored bool that is true: no store, a missing key or a value of another type
    // gives false.
    s.storeFlag = [config](const std::string& key) {
        return config != nullptr && config->contains(key) && config->get(key).isBool() && config->get(key).asBool();
    };
    // Without pools each draw is the same 0.5, so the book still gets a number but no variety.
    s.random = [app] { return app != nullptr && app->pools ? app->pools->random() : 0.5; };
    return s;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> OrganizerRecords::organizer(StartupContext& context) {
    // The factory below keeps this pointer and reads the context only when a controller is made,
    // so the context must live as long as the record can be used.
    StartupContext* c = &context;
    // The cast in the controller factory is unchecked. It holds because the viewer factory of the
    // same record makes an OrganizerComponentViewer, so the two have to change together; the tabs
    // below follow the same rule.
    auto book = std::make_shared<ComponentRegistryInfo>(
        OrganizerComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<OrganizerComponentController>(static_cast<OrganizerComponentViewer&>(viewer), parent,
                                                                  servicesOf(parent, *c));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerComponentViewer>(args); },
        102, 0, false, true, std::nullopt, std::string("book_open"));
    // The tab factories capture nothing: a tab gets only its viewer and its parent, so whatever
    // else it needs has to come through those.
    book->addSubComponent(std::make_shared<ComponentRegistryInfo>(
        OrganaizerQuestsTabController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<OrganaizerQuestsTabController>(static_cast<OrganizerQuestsTabViewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<OrganizerQuestsTabViewer>(args); },
        102));
    book->addSubComponent(std::make_shared<ComponentRegistryInfo>(
        OrganaizerCharactersTabController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<OrganaizerCharactersTabController>(static_cast<OrganizerCharactersTabViewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<OrganizerCharactersTabViewer>(args);
        },
        102));
    return book;
}

// Both controls are registered as a BaseControl built from const ControlArgs&, so their
// constructors must keep accepting that argument. A layout or viewer that asks for one has to use
// the same CONTROL_NAME.
void OrganizerRecords::registerClasses(ClassRegistry& classes) {
    classes.setClass<BaseControl, OrganizerItemControl, const ControlArgs&>(OrganizerItemControl::CONTROL_NAME);
    classes.setClass<BaseControl, OrganizerCharacterControl, const ControlArgs&>(OrganizerCharacterControl::CONTROL_NAME);
}

} // namespace wsp
