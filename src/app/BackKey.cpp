#include "app/BackKey.h"

#include <fstream>
#include <sstream>

#include "app/MobileApplication.h"
#include "app/StartupRunner.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/localization/DefaultLocalization.h"
#include "core/progress/ImageExternalProgressViewer.h"
#include "core/progress/VideoPlayer.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/files/FileReader.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {

constexpr char GAME[] = "component_game";
constexpr char MAP[] = "component_map_travel";
constexpr char LESSON[] = "component_tutorial";
constexpr char STORY_DIALOG[] = "component_dialog";
constexpr char DECOR_CHOICE[] = "component_decor_choice";
// The buttons a window is left by, in the order they are looked for; the thematic and puzzle
// sale windows name theirs "_close", the out-of-moves window its give-up button.
constexpr const char* WAYS_OUT[] = {"_closeButton", "_cancelButton", "_closeBtn", "_close", "_giveUpButton"};

bool seen(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0 || !at->touchable()) return false;
    }
    return true;
}

Button* findButton(DisplayObject& root, const std::string& name) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (container == nullptr) return nullptr;
    for (const DisplayObjectPtr& child : container->children()) {
        if (!child) continue;
        if (auto* button = dynamic_cast<Button*>(child.get()); button != nullptr && child->name() == name && button->enabled() &&
                                                                seen(*button)) {
            return button;
        }
        if (Button* found = findButton(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

BackKey::BackKey(MobileApplication& application, DialogService& dialogs, std::filesystem::path strings,
                 std::function<void()> quit)
    : _application(application), _dialogs(dialogs), _strings(std::move(strings)), _quit(std::move(quit)) {}

BackKey::~BackKey() {
    if (_question && _questionListener != 0) _question->removeEventListener(Alert::CLOSED, _questionListener);
}

bool BackKey::asking() const { return _question != nullptr && _question->isOpen(); }

BaseComponentViewer* BackKey::topWindow(StartupRunner& runner) {
    const auto& open = runner.componentManager().sorting();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!*it || !seen(**it)) continue;
        // A window with a close of its own, or one that dims everything below it.
        if (wayOut(**it) != nullptr) return it->get();
        const auto record = runner.components().getInfo((*it)->componentName());
        if (record && record->needBlackScreen()) return it->get();
    }
    return nullptr;
}

Button* BackKey::wayOut(BaseComponentViewer& window) {
    for (const char* name : WAYS_OUT) {
        if (Button* button = findButton(window, name)) return button;
    }
    return nullptr;
}

void BackKey::press() {
    // A second press takes the question back, as a back button closes any dialog.
    if (asking()) {
        _question->close(-1);
        return;
    }
    // The consent question is answered by the player's choice alone.
    if (const Alert* consent = _application.consentDialog(); consent != nullptr && consent->isOpen()) return;
    // Any other dialog (a profile notice, the no-browser note) stands over the game: the key
    // answers it as a back button answers a dialog, and never reaches the window below it.
    if (const auto dialog = _dialogs.topAlert(); dialog != nullptr && dialog->isOpen()) {
        if (dialog->cancelable) dialog->close(-1);
        return;
    }
    StartupRunner* runner = _application.runner();
    if (runner != nullptr && runner->loadingScreen() != nullptr && runner->loadingScreen()->movieTakesPresses()) {
        if (const DisplayObject* movie = runner->displayRoot().getChildByName(VideoPlayer::PICTURE_NAME); movie != nullptr && tapOn(*movie)) {
            return;
        }
    }
    if (runner == nullptr || runner->loadingScreen() != nullptr || !runner->componentManager().isReady()) {
        askToQuit();
        return;
    }
    ComponentManager& manager = runner->componentManager();
    if (BaseComponentViewer* window = topWindow(*runner)) {
        if (Button* button = wayOut(*window)) button->dispatchEventWith(Button::TRIGGERED);
        return;
    }
    // A story dialog reads on and the decor choice takes the picked object, as their taps do.
    if (manager.isOpened(DECOR_CHOICE)) {
        if (const auto choice = manager.takeComponent(DECOR_CHOICE); choice != nullptr && seen(*choice)) {
            if (Button* ok = findButton(*choice, "_okButton")) ok->dispatchEventWith(Button::TRIGGERED);
            return;
        }
    }
    if (manager.isOpened(STORY_DIALOG)) {
        if (const auto dialog = manager.takeComponent(STORY_DIALOG); dialog != nullptr && seen(*dialog) && tapOn(*dialog)) return;
    }
    if (manager.isOpened(GAME)) {
        // The lesson's overlay lies above the alert and takes every touch off its highlight: the
        // alert would open out of reach, so the key waits for the lesson to end.
        if (lessonShown(manager)) return;
        manager.show(EXIT_ALERT);
        return;
    }
    if (manager.isOpened(MAP)) askToQuit();
}

bool BackKey::tapOn(const DisplayObject& object) {
    if (!_tap) return false;
    const DisplayObject* root = &object;
    while (root->parent() != nullptr) root = root->parent();
    const Rectangle area = object.getBounds(root);
    if (area.width <= 0 || area.height <= 0) return false;
    _tap(Point{area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

bool BackKey::lessonShown(ComponentManager& manager) {
    if (!manager.isOpened(LESSON)) return false;
    const auto lesson = manager.takeComponent(LESSON);
    return lesson != nullptr && seen(*lesson);
}

void BackKey::askToQuit() {
    if (!_dialogs.supported()) return;
    if (_question && _questionListener != 0) _question->removeEventListener(Alert::CLOSED, _questionListener);
    _question = _dialogs.showAlert(text("quit_game_title"), text("quit_game_text"),
                                   {text("quit_game_stay"), text("quit_game_quit")}, true);
    if (!_question) return;
    _questionListener = _question->addEventListener(Alert::CLOSED, [this](const Event& e) {
        // Only the player's own yes ends the game.
        const bool yes = e.data()["index"].asInt(-1) == 1 && e.data()["shown"].asBool(true);
        if (yes && _quit) _quit();
    });
}

std::string BackKey::text(const std::string& key) {
    StartupRunner* runner = _application.runner();
    if (runner != nullptr && runner->componentManager().isReady() && runner->componentManager().localizator() != nullptr) {
        return runner->componentManager().localizator()->getLocalizedText(key);
    }
    // Before the game's assets are in, the same table straight from its file.
    if (!_ownTexts) {
        Value table = Value::object();
        try {
            table = Value::parseJson(FileReader::readText(_strings));
        } catch (const std::exception&) {
            table = Value::object();
        }
        _ownTexts = std::make_unique<DefaultLocalization>(std::move(table), _application.locale());
    }
    return _ownTexts->getLocalizedText(key);
}

} // namespace wsp
