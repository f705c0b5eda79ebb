/*
 * Draws the splash's goals text, burns it away from left to right behind a moving clip mask, and
 * sends diamonds from the burning edge towards the bag. showGoalsCompletedText has to come first,
 * since the burn needs its text and its stored cash amount. The text, flame and diamonds are added
 * straight to the stage, so hide removes them one by one. The controller learns through
 * ADD_FAKE_CASH that the counting may start.
 */
#include "map/finale/SplashEndComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "core/utils/BezierCurve.h"
#include "core/utils/BezierFlightAnimator.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/ClipMask.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/particles/ParticlePool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

constexpr char TEXT_KEY[] = "general_text_goals_complete";
// The gold title face of the finale, so the goals' line matches the "Level complete!" title that
// follows it; the plain face when a pack has no title face.
constexpr char FONT[] = "marvin_title";
constexpr char PLAIN_FONT[] = "marvin_bitmap";
constexpr char DIAMOND[] = "diamond";
constexpr char DIAMOND_SOUND[] = "crystal_flyght";
constexpr double TEXT_HEIGHT = 200;
constexpr double TEXT_SIZE = 40;
constexpr double TEXT_IN = 0.2;
constexpr int FLAME_PARTICLES = 70;

} // namespace

SplashEndComponentViewer::SplashEndComponentViewer(const ComponentViewerArgs& args, std::function<double()> random)
    : BaseComponentViewer(args), _random(std::move(random)) {
    // The fallback makes flights repeatable: with 0.5 each diamond's curve bends through the same
    // offset, -150 across and -270 up from its start.
    if (!_random) _random = [] { return 0.5; };
}

void SplashEndComponentViewer::showGoalsCompletedText(std::int32_t cashReward) {
    _cashReward = cashReward;
    ApplicationServices* s = services();
    if (s == nullptr || s->stage == nullptr) return;
    Stage& stage = *s->stage;
    BitmapFontPtr font = s->loader != nullptr ? s->loader->core().getFont(FONT) : nullptr;
    if (!font && s->loader != nullptr) font = s->loader->core().getFont(PLAIN_FONT);
    ILocalization* texts = s->localization();
    const std::string text = texts != nullptr ? texts->getLocalizedText(TEXT_KEY) : std::string(TEXT_KEY);
    // A repeated call replaces the old text, which would otherwise stay on the stage.
    if (_goalsText) _goalsText->removeFromParent(true);
    _goalsText = std::make_shared<TextField>(stage.stageWidth(), TEXT_HEIGHT, text, font, TEXT_SIZE, 0xFFFFFF);
    _goalsText->setHAlign(HAlign::Center);
    _goalsText->setVAlign(VAlign::Center);
    // Centres the box by its full height: on a stage 1000 high, y is 500 - 100 = 400 and the box
    // reaches to 600.
    _goalsText->setY(stage.stageHeight() / 2 - TEXT_HEIGHT / 2);
    _goalsText->setAlpha(0);
    _goalsText->setScaleY(0.2);
    stage.addChild(_goalsText);
    if (Tween* in = doTween(_goalsText, TEXT_IN)) in->animate("alpha", 1).animate("scaleY", 1);
}

// The middle of the mask's left side, converted from the text's own coordinates to the stage's,
// where the flame lives.
Point SplashEndComponentViewer::maskEdge() const {
    if (!_goalsText || !_textMask) return {};
    return _goalsText->localToGlobal(Point{_textMask->x(), _textMask->y() + _textMask->height() / 2});
}

