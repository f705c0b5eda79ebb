#include "app/StoryWindowRecords.h"

#include "app/StartupContext.h"
#include "app/placeholders/PlaceholderCinemaComponentController.h"
#include "app/placeholders/PlaceholderDecorChoiceComponentController.h"
#include "app/placeholders/PlaceholderMovieComponentController.h"
#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/components/BaseControl.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/LevelServices.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "map/windows/DialogComponentControllerWPD.h"
#include "map/windows/DialogComponentViewerWPD.h"
#include "map/windows/DialogNotificationControl.h"
#include "map/windows/LetterComponentController.h"
#include "map/windows/LetterComponentViewer.h"

namespace wsp {

namespace {

ComponentRegistryInfo::ViewerFactory storyViewer(StartupContext& context) {
    BitmapFontPtr font = context.font;
    return [font](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
        return std::make_shared<PlaceholderStoryWindowViewer>(args, font);
    };
}

template <class Controller>
std::shared_ptr<ComponentRegistryInfo> record(StartupContext& context, const char* key, std::int32_t depth) {
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<Controller>(static_cast<PlaceholderStoryWindowViewer&>(viewer), parent);
        },
        storyViewer(context), depth);
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::cinema(StartupContext& context) {
    return record<PlaceholderCinemaComponentController>(context, "component_cinema", 29999);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::movie(StartupContext& context) {
    return record<PlaceholderMovieComponentController>(context, "component_animation_movie", 30001);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::decorChoice(StartupContext& context) {
    return record<PlaceholderDecorChoiceComponentController>(context, "component_decor_choice", 30000);
}

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::dialog(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_dialog",
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            const auto* game = dynamic_cast<const MapGameData*>(level.game);
            DialogComponentController::Services s;
            s.dialogs = level.game != nullptr ? &level.game->getDialogPrototypesCollection() : nullptr;
            s.quests = game != nullptr ? &game->quests() : nullptr;
            s.statistics = level.statistics;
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
    classes.setClass<BaseControl, DialogNotificationControl, const ControlArgs&>(DialogNotificationControl::CONTROL_NAME);
}

} // namespace wsp
