/*
 * Shows the characters as pages of reusable cells and switches between that grid, one character's
 * page and the locked note. Data must be set before show, which builds the cells, works out the
 * last page and attaches the listeners while all three views stay hidden. onResourcesLoaded then
 * reveals the grid and fills it from the current page. A touched cell is only reported as an event
 * carrying its ident; the receiver answers through showCharacterPage or showCharNotAvaliable.
 * Quest progress decides both which cells are unlocked and which biography text appears.
 */
#include "map/windows/organizer/OrganizerCharactersTabViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "map/CharacterProto.h"
#include "map/CharactersProtoCollection.h"
#include "map/MapModuleUserData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/windows/organizer/OrganizerCharacterControl.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/input/TouchEvent.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The listeners capture this, so they have to be detached before the viewer goes away.
OrganizerCharactersTabViewer::~OrganizerCharactersTabViewer() { stopListening(); }

void OrganizerCharactersTabViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_selectCharContext", _selectCharContext);
    bindings.bind("_avatarsContainer", _avatarsContainer);
    bindings.bind("_leftArrowBtn", _leftArrowBtn);
    bindings.bind("_rightArrowBtn", _rightArrowBtn);
    bindings.bind("_singleCharContext", _singleCharContext);
    bindings.bind("_selectedCharAvatarContainer", _selectedCharAvatarContainer);
    bindings.bind("_selectedCharPicContainer", _selectedCharPicContainer);
    bindings.bind("_selectedCharName", _selectedCharName);
    bindings.bind("_selectedCharProfession", _selectedCharProfession);
    bindings.bind("_selectedCharFacts", _selectedCharFacts);
    bindings.bind("_selectedCharDescription", _selectedCharDescription);
    bindings.bind("_tapToReturnTf", _tapToReturnTf);
    bindings.bind("_charNotAvaliableContainer", _charNotAvaliableContainer);
}

// Without a localization the key itself is returned, so the text fields show the key and not an
// empty string.
std::string OrganizerCharactersTabViewer::text(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    return l != nullptr ? l->getLocalizedText(key) : key;
}

// Both pointers are kept without ownership and must stay valid while the viewer uses them. Nothing
// is redrawn here: the last page is computed in show, and the cells are read from the data in
// fillCells.
void OrganizerCharactersTabViewer::setData(const MapModuleUserData* user, const CharactersProtoCollection* characters) {
    _user = user;
    _characters = characters;
}

// Only the first key quest decides. A character with no key quests stays locked, and that check
// also keeps front() from being called on an empty list.
bool OrganizerCharactersTabViewer::unlocked(const CharacterProto& character, const MapModuleUserData& user) {
    const auto& keys = character.m_keyQuestIdents();
    return !keys.empty() && user.getQuestsCollection().checkIsCompleted(keys.front());
}

// Counts a leading run, not a total: with quests completed, completed, open, completed the result
// is 2. An unlocked character therefore has at least 1.
int OrganizerCharactersTabViewer::biographyNumber(const CharacterProto& character, const MapModuleUserData& user) {
    int n = 0;
    for (const auto& quest : character.m_keyQuestIdents()) {
        if (!user.getQuestsCollection().checkIsCompleted(quest)) break;
        ++n;
    }
    return n;
}

