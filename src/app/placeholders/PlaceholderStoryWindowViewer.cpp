/*
 * Displays story scenes from simple parts: letterbox bars, a black cover, a centre text, a text
 * box and a picture picker. The parts are created together by build() at the first show, then
 * switched on and off by the setters, which do nothing before that. place() fits them to the
 * stage, both after building and on a resize. Input leaves as events: TAP from the full-screen
 * zone, PICK with a picture's number, and CONFIRM.
 */
#include "app/placeholders/PlaceholderStoryWindowViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {
constexpr std::uint32_t BOX_COLOR = 0x2B2140;
constexpr std::uint32_t BOX_EDGE = 0xE8C46A;
constexpr std::uint32_t TILE_COLOR = 0x51406E;
constexpr std::uint32_t CONFIRM_COLOR = 0x4E9A3A;
constexpr double MARGIN = 24;
constexpr double GAP = 36;
} // namespace

PlaceholderStoryWindowViewer::PlaceholderStoryWindowViewer(const ComponentViewerArgs& args, BitmapFontPtr font)
    : BaseComponentViewer(args), _font(std::move(font)) {
    setName(args.componentName);
}

// The fallback width, like the height below, lets the parts be laid out without a stage.
double PlaceholderStoryWindowViewer::width() const {
    const ApplicationServices* s = services();
    return s != nullptr && s->stage != nullptr ? s->stage->stageWidth() : 1024;
}

double PlaceholderStoryWindowViewer::height() const {
    const ApplicationServices* s = services();
    return s != nullptr && s->stage != nullptr ? s->stage->stageHeight() : 650;
}

void PlaceholderStoryWindowViewer::build() {
    const double w = width(), h = height();
    _tapZone = std::make_shared<Button>();
    _tapZoneQuad = std::make_shared<Quad>(w, h, 0x000000);
    // Nearly transparent, so the zone covers the stage without visibly darkening it.
    _tapZoneQuad->setAlpha(0.01);
    _tapZone->addChild(_tapZoneQuad);
    _tapZone->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(TAP); });
    _black = std::make_shared<Quad>(w, h, 0x000000);
    // The cover lies above the tap zone, so it must let touches through or a black screen could
    // not be tapped. The bars and texts are untouchable for the same reason.
    _black->setTouchable(false);
    _barTop = std::make_shared<Quad>(w, BAR_HEIGHT, 0x000000);
    _barBottom = std::make_shared<Quad>(w, BAR_HEIGHT, 0x000000);
    _barTop->setTouchable(false);
    _barBottom->setTouchable(false);
    _centre = std::make_shared<TextField>(w - 2 * MARGIN, 120, "", _font, 52, 0xFFF4D6);
    _centre->setHAlign(HAlign::Center);
    _centre->setVAlign(VAlign::Center);
    _centre->setAutoScale(true);
    _centre->setTouchable(false);
    // A dark band behind a title over the map, so light text stays readable on bright ground.
    _centreBand = std::make_shared<Quad>(w, 140, 0x000000);
    _centreBand->setAlpha(0.45);
    _centreBand->setTouchable(false);

    // The text box: an edged panel low on the screen, just above the bottom bar.
    _box = std::make_shared<Sprite>();
    // The margin is four times MARGIN on either side: a 1024 wide stage gives 1024 - 2 * 24 * 4 =
    // 832. The edge is 6 larger and the panel sits at 3, which leaves a border of 3 all round.
    const double boxWidth = w - 2 * MARGIN * 4;
    auto edge = std::make_shared<Quad>(boxWidth + 6, BOX_HEIGHT + 6, BOX_EDGE);
    auto panel = std::make_shared<Quad>(boxWidth, BOX_HEIGHT, BOX_COLOR);
    panel->setPosition(3, 3);
    _speaker = std::make_shared<TextField>(boxWidth - 2 * MARGIN, 30, "", _font, 24, BOX_EDGE);
    _speaker->setPosition(3 + MARGIN, 3 + 10);
    _boxText = std::make_shared<TextField>(boxWidth - 2 * MARGIN, BOX_HEIGHT - 52, "", _font, 24, 0xFFFFFF);
    _boxText->setPosition(3 + MARGIN, 3 + 44);
    _boxText->setVAlign(VAlign::Top);
    _boxText->setAutoScale(true);
    // The order matters twice: later parts draw over earlier ones, and place() finds the edge as
    // child 0 and the panel as child 1.
    for (const DisplayObjectPtr& part : std::vector<DisplayObjectPtr>{edge, panel, _speaker, _boxText}) {
        part->setTouchable(false);
        _box->addChild(part);
    }
    _box->setTouchable(false);

    // Three tiles in a row and the confirm button under them.
    _picker = std::make_shared<Sprite>();
    const double rowWidth = 3 * PICTURE_SIZE + 2 * GAP;
    for (int i = 0; i < 3; ++i) {
        // The mark is 12 larger than the tile and starts 6 before it, so it shows as a frame 6
        // wide. It is added before its tile to lie behind it.
        auto mark = std::make_shared<Quad>(PICTURE_SIZE + 12, PICTURE_SIZE + 12, BOX_EDGE);
        mark->setPosition(i * (PICTURE_SIZE + GAP) - 6, -6);
        mark->setTouchable(false);
        _marks.push_back(mark);
        _picker->addChild(mark);
        auto tile = std::make_shared<Button>();
        // Named, so a script can pick one.
        tile->setName("picture_" + std::to_string(i + 1));
        tile->setPosition(i * (PICTURE_SIZE + GAP), 0);
        // The index is captured by value, and the event carries it counted from 1, the same
        // numbering setPictures() uses for its marked picture.
        tile->addEventListener(Button::TRIGGERED, [this, i](const Event&) { dispatchEventWith(PICK, false, i + 1); });
        _pictures.push_back(tile);
        _picker->addChild(tile);
    }
    _confirm = std::make_shared<Button>();
    _confirm->setName("confirm");
    _confirm->addChild(std::make_shared<Quad>(200, 60, CONFIRM_COLOR));
    auto ok = std::make_shared<TextField>(200, 60, "OK", _font, 30, 0xFFFFFF);
    ok->setHAlign(HAlign::Center);
    ok->setVAlign(VAlign::Center);
    _confirm->addChild(ok);
    _confirm->setPosition((rowWidth - 200) / 2, PICTURE_SIZE + 40);
    _confirm->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CONFIRM); });
    _picker->addChild(_confirm);
    place();
}