void SplashEndComponentViewer::showDestroyTextAnimation(std::shared_ptr<const ParticleConfig> options) {
    ApplicationServices* s = services();
    if (!_goalsText || s == nullptr || s->stage == nullptr || s->scheduler == nullptr) return;
    _textMask = std::make_shared<ClipMask>(_goalsText->textBounds());
    _goalsText->setMask(_textMask);
    // The mask starts exactly over the glyphs and slides right by its own width, so the letters
    // left of its edge vanish. Bounds at x 100 with a width of 400 move from 100 to 500, where
    // nothing is left visible.
    const double endX = _textMask->x() + _textMask->width();
    const Point start = maskEdge();

    if (options) {
        // The pool is made once and reused by later burns; the particle system is new each time.
        if (!_particles) _particles = std::make_shared<ParticlePool>(FLAME_PARTICLES);
        _flame = std::make_shared<ParticleSystem>(std::move(options), _particles, _random);
        _flame->reset();
        _flame->start(MAGIC_TEXT_DESTROY_DURATION);
        _flame->setEmitterPosition(start.x, start.y);
        s->stage->addChild(_flame);
        s->scheduler->add(_flame);
    }
    if (Tween* burn = doTween(_textMask, MAGIC_TEXT_DESTROY_DURATION)) {
        burn->animate("x", endX)
            .onUpdate([this] {
                // The flame can be removed while the burn is still running, so each update checks
                // for it.
                if (!_flame) return;
                const Point edge = maskEdge();
                _flame->setEmitterPosition(edge.x, edge.y);
            })
            .onComplete([this] { doDelay([this] { removeFlame(); }, DELAY_FOR_REMOVE_PARTICLE); });
    }

    if (_cashReward > 0) {
        const double step = MAGIC_TEXT_DESTROY_DURATION / CASH_IMAGE_COUNT;
        const double dx = _textMask->width() / CASH_IMAGE_COUNT;
        for (int i = 1; i <= CASH_IMAGE_COUNT; ++i) {
            // Measured from the edge's starting point, not its moving position. If the count were
            // 10 and the text 500 wide, the third diamond would leave 150 from the left after
            // three steps, and the last from the right end as the burn finishes.
            const Point from{start.x + i * dx, start.y};
            doDelay([this, from] { flyDiamond(from); }, i * step);
        }
    }
    // Sent one step after the burn's duration, and also when there is no cash, because the
    // controller schedules its close from this event.
    doDelay([this] { dispatchEventWith(ADD_FAKE_CASH); },
            MAGIC_TEXT_DESTROY_DURATION + MAGIC_TEXT_DESTROY_DURATION / CASH_IMAGE_COUNT);
}

void SplashEndComponentViewer::flyDiamond(Point from) {
    ApplicationServices* s = services();
    TexturePtr texture = s != nullptr && s->loader != nullptr ? s->loader->getTexture(DIAMOND) : nullptr;
    if (s == nullptr || s->stage == nullptr || s->scheduler == nullptr) return;
    if (!texture) {
        log(*this, "no texture", DIAMOND);
        return;
    }
    auto diamond = std::make_shared<Image>(texture);
    diamond->setScale(0.5);
    diamond->setPivotX(texture->width() / 2);
    diamond->setPivotY(texture->height() / 2);
    diamond->setPosition(from.x, from.y);
    s->stage->addChild(diamond);
    _diamonds.push_back(diamond);
    // A random value from 0 up to but not including 1 gives whole numbers 0 to 49, so the curve's
    // middle point lies 102 to 200 left of the start and 222 to 320 above it.
    const double a = std::floor(_random() * 50);
    const double b = std::floor(_random() * 50);
    const BezierCurve curve(from, Point{from.x - 200 + 2 * a, from.y - 320 + 2 * b}, _cashTweenPosition);
    BezierFlightAnimator::start(*s->scheduler, diamond, CASH_FLIGHT_DURATION, curve, std::nullopt, 0, _random);
    // Held weakly so the pending call does not keep a diamond alive after hide has dropped it; the
    // lock then fails and nothing is removed twice.
    std::weak_ptr<Image> weak = diamond;
    doDelay(
        [this, weak] {
            const auto landed = weak.lock();
            if (!landed) return;
            landed->removeFromParent(true);
            std::erase(_diamonds, landed);
        },
        CASH_FLIGHT_DURATION);
    if (s->sound != nullptr) s->sound->playSound(DIAMOND_SOUND, 1, 1, true, true, true);
}

// Reached both from the delayed call after the burn and from hide, so a missing flame is normal.
// It leaves the scheduler and the stage before the last reference here is released.
void SplashEndComponentViewer::removeFlame() {
    if (!_flame) return;
    ApplicationServices* s = services();
    _flame->stop(true);
    if (s != nullptr && s->scheduler != nullptr) s->scheduler->remove(_flame.get());
    _flame->removeFromParent(true);
    _flame.reset();
}

void SplashEndComponentViewer::hide() {
    if (_goalsText) _goalsText->removeFromParent(true);
    _goalsText.reset();
    _textMask.reset();
    removeFlame();
    for (const auto& diamond : _diamonds) diamond->removeFromParent(true);
    _diamonds.clear();
    // The bag point belongs to one show; the next one needs setCashTweenPosition again before its
    // diamonds fly.
    _cashTweenPosition = {};
    BaseComponentViewer::hide();
}

} // namespace wsp
