/*
 * Draws the panel from quads and text fields and turns touches and keys into events whose type is
 * the action id and whose data is a text. It carries out no action itself: a listener for the id
 * does that. A tap on a list button reaches press(), which either dispatches at once or opens a
 * dialog, and accept() later dispatches what was typed there. The pointer _dialogAction tells
 * whether a dialog is open, and toggle(), press(), accept() and the Enter keys all test it first.
 * The display objects are built once, by the first show(); before that toggle() and press() do
 * nothing.
 */
#include "map/windows/dev/CheatComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextInput.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {

constexpr std::uint32_t TOGGLE_COLOR = 0x3A5F8A;
constexpr std::uint32_t LIST_COLOR = 0x7F7F7F;
constexpr std::uint32_t BUTTON_COLOR = 0x2F2F2F;
constexpr std::uint32_t DIALOG_COLOR = 0xDCDCDC;
constexpr std::uint32_t ACCEPT_COLOR = 0x3F7F3F;
constexpr std::uint32_t CANCEL_COLOR = 0x8A3A3A;
constexpr int KEY_ENTER = 13;
constexpr int KEY_KEYPAD_ENTER = 0x40000058;
constexpr double TOGGLE_WIDTH = 170;
constexpr double TOGGLE_HEIGHT = 44;
constexpr int ROWS = 10;
constexpr double INFO_WIDTH = 330;
constexpr double INFO_HEIGHT = 140;

// Two columns with a gap before, between and after them: 2 * 150 + 3 * 6 = 318.
double listWidth() { return 2 * CheatComponentViewer::BUTTON_WIDTH + 3 * CheatComponentViewer::GAP; }
// Ten rows of 40, each with a gap of 6 above it, and one gap below the last: 10 * 46 + 6 = 466.
double listHeight() { return ROWS * (CheatComponentViewer::BUTTON_HEIGHT + CheatComponentViewer::GAP) + CheatComponentViewer::GAP; }
// The dialog covers the first seven rows whole and ends in the gap under them.
double dialogHeight() { return 7 * (CheatComponentViewer::BUTTON_HEIGHT + CheatComponentViewer::GAP) - CheatComponentViewer::GAP / 2; }

} // namespace

// The order is the layout, since build() places each entry by its index, and the grid has room for
// exactly twenty: an entry at index 20 would get column 2, outside the grey ground. The ids are
// the event types the listeners wait for, so one changed here must change there too. The list is
// static, so the pointer openDialog() keeps into it stays valid.
const std::vector<CheatComponentViewer::Action>& CheatComponentViewer::buttons() {
    static const std::vector<Action> list{
        {"coin", "set_coin", "How many stars to add?"},
        {"cash", "set_cash", "How much cash to add?"},
        {"level", "set_level", "Which level number?"},
        {"reason", "set_reason", "End the level: w (win), l (lose) or a number of moves"},
        {"tutorial", "set_tutorial_activity", "Run tutorials? y or n"},
        {"chapter", "set_chapter_count", "Which chapter (from 2 on)?"},
        {"boosters", "set_boosters_lock", ""},
        {"wheel", "clear_wheel_of_fortune_history", ""},
        {"unlim", "unlim", "Add unlimited lives for how many minutes?"},
        {"stateVers", "state_version", "Lower the state version by one?"},
        {"videoAd", "video_ad", "Reset the video-ad data?"},
        {"registerPush", "registerPush", "Send a notification in how many seconds?"},
        {"sendError", "sendError", "Send a test error?"},
        {"dropState", "dropState", "Delete the state? A restart is needed."},
        {"setTimeOffset", "setTimeOffset", "Time offset in hours?"},
        {"setCurrentQuest", "setCurrentQuest", "Which quest of the chapter (from 0)?"},
        {"setUserData", "setUserData", "Paste a profile (JSON text)"},
        {"hidePanel", "hidePanel", ""},
        {"checkConfigs", "checkConfigs", "1 to keep the configuration, 2 to check it"},
        {"decreaseLives", "decreaseLives", "How many lives to take (empty: all)?"},
    };
    return list;
}

CheatComponentViewer::CheatComponentViewer(const ComponentViewerArgs& args, BitmapFontPtr font)
    : BaseComponentViewer(args), _font(std::move(font)) {
    // One input for every dialog, made with the viewer.
    _input = std::make_shared<TextInput>(listWidth() - 4 * GAP - 4, 150, _font, 20, 0x000000);
    _input->setName("cheat_input");
    // The listener stays on for the viewer's whole life, so onKey() itself has to ignore keys
    // while no dialog is open.
    _keyListener = _input->addEventListener("keyDown", [this](const Event& event) { onKey(event); });
}

CheatComponentViewer::~CheatComponentViewer() {
    // The listener holds a bare this, and the input is shared, so it could outlive the viewer and
    // call into it.
    if (_input) _input->removeEventListener("keyDown", _keyListener);
}

// The panel has no layout: nothing to load, nothing to warn about.
void CheatComponentViewer::rebuild() {}

void CheatComponentViewer::show() {
    BaseComponentViewer::show();
    build();
    // No layout tweens to wait for: shown at once.
    tweenComplete();
}

