/*
 * Draws alerts and the busy indicator as sprites on the game's stage. Each open alert has one
 * entry in _open, in the same order as the views on the stage, so the last is the top one. A
 * button closes its alert, and the alert's "closed" event makes the service take the view down,
 * whoever closed it. On a resize the contents of every view are built again from the new stage
 * size, while the views themselves keep their places.
 */
#include "platform/native/WindowDialogService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {

constexpr double kMargin = 20;
constexpr double kPadding = 28;
constexpr double kMaxPanelWidth = 640;
constexpr double kTitleSize = 30;
constexpr double kMessageSize = 21;
constexpr double kButtonHeight = 60;
constexpr double kButtonGap = 16;
constexpr double kButtonLabelSize = 26;
constexpr std::uint32_t kBorder = 0x5A3A17;
constexpr std::uint32_t kPanel = 0xFFF6E2;
constexpr std::uint32_t kTitleColor = 0x4A2C0E;
constexpr std::uint32_t kMessageColor = 0x2E2418;
constexpr std::uint32_t kDefaultButton = 0x2F7D22;
constexpr std::uint32_t kDefaultLabel = 0xFFFFFF;
constexpr std::uint32_t kOtherButton = 0xE6D3A8;
constexpr std::uint32_t kOtherLabel = 0x3A2A12;

// Starts with no height and grows downwards with the wrapped text, so callers can read boxHeight
// to lay out what comes below.
std::shared_ptr<TextField> wrapped(double width, const std::string& text, const BitmapFontPtr& font, double size,
                                   std::uint32_t color) {
    auto field = std::make_shared<TextField>(width, 0, text, font, size, color);
    field->setHAlign(HAlign::Center);
    field->setWordWrap(true);
    field->setLeading(4);
    field->setAutoSize(TextAutoSize::Vertical);
    field->setTouchable(false);
    return field;
}

} // namespace

WindowDialogService::WindowDialogService(Stage& stage, BitmapFontPtr font) : _stage(stage), _font(std::move(font)) {
    // Listeners test this token before they touch `this`; it expires together with the service.
    std::weak_ptr<int> alive = _alive;
    _resizeListener = _stage.addEventListener(Stage::RESIZE, [this, alive](const Event&) {
        if (alive.expired()) return;
        if (_indicator) buildIndicator();
        for (Open& open : _open) build(open);
    });
}

// Callers may hold an alert longer than the service lives, so the listeners come off the alerts.
// Alerts still open lose their view but are not closed.
WindowDialogService::~WindowDialogService() {
    _stage.removeEventListener(Stage::RESIZE, _resizeListener);
    for (Open& open : _open) {
        open.alert->removeEventListener(Alert::CLOSED, open.closedListener);
        open.view->removeFromParent();
    }
    // Retired views left the stage in forget, so only their listeners remain to be removed.
    for (Open& open : _retired) open.alert->removeEventListener(Alert::CLOSED, open.closedListener);
    if (_indicator) _indicator->removeFromParent();
}

void WindowDialogService::showActivityIndicator() {
    if (_indicator || !supported()) return;
    _indicator = std::make_shared<Sprite>();
    _indicator->setName("activity_indicator");
    buildIndicator();
    // Under the dialogs already open, so an alert of the same flow stays readable.
    _stage.addChildAt(_indicator, std::max(0, _stage.numChildren() - static_cast<int>(_open.size())));
}

void WindowDialogService::hideActivityIndicator() {
    if (!_indicator) return;
    _indicator->removeFromParent();
    _indicator.reset();
}

