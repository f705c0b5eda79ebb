#include "app/StoryWindowRecords.h"

#include "app/StartupContext.h"
#include "app/placeholders/PlaceholderCinemaComponentController.h"
#include "app/placeholders/PlaceholderDecorChoiceComponentController.h"
#include "app/placeholders/PlaceholderDialogComponentController.h"
#include "app/placeholders/PlaceholderMovieComponentController.h"
#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/LevelServices.h"
#include "map/MapGameData.h"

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
            return std::make_shared<PlaceholderDialogComponentController>(
                static_cast<PlaceholderStoryWindowViewer&>(viewer), parent,
                game != nullptr ? &game->getDialogPrototypesCollection() : nullptr);
        },
        storyViewer(context), 30000);
}

} // namespace wsp