void OrganizerCharactersTabViewer::show() {
    BaseComponentViewer::show();
    // Drops the listeners of an earlier showing, so a second show without a hide between them
    // doesn't make one touch fire twice.
    stopListening();
    // The cells are made at the first showing and kept for later ones; only their listeners are
    // attached anew each time.
    if (_cells.empty() && _avatarsContainer) {
        for (std::size_t c = 0; c < AVATARS_PER_PAGE; ++c) {
            auto cell = std::dynamic_pointer_cast<OrganizerCharacterControl>(createControl(OrganizerCharacterControl::CONTROL_NAME));
            if (!cell) {
                log(*this, "WARNING :: no avatar cell", OrganizerCharacterControl::CONTROL_NAME);
                // A failed cell ends the building. The cells made so far still work, since the
                // other loops go by the size of _cells.
                break;
            }
            // Fills row by row: cell 6 gets column 6 % 4 = 2 and row 6 / 4 = 1, so it sits at
            // (264, 132).
            cell->setPosition(static_cast<double>(c % COLUMNS) * CELL_STEP, static_cast<double>(c / COLUMNS) * CELL_STEP);
            _avatarsContainer->addChild(cell);
            _cells.push_back(cell);
        }
    }
    for (const auto& cell : _cells) {
        // A plain pointer is enough because the listener sits on the cell itself; capturing the
        // shared pointer there would make the cell keep itself alive.
        const OrganizerCharacterControl* raw = cell.get();
        _listeners.push_back({cell, {OrganizerCharacterControl::TRIGGERED, cell->addEventListener(OrganizerCharacterControl::TRIGGERED, [this, raw](const Event&) {
                                          // The ident is read at the moment of the touch, since
                                          // paging gives the cell another character. A locked cell
                                          // sends an empty Value, which the receiver has to tell
                                          // apart from an ident.
                                          Value ident = raw->characterIdent() ? Value(*raw->characterIdent()) : Value();
                                          dispatchEventWith(EVENT_SHOW_CHAR_TRIGGERED, false, ident);
                                      })}});
    }
    const std::size_t count = _characters != nullptr ? _characters->m_charactersList().size() : 0;
    _page = 0;
    // Rounds up to whole pages and subtracts one for a zero-based index: 12 characters give 23 /
    // 12 - 1 = 0, and 13 give 24 / 12 - 1 = 1. Zero is handled apart because the unsigned
    // subtraction would wrap round.
    _lastPage = count == 0 ? 0 : (count + AVATARS_PER_PAGE - 1) / AVATARS_PER_PAGE - 1;
    for (const auto* view : {&_selectCharContext, &_singleCharContext, &_charNotAvaliableContainer}) {
        if (*view) (*view)->setVisible(false);
    }
    updateArrows();
    if (_leftArrowBtn) {
        _listeners.push_back({_leftArrowBtn, {Button::TRIGGERED, _leftArrowBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { previousPage(); })}});
    }
    if (_rightArrowBtn) {
        _listeners.push_back({_rightArrowBtn, {Button::TRIGGERED, _rightArrowBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { nextPage(); })}});
    }
    if (_tapToReturnTf) {
        _listeners.push_back({_tapToReturnTf, {TouchEvent::TOUCH, _tapToReturnTf->addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
                                                   const TouchEvent* t = TouchEvent::from(e);
                                                   if (t != nullptr && t->getTouch(*_tapToReturnTf, TouchPhase::Began) != nullptr) backToSelection();
                                               })}});
    }
}

void OrganizerCharactersTabViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
}

// Each entry holds its object by shared pointer, so the object still exists when its listener is
// removed. The note's listener is tracked apart because it comes and goes while the tab is open.
// Calling this twice does no harm: the list is empty and the id is 0 by then.
void OrganizerCharactersTabViewer::stopListening() {
    for (const auto& [object, listener] : _listeners) object->removeEventListener(listener.first, listener.second);
    _listeners.clear();
    if (_noteListener != 0 && _charNotAvaliableContainer) _charNotAvaliableContainer->removeEventListener(TouchEvent::TOUCH, _noteListener);
    _noteListener = 0;
}

// Needs the cells built by show; with none there is nothing for fillCells to fill.
void OrganizerCharactersTabViewer::onResourcesLoaded() {
    if (_selectCharContext) _selectCharContext->setVisible(true);
    fillCells();
}

void OrganizerCharactersTabViewer::fillCells() {
    const auto* list = _characters != nullptr ? &_characters->m_charactersList() : nullptr;
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        // On page 1, cell 3 stands for character 1 * 12 + 3 = 15. An index past the end of the
        // list gives a null character, so the places left over on the last page become locked
        // cells.
        const std::size_t index = _page * AVATARS_PER_PAGE + c;
        const CharacterProto* character = list != nullptr && index < list->size() ? (*list)[index].get() : nullptr;
        if (character != nullptr && _user != nullptr && character->m_ident() && unlocked(*character, *_user)) {
            _cells[c]->init(*character->m_ident());
        } else {
            _cells[c]->setLocked();
        }
    }
}

