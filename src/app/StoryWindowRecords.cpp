/*
 * Builds the registry records of five windows, each a key, a controller factory, a viewer factory
 * and a depth, and registers one control class. Making a record constructs no window: the two
 * factories run later. The controller factory takes the viewer by reference, so the viewer has to
 * exist first, and it is cast to the concrete type that the same record's viewer factory makes.
 * The dialog and the decor choice also read the controller chain of their parent for game data and
 * statistics, so their factories keep the context's address.
 */
#include "app/StoryWindowRecords.h"

#include "app/StartupContext.h"
#include "core/components/BaseControl.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/LevelServices.h"
#include "map/CustomComponentNames.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "map/windows/CinemaComponentController.h"
#include "map/windows/CinemaComponentViewer.h"
#include "map/windows/DecorChoiceComponentController.h"
#include "map/windows/DecorChoiceComponentViewer.h"
#include "map/windows/DialogComponentControllerWPD.h"
#include "map/windows/DialogComponentViewerWPD.h"
#include "map/windows/DialogNotificationControl.h"
#include "map/windows/LetterComponentController.h"
#include "map/windows/LetterComponentViewer.h"
#include "map/windows/MovieComponentController.h"
#include "map/windows/MovieComponentViewer.h"

namespace wsp {

// The depth 29999 is one less than the 30000 of the dialog and the decor choice, and two less than
// the 30001 of the letter and the movie. With steps this small, changing one depth can change its
// order against the other four.
std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::cinema(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        CustomComponentNames::COMPONENT_CINEMA,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The cast is unchecked and holds because the viewer factory below makes this same
            // type. Replace the two halves of a record together.
            return std::make_shared<CinemaComponentController>(static_cast<CinemaComponentViewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<CinemaComponentViewer>(args);
        },
        29999);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::movie(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        CustomComponentNames::COMPONENT_MOVIE,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<MovieComponentController>(static_cast<MovieComponentViewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<MovieComponentViewer>(args);
        },
        30001);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::decorChoice(StartupContext& context) {
    // The factory runs after this function has returned, so it captures the address by value. The
    // context must live as long as the record.
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        CustomComponentNames::COMPONENT_DECOR_CHOICE,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // Resolved when the window is made, so the controller gets the statistics the chain
            // has at that moment.
            const LevelServices level = LevelServices::resolve(parent, c->services);
            return std::make_shared<DecorChoiceComponentController>(static_cast<DecorChoiceComponentViewer&>(viewer), parent,
                                                                    level.statistics);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<DecorChoiceComponentViewer>(args);
        },
        30000);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::dialog(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_dialog",
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            // Null both when the chain has no game data and when the data is of another type than
            // the map's.
            const auto* game = dynamic_cast<const MapGameData*>(level.game);
            DialogComponentController::Services s;
            // Dialogs come with plain game data, while quests need the map's. With game data of
            // another type the controller gets dialogs but a null quests pointer.
            s.dialogs = level.game != nullptr ? &level.game->getDialogPrototypesCollection() : nullptr;
            s.quests = game != nullptr ? &game->quests() : nullptr;
            s.statistics = level.statistics;
            // Unlike the pointers above, the resources are looked up again at each call, through
            // the game controller, the map's type and its scenarios controller. A missing link or
            // a failed cast gives null, so the answer can differ from call to call. The parent is
            // held as a raw pointer and must outlive this function.
            s.resources = [parent, c]() -> ScenarioResourcesStorage* {
                auto* map = dynamic_cast<MapGameController*>(LevelServices::resolve(parent, c->services).gameController);
                IScenariosController* scenarios = map != nullptr ? map->scenariosController() : nullptr;
                return scenarios != nullptr ? dynamic_cast<ScenarioResourcesStorage*>(scenarios->scenarioResources()) : nullptr;
            };
            return std::make_shared<DialogComponentControllerWPD>(static_cast<DialogComponentViewerWPD&>(viewer), parent,
                                                                  std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<DialogComponentViewerWPD>(args);
        },
        30000);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::letter(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        "component_letter",
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<LetterComponentController>(static_cast<LetterComponentViewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<LetterComponentViewer>(args);
        },
        30001);
}

void StoryWindowRecords::registerClasses(ClassRegistry& classes) {
    // The name comes from the class's own constant, so renaming the control there also moves its
    // registration.
    classes.setClass<BaseControl, DialogNotificationControl, const ControlArgs&>(DialogNotificationControl::CONTROL_NAME);
}

} // namespace wsp