// Needs _indicator to be set. It serves the first showing and each resize, so it starts by
// clearing the old contents.
void WindowDialogService::buildIndicator() {
    Sprite& view = *_indicator;
    view.removeChildren(true);
    const double stageW = _stage.stageWidth(), stageH = _stage.stageHeight();
    auto backdrop = std::make_shared<Quad>(stageW, stageH, 0x000000);
    backdrop->setAlpha(0.45);
    view.addChild(backdrop);
    constexpr double box = 132, radius = 38, dot = 12;
    auto panel = std::make_shared<Quad>(box, box, 0x262626);
    panel->setAlpha(0.92);
    panel->setPosition((stageW - box) / 2, (stageH - box) / 2);
    view.addChild(panel);
    constexpr int dots = 12;
    for (int i = 0; i < dots; ++i) {
        // Stage y grows downwards, so dot 0 sits at the top and the dots run clockwise; dot 3 is
        // on the right.
        const double angle = 2 * std::numbers::pi * i / dots - std::numbers::pi / 2;
        auto d = std::make_shared<Quad>(dot, dot, 0xFFFFFF);
        d->setPosition(stageW / 2 + radius * std::cos(angle) - dot / 2, stageH / 2 + radius * std::sin(angle) - dot / 2);
        // Opacity rises around the ring from about 0.27 for the first dot to 1 for the last.
        d->setAlpha(0.2 + 0.8 * (i + 1) / dots);
        d->setTouchable(false);
        view.addChild(d);
    }
}

std::shared_ptr<Alert> WindowDialogService::showAlert(std::string title, std::string message,
                                                      std::vector<std::string> options, bool cancelable) {
    _retired.clear();
    auto alert = std::make_shared<Alert>(std::move(title), std::move(message), std::move(options), cancelable);
    Open open;
    open.alert = alert;
    open.view = std::make_shared<Sprite>();
    open.view->setName("window_dialog");
    // Used only to find the entry again. A shared pointer held by the alert's own listener would
    // keep the alert alive for good.
    const Alert* key = alert.get();
    std::weak_ptr<int> alive = _alive;
    open.closedListener = alert->addEventListener(Alert::CLOSED, [this, alive, key](const Event&) {
        if (!alive.expired()) forget(key);
    });
    _open.push_back(std::move(open));
    build(_open.back());
    // The newest view goes on top, which keeps the stage in the order of _open.
    _stage.addChild(_open.back().view);
    return alert;
}

Sprite* WindowDialogService::topView() const { return _open.empty() ? nullptr : _open.back().view.get(); }

// Leaving _open takes the alert out of topView, the resize pass and the indicator's placing. An
// alert that is no longer listed is ignored.
void WindowDialogService::forget(const Alert* alert) {
    auto it = std::find_if(_open.begin(), _open.end(), [alert](const Open& o) { return o.alert.get() == alert; });
    if (it == _open.end()) return;
    // Kept until the next dialog: the alert is sending its "closed" right now, and a button's
    // own tap may be what closed it.
    it->view->removeFromParent();
    _retired.push_back(std::move(*it));
    _open.erase(it);
}