void OrganizerCharactersTabViewer::updateArrows() {
    if (_leftArrowBtn) _leftArrowBtn->setVisible(_page > 0);
    if (_rightArrowBtn) _rightArrowBtn->setVisible(_page < _lastPage);
}

void OrganizerCharactersTabViewer::nextPage() {
    // The bound check keeps _page within 0 to _lastPage even when this is called from outside the
    // arrows. The arrows are updated in either case.
    if (_page < _lastPage) {
        ++_page;
        fillCells();
    }
    updateArrows();
}

void OrganizerCharactersTabViewer::previousPage() {
    if (_page > 0) {
        --_page;
        fillCells();
    }
    updateArrows();
}

void OrganizerCharactersTabViewer::showCharNotAvaliable() {
    if (!_charNotAvaliableContainer) return;
    _charNotAvaliableContainer->setVisible(true);
    // Replaces the listener of a note that is still open, so one touch closes it once.
    if (_noteListener != 0) _charNotAvaliableContainer->removeEventListener(TouchEvent::TOUCH, _noteListener);
    _noteListener = _charNotAvaliableContainer->addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        const TouchEvent* t = TouchEvent::from(e);
        if (t == nullptr || t->getTouch(*_charNotAvaliableContainer, TouchPhase::Began) == nullptr) return;
        _charNotAvaliableContainer->setVisible(false);
        // The id is copied and the field set to 0 before the removal, so this listener's captures
        // aren't needed after it has been removed, and stopListening won't remove it again.
        const ListenerId id = _noteListener;
        _noteListener = 0;
        _charNotAvaliableContainer->removeEventListener(TouchEvent::TOUCH, id);
    });
}

// Only visibility changes, so the player returns to the same page of the grid with its cells still
// filled.
void OrganizerCharactersTabViewer::backToSelection() {
    if (_singleCharContext) _singleCharContext->setVisible(false);
    if (_selectCharContext) _selectCharContext->setVisible(true);
}

void OrganizerCharactersTabViewer::showCharacterPage(const std::string& charIdent) {
    if (_selectCharContext) _selectCharContext->setVisible(false);
    if (_singleCharContext) _singleCharContext->setVisible(true);
    // Swaps the picture in a holder. The old one is removed before the texture is looked up, so a
    // missing texture leaves the holder empty and never shows the previous character's picture.
    // With stretch the image takes the holder's explicit size, if it has one; otherwise it keeps
    // its own.
    auto place = [this](const std::shared_ptr<DisplayObjectContainer>& holder, const std::string& texture, bool stretch) {
        if (!holder) return;
        holder->removeChildren();
        const TexturePtr t = _assetManager != nullptr ? _assetManager->getTexture(texture) : nullptr;
        if (!t) {
            log(*this, "no picture", texture);
            return;
        }
        auto image = std::make_shared<Image>(t);
        image->setTouchable(false);
        if (auto* group = dynamic_cast<LayoutGroup*>(holder.get()); stretch && group != nullptr && group->explicitWidth() > 0) {
            image->setSize(group->explicitWidth(), group->explicitHeight());
        }
        holder->addChild(image);
    };
    place(_selectedCharAvatarContainer, OrganizerCharacterControl::AVATAR_PREFIX + charIdent, true);
    place(_selectedCharPicContainer, STORY_PICTURE_PREFIX + charIdent, false);
    const std::string key = "organizer_character_" + charIdent;
    if (_selectedCharName) _selectedCharName->setText(text(key + "_name"));
    if (_selectedCharProfession) _selectedCharProfession->setText(text(key + "_job"));
    if (_selectedCharFacts) _selectedCharFacts->setText(text(key + "_fact"));
    // Stays 0 when the data or the character is missing, which selects the "_bio_0" text. With two
    // leading quests completed the key ends in "_bio_2".
    int n = 0;
    if (_characters != nullptr && _user != nullptr) {
        if (auto character = _characters->getByIdent(charIdent)) n = biographyNumber(*character, *_user);
    }
    if (_selectedCharDescription) _selectedCharDescription->setText(text(key + "_bio_" + std::to_string(n)));
}

} // namespace wsp