void PlaceholderStoryWindowViewer::place() {
    // A resize can come before the first show, when there are no parts to place.
    if (!_tapZone) return;
    const double w = width(), h = height();
    for (const auto& cover : {_tapZoneQuad, _black}) cover->setSize(w, h);
    _barTop->setSize(w, BAR_HEIGHT);
    _barBottom->setSize(w, BAR_HEIGHT);
    _barBottom->setY(h - BAR_HEIGHT);
    _centre->setSize(w - 2 * MARGIN, 120);
    _centre->setPosition(MARGIN, (h - 120) / 2);
    _centreBand->setSize(w, 140);
    // On a 650 high stage the text spans 265 to 385 and the band 255 to 395, so the band reaches
    // 10 beyond the text above and below.
    _centreBand->setY((h - 140) / 2);
    // The box spans the stage but for its margins: its edge, its panel and its two texts.
    const double boxWidth = w - 2 * MARGIN * 4;
    if (auto* edge = dynamic_cast<Quad*>(_box->getChildAt(0))) edge->setSize(boxWidth + 6, BOX_HEIGHT + 6);
    if (auto* panel = dynamic_cast<Quad*>(_box->getChildAt(1))) panel->setSize(boxWidth, BOX_HEIGHT);
    _speaker->setSize(boxWidth - 2 * MARGIN, 30);
    _boxText->setSize(boxWidth - 2 * MARGIN, BOX_HEIGHT - 52);
    // The 3 taken off is the border, so the panel itself starts at 96. The edge makes the box 6
    // taller than BOX_HEIGHT, so 10 of the 16 remain free above the bottom bar.
    _box->setPosition(MARGIN * 4 - 3, h - BAR_HEIGHT - BOX_HEIGHT - 16);
    const double rowWidth = 3 * PICTURE_SIZE + 2 * GAP;
    // The 100 is the gap of 40 plus the confirm button's height of 60, so tiles and button are
    // centred as one block.
    _picker->setPosition((w - rowWidth) / 2, (h - PICTURE_SIZE - 100) / 2);
}

