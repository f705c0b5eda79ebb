#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class CharactersProtoCollection;
class CharacterProto;
class DisplayObject;
class DisplayObjectContainer;
class MapModuleUserData;
class OrganizerCharacterControl;
class TextField;

// The characters tab's display ("component_organizer_tab_characters"): a grid of twelve avatar
// cells a page with arrows between pages, the page of one character (avatar, story picture,
// name, job, fact and the biography the player has reached), and the note shown for a locked
// avatar. Nothing of it shows until the avatars' atlas has arrived; every showing starts on the
// first page. The last page is the last one the characters fill (the first page when there are
// none), so twelve characters make one page, not a second one of locked cells.
class OrganizerCharactersTabViewer : public BaseComponentViewer {
public:
    static constexpr const char* EVENT_SHOW_CHAR_TRIGGERED = "event_show_char_triggered";
    static constexpr std::size_t AVATARS_PER_PAGE = 12;
    static constexpr std::size_t COLUMNS = 4;
    static constexpr double CELL_STEP = 132;
    static constexpr const char* STORY_PICTURE_PREFIX = "character_story_pic_";

    explicit OrganizerCharactersTabViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~OrganizerCharactersTabViewer() override;

    void show() override;
    void hide() override;
    std::string_view logName() const override { return "OrganizerCharactersTabViewer"; }

    void setData(const MapModuleUserData* user, const CharactersProtoCollection* characters);
    void onResourcesLoaded();
    void showCharacterPage(const std::string& charIdent);
    void showCharNotAvaliable();

    // The number of leading key quests completed, stopping at the first that is not.
    static int biographyNumber(const CharacterProto& character, const MapModuleUserData& user);
    static bool unlocked(const CharacterProto& character, const MapModuleUserData& user);

    std::size_t page() const { return _page; }
    std::size_t lastPage() const { return _lastPage; }
    const std::vector<std::shared_ptr<OrganizerCharacterControl>>& cells() const { return _cells; }
    const std::shared_ptr<DisplayObject>& selectView() const { return _selectCharContext; }
    const std::shared_ptr<DisplayObject>& characterView() const { return _singleCharContext; }
    const std::shared_ptr<DisplayObject>& lockedNote() const { return _charNotAvaliableContainer; }
    const std::shared_ptr<Button>& leftArrow() const { return _leftArrowBtn; }
    const std::shared_ptr<Button>& rightArrow() const { return _rightArrowBtn; }
    const std::shared_ptr<TextField>& nameText() const { return _selectedCharName; }
    const std::shared_ptr<TextField>& biographyText() const { return _selectedCharDescription; }
    const std::shared_ptr<TextField>& returnText() const { return _tapToReturnTf; }
    const std::shared_ptr<DisplayObjectContainer>& pictureContainer() const { return _selectedCharPicContainer; }
    void nextPage();
    void previousPage();

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string text(const std::string& key) const;
    void fillCells();
    void updateArrows();
    void backToSelection();
    void stopListening();

    std::shared_ptr<DisplayObject> _selectCharContext;
    std::shared_ptr<DisplayObjectContainer> _avatarsContainer;
    std::shared_ptr<Button> _leftArrowBtn;
    std::shared_ptr<Button> _rightArrowBtn;
    std::shared_ptr<DisplayObject> _singleCharContext;
    std::shared_ptr<DisplayObjectContainer> _selectedCharAvatarContainer;
    std::shared_ptr<DisplayObjectContainer> _selectedCharPicContainer;
    std::shared_ptr<TextField> _selectedCharName;
    std::shared_ptr<TextField> _selectedCharProfession;
    std::shared_ptr<TextField> _selectedCharFacts;
    std::shared_ptr<TextField> _selectedCharDescription;
    std::shared_ptr<TextField> _tapToReturnTf;
    std::shared_ptr<DisplayObject> _charNotAvaliableContainer;

    const MapModuleUserData* _user = nullptr;
    const CharactersProtoCollection* _characters = nullptr;
    std::size_t _page = 0;
    std::size_t _lastPage = 0;
    std::vector<std::shared_ptr<OrganizerCharacterControl>> _cells;
    std::vector<std::pair<std::shared_ptr<DisplayObject>, std::pair<std::string, ListenerId>>> _listeners;
    ListenerId _noteListener = 0;
};

} // namespace wsp