void CheatComponentViewer::hide() {
    // Closed before the base hides the viewer, so the typed text is dropped and no action stays
    // pending for the next show(). The list's own visibility is not touched here.
    closeDialog();
    BaseComponentViewer::hide();
}

std::shared_ptr<TextField> CheatComponentViewer::makeText(double width, double height, const std::string& text, double size) {
    auto field = std::make_shared<TextField>(width, height, text, _font, size, 0xFFFFFF);
    field->setHAlign(HAlign::Center);
    field->setVAlign(VAlign::Center);
    field->setAutoScale(true);
    // The label lies over its button's quads and must let the touch through to them.
    field->setTouchable(false);
    return field;
}

std::shared_ptr<Button> CheatComponentViewer::makeButton(const std::string& label, double width, double height, std::uint32_t color) {
    auto button = std::make_shared<Button>();
    // Keeps the button at full size while it is pressed.
    button->pressedScale = 1.0;
    auto frame = std::make_shared<Quad>(width, height, 0xBFBFBF);
    button->addChild(frame);
    // The face is 2 smaller than the frame and set in by 1, which leaves a border of 1 on every
    // side. Children added later lie on top, so the order is frame, face, label.
    auto face = std::make_shared<Quad>(width - 2, height - 2, color);
    face->setPosition(1, 1);
    button->addChild(face);
    button->addChild(makeText(width, height, label, 20));
    return button;
}

void CheatComponentViewer::build() {
    // A second show() must not add a second set of controls over the first.
    if (_built) return;
    _built = true;
    _toggle = makeButton("Cheat panel", TOGGLE_WIDTH, TOGGLE_HEIGHT, TOGGLE_COLOR);
    _toggle->setName("cheat_toggle");
    placeToggle();
    _toggle->addEventListener(Button::TRIGGERED, [this](const Event&) { toggle(); });
    addChild(_toggle);

    // Right of the toggle and clear of the open list, on a dark ground so it reads over the map.
    const double infoX = MARGIN + listWidth() + MARGIN;
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    // Narrowed on a narrow stage; the lines scale down to fit.
    const double infoWidth = stage != nullptr ? std::max(120.0, std::min(INFO_WIDTH, stage->stageWidth() - infoX - MARGIN)) : INFO_WIDTH;
    auto infoGround = std::make_shared<Quad>(infoWidth, INFO_HEIGHT, 0x000000);
    infoGround->setAlpha(0.6);
    infoGround->setTouchable(false);
    infoGround->setPosition(infoX, MARGIN);
    addChild(infoGround);
    // Starts with the stored text, so a setInfo() made before the first show() is not lost.
    _info = std::make_shared<TextField>(infoWidth - 2 * GAP, INFO_HEIGHT - GAP, _infoText, _font, 15, 0xFFFFFF);
    _info->setAutoScale(true);
    _info->setHAlign(HAlign::Left);
    _info->setVAlign(VAlign::Top);
    _info->setTouchable(false);
    _info->setPosition(infoX + GAP, MARGIN);
    addChild(_info);

    _list = std::make_shared<Sprite>();
    _list->setName("cheat_list");
    _list->setPosition(MARGIN, MARGIN + TOGGLE_HEIGHT + GAP);
    _list->addChild(std::make_shared<Quad>(listWidth(), listHeight(), LIST_COLOR));
    const auto& all = buttons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The first nine fill the left column, the next nine the right one, the last two a row.
        const std::size_t column = i < 9 ? 0 : i < 18 ? 1 : i - 18;
        const std::size_t row = i < 9 ? i : i < 18 ? i - 9 : 9;
        auto button = makeButton(all[i].label, BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_COLOR);
        button->setName(all[i].id);
        button->setPosition(GAP + static_cast<double>(column) * (BUTTON_WIDTH + GAP),
                            GAP + static_cast<double>(row) * (BUTTON_HEIGHT + GAP));
        // Copied into the listener, which runs long after this loop has ended.
        const std::string id = all[i].id;
        button->addEventListener(Button::TRIGGERED, [this, id](const Event&) { press(id); });
        _list->addChild(button);
    }
    _list->setVisible(false);
    addChild(_list);
}

// In the lower right corner, where the map has no button of its own: at the top left it hid the
// stars counter, and a tester could not open the organizer.
void CheatComponentViewer::placeToggle() {
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (!_toggle) return;
    // Without a stage there is no corner to measure from, so the toggle falls back to the top left
    // margin. With a stage of 800 by 600 it stands at 620, 546.
    if (stage == nullptr) {
        _toggle->setPosition(MARGIN, MARGIN);
        return;
    }
    _toggle->setPosition(stage->stageWidth() - TOGGLE_WIDTH - MARGIN, stage->stageHeight() - TOGGLE_HEIGHT - MARGIN);
}

void CheatComponentViewer::resize() {
    BaseComponentViewer::resize();
    placeToggle();
}

void CheatComponentViewer::setInfo(const std::string& text) {
    _infoText = text;
    // Before build() there is no field yet; the text waits in _infoText.
    if (_info) _info->setText(text);
}

