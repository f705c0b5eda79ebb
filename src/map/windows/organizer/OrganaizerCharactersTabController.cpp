/*
 * Feeds the characters tab and fetches its pictures through one loader wait, whose purpose is kept
 * in _waiting. A showing passes the data to the viewer and queues the atlas; a tap on a character
 * either opens the page at once or queues the story picture first. onLoadingComplete reads the
 * purpose and passes control to the viewer or to showPage. Texture names gather in _loaded until
 * component_hide releases them, and showings, hidings and opened pages are reported to the
 * statistics.
 */
#include "map/windows/organizer/OrganaizerCharactersTabController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "data/CurrentGameData.h"
#include "map/MapModuleUserData.h"
#include "map/windows/organizer/OrganizerCharactersTabViewer.h"
#include "map/windows/organizer/OrganizerComponentController.h"

namespace wsp {

OrganaizerCharactersTabController::OrganaizerCharactersTabController(OrganizerCharactersTabViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer), _book(dynamic_cast<OrganizerComponentController*>(parent)) {}

// Handlers hold a weak pointer to _alive and test the flag before they touch this, so one that
// runs late does nothing.
OrganaizerCharactersTabController::~OrganaizerCharactersTabController() {
    *_alive = false;
    stopListeningToLoader();
}

IAssetLoader* OrganaizerCharactersTabController::loader() const { return _services != nullptr ? _services->loader : nullptr; }

void OrganaizerCharactersTabController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // With a parent that is not the book the cast gave null: the viewer then gets null data and
    // the atlas path has no share prefix.
    const OrganizerComponentController::Services* s = _book != nullptr ? &_book->organizerServices() : nullptr;
    _viewer.setData(s != nullptr ? s->user : nullptr, s != nullptr ? s->characters : nullptr);
    // A second showing without a hide between would otherwise answer one tap twice.
    if (_charListener != 0) _viewer.removeEventListener(OrganizerCharactersTabViewer::EVENT_SHOW_CHAR_TRIGGERED, _charListener);
    std::weak_ptr<bool> alive = _alive;
    _charListener = _viewer.addEventListener(OrganizerCharactersTabViewer::EVENT_SHOW_CHAR_TRIGGERED, [this, alive](const Event& e) {
        if (auto a = alive.lock(); a && *a) onShowCharacter(e.data());
    });
    IAssetLoader* l = loader();
    if (l == nullptr) return;
    // Listening starts before the queue does, so a completion reported from inside loadQueue is
    // not missed.
    listenToLoader(Waiting::Atlas);
    const std::string base = (s != nullptr ? s->share : std::string()) + "gui/" + AVATARS_ATLAS_NAME;
    _loaded.push_back(AVATARS_ATLAS_NAME);
    l->addToQueue(true, {base + ".atf", base + ".xml"});
    l->loadQueue();
}

void OrganaizerCharactersTabController::post_component_show() {
    BaseComponentController::post_component_show();
    sendRecord("show");
}

void OrganaizerCharactersTabController::component_hide() {
    BaseComponentController::component_hide();
    stopListeningToLoader();
    if (_charListener != 0) _viewer.removeEventListener(OrganizerCharactersTabViewer::EVENT_SHOW_CHAR_TRIGGERED, _charListener);
    _charListener = 0;
    if (IAssetLoader* l = loader()) {
        for (const auto& name : _loaded) l->removeTexture(name, true);
    }
    _loaded.clear();
    sendRecord("hide");
}

void OrganaizerCharactersTabController::listenToLoader(Waiting what) {
    IAssetLoader* l = loader();
    _waiting = what;
    if (l == nullptr || _loaderWait.waiting()) return;
    std::weak_ptr<bool> alive = _alive;
    _loaderWait.start(*l, [this, alive](const Value*) {
        if (auto a = alive.lock(); a && *a) onLoadingComplete();
    });
}

void OrganaizerCharactersTabController::stopListeningToLoader() {
    _loaderWait.stop();
    _waiting = Waiting::Nothing;
}

void OrganaizerCharactersTabController::onLoadingComplete() {
    // Copied first, since stopping resets _waiting to Nothing; stopping before the viewer is
    // called leaves the wait free for a new download.
    const Waiting what = _waiting;
    stopListeningToLoader();
    if (what == Waiting::Atlas) {
        _viewer.onResourcesLoaded();
    } else if (what == Waiting::Picture) {
        showPage();
    }
}

void OrganaizerCharactersTabController::onShowCharacter(const Value& ident) {
    if (!ident.isString() || ident.asString().empty()) {
        // Forgetting the ident also keeps a picture still on its way from opening a page over this
        // notice.
        _lastIdent.reset();
        _viewer.showCharNotAvaliable();
        return;
    }
    _lastIdent = ident.asString();
    const std::string picture = OrganizerCharactersTabViewer::STORY_PICTURE_PREFIX + *_lastIdent;
    IAssetLoader* l = loader();
    if (l == nullptr || l->getTexture(picture)) {
        showPage();
        return;
    }
    listenToLoader(Waiting::Picture);
    const std::string share = _book != nullptr ? _book->organizerServices().share : std::string();
    _loaded.push_back(picture);
    l->addToQueue(true, {share + "images/" + picture + ".atf"});
    l->loadQueue();
}

void OrganaizerCharactersTabController::showPage() {
    // The ident is read only now, so after two quick taps the page opens for the later one.
    if (!_lastIdent) return;
    _viewer.showCharacterPage(*_lastIdent);
    sendRecord("showCharacter", *_lastIdent);
}

void OrganaizerCharactersTabController::sendRecord(const std::string& action, const std::string& character) {
    IStatisticController* statistics = _book != nullptr ? _book->organizerServices().statistics : nullptr;
    // Past this check _book is known to be set, which the lines below rely on.
    if (statistics == nullptr) return;
    const MapModuleUserData* user = _book->organizerServices().user;
    const std::string level = user != nullptr ? user->m_currentGame().levelIdent().value_or("") : std::string();
    statistics->sendExtraEvent(Value::object(
        {{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}, {"str4", character}}));
}

} // namespace wsp
