/*
 * Builds a full-stage cover from a scaled background, a caption on a panel and an optional
 * animation, then fades it out and takes it off the stage. The constructor raises a shared flag in
 * the services and builds all the parts at once; remove() starts the timed leave, and left() ends
 * it by lowering the flag and detaching the object. Two booleans guard this path: one for a leave
 * that has begun, one for a cover that is finished, so late or repeated calls do nothing. The
 * object must be held by a shared_ptr before remove() is called, since the leave takes weak and
 * shared references to itself.
 */
#include "level/RurarOruzovGamefieldLoader.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "core/registry/ClassRegistry.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {
constexpr char BACKGROUND[] = "bg_1";
constexpr char CAPTION[] = "caption_wait";
constexpr char FONT[] = "marvin_bitmap";
constexpr char ANIMATION[] = "loader";
// Looked up in the registry under two signatures: MakePlayer creates the animation and
// PlaySequence runs a named sequence on it.
constexpr char PLAYER_CLASS[] = "VirtualQuavlePlayer";
constexpr double FONT_SIZE = 36;
// The caption's dark panel, there from the start: the fading white text alone all but vanished
// into the background's light grass.
constexpr char PANEL[] = "preloader_hint_panel";
constexpr double PANEL_WIDTH = 420, PANEL_HEIGHT = 70;

using MakePlayer = std::shared_ptr<DisplayObject>(ApplicationServices&, const std::string&);
using PlaySequence = void(DisplayObject&, const std::string&);
} // namespace

RurarOruzovGamefieldLoader::RurarOruzovGamefieldLoader(ApplicationServices& services)
    : _services(services), _scheduler(services.scheduler) {
    setName(std::string(LOG_NAME));
    _services.gamefieldLoaderDisplaying = true;
    build();
}

// The stage may outlive the services (at exit), so neither the destructor nor dispose reaches
// them; the pending leave holds the overlay weakly instead.
RurarOruzovGamefieldLoader::~RurarOruzovGamefieldLoader() = default;

// A service that is null costs just the parts that need it. Without a stage both sizes are 0, and
// the parts are still created.
void RurarOruzovGamefieldLoader::build() {
    const double width = _services.stage != nullptr ? _services.stage->stageWidth() : 0;
    const double height = _services.stage != nullptr ? _services.stage->stageHeight() : 0;
    TexturePtr texture = _services.loader != nullptr ? _services.loader->getTexture(BACKGROUND) : nullptr;
    if (texture) {
        _background = std::make_shared<Image>(texture);
        // Covers the stage with its aspect kept; what sticks out is off screen.
        const double scale = std::max(width / std::max(1.0, texture->width()), height / std::max(1.0, texture->height()));
        // The larger of the two ratios wins. A 500x400 texture on a 1000x600 stage gives 2 and
        // 1.5, so it is drawn 1000x800 and placed at y -100. The lower bound of 1 on the texture's
        // sides keeps an empty texture from dividing by zero.
        _background->setScale(scale);
        _background->setPosition(std::floor((width - texture->width() * scale) / 2),
                                 std::floor((height - texture->height() * scale) / 2));
        addChild(_background);
    } else {
        log(*this, "no texture", BACKGROUND);
    }

    BitmapFontPtr font = _services.loader != nullptr ? _services.loader->core().getFont(FONT) : nullptr;
    ILocalization* localization = _services.localization();
    // Without a localization service the key itself is shown.
    const std::string caption = localization != nullptr ? localization->getLocalizedText(CAPTION) : std::string(CAPTION);
    if (TexturePtr panel = _services.loader != nullptr ? _services.loader->getTexture(PANEL) : nullptr) {
        _panel = std::make_shared<Image>(panel);
        _panel->setWidth(PANEL_WIDTH);
        _panel->setHeight(PANEL_HEIGHT);
        // Centres the panel on the text's box: 90 high against 70 puts it 10 below the box's top,
        // at the stage height less 190.
        _panel->setPosition(std::floor((width - PANEL_WIDTH) / 2), std::floor(height - TEXT_FROM_BOTTOM + (TEXT_HEIGHT - PANEL_HEIGHT) / 2));
        addChild(_panel);
    }
    _description = std::make_shared<TextField>(width, TEXT_HEIGHT, caption, font, FONT_SIZE, 0xFFFFFF);
    _description->setHAlign(HAlign::Center);
    _description->setVAlign(VAlign::Center);
    _description->setY(height - TEXT_FROM_BOTTOM);
    // Starts transparent and fades in; without a scheduler it stays so and just the panel shows.
    _description->setAlpha(0);
    addChild(_description);
    if (_services.scheduler != nullptr) _services.scheduler->tween(_description, TEXT_FADE, "easeOut").animate("alpha", 1);

    if (_services.classes != nullptr && _services.classes->has<MakePlayer>(PLAYER_CLASS)) {
        try {
            // A player that throws while being made is logged and leaves the pointer null, which
            // play() checks, so the cover still works without it.
            _animation = _services.classes->call<MakePlayer>(PLAYER_CLASS, _services, std::string(ANIMATION));
        } catch (const std::exception& error) {
            log(*this, "no animation", ANIMATION, error.what());
        }
    }
    if (_animation) {
        _animation->setPosition(std::floor(width / 2), std::floor(height / 2));
        addChild(_animation);
        play("in");
    }
}

void RurarOruzovGamefieldLoader::play(const char* sequence) {
    if (!_animation || _services.classes == nullptr || !_services.classes->has<PlaySequence>(PLAYER_CLASS)) return;
    _services.classes->call<PlaySequence>(PLAYER_CLASS, *_animation, std::string(sequence));
}

// Starts the leave, once. The background's wait and fade add up to the closing delay, 1.5 + 0.2 =
// 1.7 s, so changing one of the three means changing the others, or the cover goes before it has
// faded or lingers after it.
void RurarOruzovGamefieldLoader::remove() {
    if (_leaving || _gone) return;
    _leaving = true;
    play("out");
    if (_services.scheduler == nullptr) {
        // With nothing to time the fades, the cover leaves at once.
        left();
        return;
    }
    Scheduler& scheduler = *_services.scheduler;
    scheduler.tween(_description, TEXT_FADE, "easeIn").animate("alpha", 0);
    if (_panel) scheduler.tween(_panel, TEXT_FADE, "easeIn").animate("alpha", 0);
    if (_background) {
        scheduler.tween(_background, BACKGROUND_FADE).animate("alpha", 0).setDelay(BACKGROUND_WAIT);
    }
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    scheduler.delayCall(AFTERLOAD_DELAY, [weak] {
        if (const auto self = std::static_pointer_cast<RurarOruzovGamefieldLoader>(weak.lock())) self->left();
    });
}

void RurarOruzovGamefieldLoader::left() {
    if (_gone) return;
    // Set before the removal, so a second call arriving during it returns at the check above.
    _gone = true;
    _services.gamefieldLoaderDisplaying = false;
    // Keeps this alive through its own removal.
    std::shared_ptr<DisplayObject> self = shared_from_this();
    removeFromParent(true);
}

void RurarOruzovGamefieldLoader::dispose() {
    // Turns a remove() or a pending left() that comes after disposal into a no-op, so neither
    // touches the services any more.
    _gone = true;
    _animation.reset();
    Sprite::dispose();
    _background.reset();
    _panel.reset();
}

} // namespace wsp