const std::string& CheatComponentViewer::info() const { return _infoText; }

bool CheatComponentViewer::listOpen() const { return _list != nullptr && _list->visible(); }

const std::string& CheatComponentViewer::dialogQuestion() const {
    static const std::string none;
    return _dialogAction != nullptr ? _dialogAction->question : none;
}

void CheatComponentViewer::toggle() {
    // The dialog is a child of the list, so hiding the list now would hide an open dialog that
    // still blocks every other control.
    if (dialogOpen() || !_list) return;
    _list->setVisible(!_list->visible());
}

void CheatComponentViewer::press(const std::string& action) {
    // One dialog at a time, and no action from a closed list, which also holds for calls from
    // scripts. An id that is not in the list falls through the loop without effect.
    if (dialogOpen() || !listOpen()) return;
    for (const Action& entry : buttons()) {
        if (entry.id != action) continue;
        if (entry.question.empty()) {
            // An action without a question runs at once with an empty text, and the list stays
            // open for the next tap, unlike after accept().
            dispatchEventWith(entry.id, false, Value(std::string()));
        } else {
            openDialog(entry);
        }
        return;
    }
}

void CheatComponentViewer::openDialog(const Action& action) {
    // Points into the static list of buttons(), not at a copy; from here on dialogOpen() is true.
    _dialogAction = &action;
    _dialog = std::make_shared<Sprite>();
    _dialog->setName("cheat_dialog");
    const double width = listWidth() - 2 * GAP;
    _dialog->setPosition(GAP, GAP);
    _dialog->addChild(std::make_shared<Quad>(width, dialogHeight(), DIALOG_COLOR));
    _question = std::make_shared<TextField>(width - 4 * GAP, 60, action.question, _font, 20, 0x000000);
    _question->setWordWrap(true);
    _question->setHAlign(HAlign::Left);
    _question->setVAlign(VAlign::Top);
    _question->setTouchable(false);
    _question->setPosition(2 * GAP, 2 * GAP);
    _dialog->addChild(_question);
    // The field's border and ground.
    auto border = std::make_shared<Quad>(_input->boxWidth() + 4, _input->boxHeight() + 4, 0x000000);
    border->setPosition(2 * GAP, 72);
    _dialog->addChild(border);
    auto ground = std::make_shared<Quad>(_input->boxWidth(), _input->boxHeight(), 0xFFFFFF);
    ground->setPosition(2 * GAP + 2, 74);
    _dialog->addChild(ground);
    _input->setPosition(2 * GAP + 2, 74);
    _dialog->addChild(_input);
    auto acceptButton = makeButton("accept", (width - 6 * GAP) / 2, BUTTON_HEIGHT, ACCEPT_COLOR);
    acceptButton->setName("cheat_accept");
    // With a dialog 306 wide and 319 high both buttons are 135 wide and stand at y = 267: accept
    // from x = 12 to 147, cancel from 159 to 294.
    acceptButton->setPosition(2 * GAP, dialogHeight() - BUTTON_HEIGHT - 2 * GAP);
    acceptButton->addEventListener(Button::TRIGGERED, [this](const Event&) { accept(); });
    _dialog->addChild(acceptButton);
    auto cancelButton = makeButton("cancel", (width - 6 * GAP) / 2, BUTTON_HEIGHT, CANCEL_COLOR);
    cancelButton->setName("cheat_cancel");
    cancelButton->setPosition(width / 2 + GAP, dialogHeight() - BUTTON_HEIGHT - 2 * GAP);
    cancelButton->addEventListener(Button::TRIGGERED, [this](const Event&) { cancel(); });
    _dialog->addChild(cancelButton);
    // Added last, so it covers the buttons of the first seven rows; the rows below stay in sight,
    // but press() ignores them until the dialog closes.
    _list->addChild(_dialog);
    _input->setText("");
    _input->setFocus();
}

void CheatComponentViewer::closeDialog() {
    if (!_dialog) return;
    _input->clearFocus();
    _input->setText("");
    // The one input is used again by the next dialog, so it must not stay inside the retired one.
    _input->removeFromParent();
    // Held until the next dialog: the button whose tap closes it is still in its listener.
    _retired = std::move(_dialog);
    _retired->removeFromParent();
    _dialog = nullptr;
    _dialogAction = nullptr;
}

void CheatComponentViewer::accept() {
    if (!dialogOpen()) return;
    // Both are copied first because closeDialog() clears the action pointer and empties the input.
    // The event goes out last, so a listener finds the dialog and the list already closed.
    const std::string id = _dialogAction->id;
    const std::string text = _input->text();
    closeDialog();
    if (_list) _list->setVisible(false);
    dispatchEventWith(id, false, Value(text));
}

void CheatComponentViewer::cancel() { closeDialog(); }

void CheatComponentViewer::onKey(const Event& event) {
    // An event without a key code reads as 0, which matches neither Enter key.
    const int key = static_cast<int>(event.data()["keyCode"].asNumber(0));
    if (dialogOpen() && (key == KEY_ENTER || key == KEY_KEYPAD_ENTER)) accept();
}

} // namespace wsp
