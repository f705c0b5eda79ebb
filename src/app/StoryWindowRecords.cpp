#include "app/StoryWindowRecords.h"

#include "app/StartupContext.h"
#include "app/placeholders/PlaceholderDialogComponentController.h"
#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/LevelServices.h"
#include "map/CustomComponentNames.h"
#include "map/MapGameData.h"
#include "map/windows/CinemaComponentController.h"
#include "map/windows/CinemaComponentViewer.h"
#include "map/windows/DecorChoiceComponentController.h"
#include "map/windows/DecorChoiceComponentViewer.h"
#include "map/windows/MovieComponentController.h"
#include "map/windows/MovieComponentViewer.h"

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

std::shared_ptr<ComponentRegistryInfo> StoryWindowRecords::cinema(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        CustomComponentNames::COMPONENT_CINEMA,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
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
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        CustomComponentNames::COMPONENT_DECOR_CHOICE,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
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
            const auto* game = dynamic_cast<const MapGameData*>(level.game);
            return std::make_shared<PlaceholderDialogComponentController>(
                static_cast<PlaceholderStoryWindowViewer&>(viewer), parent,
                game != nullptr ? &game->getDialogPrototypesCollection() : nullptr);
        },
        storyViewer(context), 30000);
}

} // namespace wsp