// Fills the view from nothing, both for a new dialog and after a resize. Sizes are worked out
// first, from the width down to the height, because the panel is drawn before the text that
// decides how tall it is.
void WindowDialogService::build(Open& open) {
    const std::shared_ptr<Alert>& alert = open.alert;
    Sprite& view = *open.view;
    view.removeChildren(true);
    const double stageW = _stage.stageWidth(), stageH = _stage.stageHeight();

    // The backdrop keeps every touch away from what lies under the dialog.
    auto backdrop = std::make_shared<Quad>(stageW, stageH, 0x000000);
    backdrop->setAlpha(0.55);
    view.addChild(backdrop);

    // A stage 800 wide gives a panel of 640 and 584 for its contents; one 480 wide gives 440 and
    // 384.
    const double panelW = std::min(kMaxPanelWidth, stageW - 2 * kMargin);
    const double innerW = panelW - 2 * kPadding;
    auto title = wrapped(innerW, alert->title, _font, kTitleSize, kTitleColor);
    auto message = wrapped(innerW, alert->message, _font, kMessageSize, kMessageColor);

    // Side by side when every label fits its half, else one button under the other.
    const std::size_t count = alert->options.size();
    double longest = 0;
    for (const std::string& option : alert->options) {
        // This field is never shown: it sizes itself to the label only to measure its width.
        TextField probe(0, 0, option, _font, kButtonLabelSize);
        probe.setAutoSize(TextAutoSize::Both);
        longest = std::max(longest, probe.boxWidth());
    }
    // With 584 inside and two options each button gets (584 - 16) / 2 = 284, so the row holds
    // while the longest label is at most 260. No options is a case of its own, as count - 1 would
    // wrap around.
    const double rowButtonW = count == 0 ? innerW : (innerW - kButtonGap * static_cast<double>(count - 1)) / count;
    const bool inRow = longest + 24 <= rowButtonW;
    const double buttonW = inRow ? rowButtonW : innerW;
    // Three stacked buttons take 3 * 60 + 2 * 16 = 212.
    const double buttonsH = count == 0 ? 0
                            : inRow    ? kButtonHeight
                                       : count * kButtonHeight + (count - 1) * kButtonGap;

    // A message taller than the room left shrinks to fit it.
    // A dialog without a title (the data-removal question) leaves no empty band for one.
    const double titleH = alert->title.empty() ? 0 : title->boxHeight() + 16;
    const double fixedH = 2 * kPadding + titleH + 24 + buttonsH;
    // On a stage 600 high, without a title and with one row of buttons, fixedH is 56 + 24 + 60 =
    // 140 and the message may take 420. It is given at least 40, however low the stage.
    const double roomForMessage = std::max(40.0, stageH - 2 * kMargin - fixedH);
    if (message->boxHeight() > roomForMessage) {
        // Growing with the text is switched off so that the height set next holds; the text is
        // then scaled into it.
        message->setAutoSize(TextAutoSize::None);
        message->setSize(innerW, roomForMessage);
        message->setAutoScale(true);
    }
    const double panelH = fixedH + message->boxHeight();
    // A panel too tall for the stage keeps its top in view at the margin.
    const double panelX = (stageW - panelW) / 2, panelY = std::max(kMargin, (stageH - panelH) / 2);

    // Added before the panel, which covers all but 4 units on each side.
    auto border = std::make_shared<Quad>(panelW + 8, panelH + 8, kBorder);
    border->setPosition(panelX - 4, panelY - 4);
    view.addChild(border);
    auto panel = std::make_shared<Quad>(panelW, panelH, kPanel);
    panel->setPosition(panelX, panelY);
    view.addChild(panel);

    double y = panelY + kPadding;
    title->setPosition(panelX + kPadding, y);
    view.addChild(title);
    // An empty title adds nothing here, so the message starts right at the padding.
    y += titleH;
    message->setPosition(panelX + kPadding, y);
    view.addChild(message);
    y += message->boxHeight() + 24;

    // The buttons do not keep the alert alive; the lock in the listener holds it while close runs.
    std::weak_ptr<Alert> weak = alert;
    for (std::size_t i = 0; i < count; ++i) {
        // The last option is the highlighted one, the same choice that the SDL box gives to the
        // Return key.
        const bool isDefault = i + 1 == count;
        auto button = std::make_shared<Button>();
        button->setName("dialog_option_" + std::to_string(i));
        button->addChild(std::make_shared<Quad>(buttonW, kButtonHeight, isDefault ? kDefaultButton : kOtherButton));
        auto label = std::make_shared<TextField>(buttonW - 16, kButtonHeight - 8, alert->options[i], _font,
                                                 kButtonLabelSize, isDefault ? kDefaultLabel : kOtherLabel);
        label->setHAlign(HAlign::Center);
        label->setVAlign(VAlign::Center);
        label->setAutoScale(true);
        label->setTouchable(false);
        // The label is 16 narrower and 8 lower than the button, so this offset centres it.
        label->setPosition(8, 4);
        button->addChild(label);
        const double index = static_cast<double>(i);
        if (inRow) {
            button->setPosition(panelX + kPadding + index * (buttonW + kButtonGap), y);
        } else {
            // Stacked buttons are 76 apart: option 1 sits at y + 76.
            button->setPosition(panelX + kPadding, y + index * (kButtonHeight + kButtonGap));
        }
        const int chosen = static_cast<int>(i);
        button->addEventListener(Button::TRIGGERED, [weak, chosen](const Event&) {
            if (auto a = weak.lock()) a->close(chosen);
        });
        view.addChild(button);
    }
}

} // namespace wsp