void PlaceholderStoryWindowViewer::stageResized() {
    BaseComponentViewer::stageResized();
    place();
}

void PlaceholderStoryWindowViewer::show() {
    BaseComponentViewer::show();
    if (!_tapZone) build();
    // The pack's plain layout (a key panel) stays under the parts, hidden.
    if (_coreView) _coreView->setVisible(false);
    // Listed from back to front. The tap zone comes first so that the picker's buttons lie above
    // it and get their own touches; adding the parts again also lifts them over the viewer's other
    // children.
    for (const DisplayObjectPtr& part : std::vector<DisplayObjectPtr>{_tapZone, _black, _barTop, _barBottom, _centreBand, _centre, _box, _picker}) {
        part->removeFromParent();
        addChild(part);
    }
    setAlpha(1);
    // The parts outlive a hide, so these resets keep the previous scene's text, pictures and tap
    // state from showing up again.
    setLetterbox(false);
    setBlack(false);
    setCentreText("");
    setBoxText("", "");
    setPictures({}, 0);
    setTapEnabled(false);
    // Without a layout the base announces nothing; the parts are all there is to show.
    if (!componentConfig()) {
        // One tween is counted and completed at once, so the base can finish the show with nothing
        // to animate.
        _startTweensCount = 1;
        tweenComplete();
    }
}

void PlaceholderStoryWindowViewer::setLetterbox(bool on) {
    if (!_barTop) return;
    _barTop->setVisible(on);
    _barBottom->setVisible(on);
}

void PlaceholderStoryWindowViewer::setBlack(bool on) {
    if (_black) _black->setVisible(on);
    updateCentreBand();
}

// The band is shown only for a visible centre text without the black cover. It reads the parts'
// visible flags, so a setter must change its part before calling this.
void PlaceholderStoryWindowViewer::updateCentreBand() {
    if (!_centreBand) return;
    const bool text = _centre && _centre->visible();
    const bool black = _black && _black->visible();
    _centreBand->setVisible(text && !black);
}

void PlaceholderStoryWindowViewer::setCentreText(const std::string& text) {
    if (!_centre) return;
    _centre->setText(text);
    _centre->setVisible(!text.empty());
    updateCentreBand();
}

void PlaceholderStoryWindowViewer::setBoxText(const std::string& speaker, const std::string& text) {
    if (!_box) return;
    _speaker->setText(speaker);
    _boxText->setText(text);
    // The text alone decides: a speaker with an empty text leaves the box hidden.
    _box->setVisible(!text.empty());
}

// The marked picture counts from 1, so 0 marks none. Pictures beyond the number of tiles are
// ignored, and an empty list hides the whole picker, including the confirm button.
void PlaceholderStoryWindowViewer::setPictures(const std::vector<TexturePtr>& pictures, int marked) {
    if (!_picker) return;
    _picker->setVisible(!pictures.empty());
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        const auto& tile = _pictures[i];
        // Cleared first, or the pictures of an earlier call would pile up in the tile.
        tile->removeChildren();
        const bool shown = i < pictures.size();
        tile->setVisible(shown);
        _marks[i]->setVisible(shown && static_cast<int>(i) + 1 == marked);
        if (!shown) continue;
        // The backing gives the tile a full-size touch area even when its texture is null.
        tile->addChild(std::make_shared<Quad>(PICTURE_SIZE, PICTURE_SIZE, TILE_COLOR));
        if (pictures[i]) {
            auto image = std::make_shared<Image>(pictures[i]);
            // The longer side is fitted to the tile: a 400 by 200 picture is scaled by
            // PICTURE_SIZE / 400 and fills half the tile's height. Small pictures are enlarged,
            // and the lower bound of 1 prevents a division by zero.
            const double scale = PICTURE_SIZE / std::max(1.0, std::max(image->width(), image->height()));
            image->setScale(scale);
            // The size is read again after scaling to centre the picture, so these two steps can't
            // be swapped.
            image->setPosition((PICTURE_SIZE - image->width()) / 2, (PICTURE_SIZE - image->height()) / 2);
            tile->addChild(image);
        }
    }
}

void PlaceholderStoryWindowViewer::setTapEnabled(bool on) {
    // Hiding the zone stops TAP events without affecting the picker, which is a separate child of
    // the viewer.
    if (_tapZone) _tapZone->setVisible(on);
}

} // namespace wsp
