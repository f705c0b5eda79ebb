#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IAssetLoader;
class OrganizerCharactersTabViewer;
class OrganizerComponentController;

// The characters tab's logic ("component_organizer_tab_characters"): downloads the avatars' atlas
// at every showing and a character's story picture the first time its page opens in a showing,
// and releases what it downloaded when the tab hides. A tab hidden before its download arrived
// stops listening for it, so a late "loadingComplete" fills nothing.
class OrganaizerCharactersTabController : public BaseComponentController {
public:
    static constexpr char COMPONENT_NAME[] = "component_organizer_tab_characters";
    static constexpr char AVATARS_ATLAS_NAME[] = "organizer_characters_atlas";

    OrganaizerCharactersTabController(OrganizerCharactersTabViewer& viewer, IBaseController* parent);
    ~OrganaizerCharactersTabController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::vector<std::string>& loadedTextures() const { return _loaded; }

private:
    enum class Waiting { Nothing, Atlas, Picture };

    IAssetLoader* loader() const;
    void listenToLoader(Waiting what);
    void stopListeningToLoader();
    void onLoadingComplete();
    void onShowCharacter(const Value& ident);
    void showPage();
    void sendRecord(const std::string& action, const std::string& character = "");

    OrganizerCharactersTabViewer& _viewer;
    OrganizerComponentController* _book;
    std::optional<std::string> _lastIdent;
    std::vector<std::string> _loaded;
    Waiting _waiting = Waiting::Nothing;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loaderWait;
    ListenerId _charListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
