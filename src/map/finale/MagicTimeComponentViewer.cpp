/*
 * Shows the guide with her cash counter, and on a won level plays the finale up to the tap that
 * sends the cash to its counter and clears the stage. init() brings the guide in;
 * startFinalAnimationChain() fills _chain with the steps and _waitList with the names of
 * animations the tap has to wait for. Once that list is empty, readyToTap() shows the prompt, and
 * the tap starts a set of delayed calls timed from that moment. They end in MAGIC_TIME_COMPLETE,
 * or in the ruler's own end animation when it has a reward. Star, texts and diamond sit directly
 * on the stage, so hide() has to remove them itself.
 */
#include "map/finale/MagicTimeComponentViewer.h"

#include <algorithm>
#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "core/utils/CashFlyAnimator.h"
#include "core/utils/ICashCounterViewer.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/RulerControl.h"
#include "map/events/RulerEventMagicTimeAnimator.h"
#include "map/events/SafeEventMagicTimeAnimator.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

constexpr char FAIRY[] = "MagicTime_fairy";
constexpr char STAR[] = "MagicTime_star";
constexpr char KEY[] = "MagicTime_key";
constexpr char TEXT[] = "MagicTime_text";
constexpr char DIAMOND[] = "diamond";
constexpr char FONT[] = "marvin_bitmap";
// Placeholders inside the guide's movie: the point of her bag, and the place her counter hangs
// from.
constexpr char BAG[] = "reward_placeholder";
constexpr char COUNTER[] = "text_placeholder";
constexpr char PROMPT_KEY[] = "general_click_to_continue";
// Names for _waitList. Each one put there has to reach readyToTap() later, or the prompt does not
// appear.
constexpr char STAR_ANIM[] = "staranim";
constexpr char RULER_ANIM[] = "ruleranim";
// Serves both as the x the guide starts from and as the x her container leaves for. She rests at
// -30 inside the container, so she ends at -330.
constexpr double FAIRY_OUT_X = -300;
constexpr double FAIRY_IN_X = -30;
constexpr double STAR_OUT_START = 0.28;
constexpr double CASH_FLIGHT_START = 0.04;
constexpr double KEY_WAIT = 0.6;
constexpr double KEY_FINISHED = 0.88;
constexpr double COMPLETE_AFTER_LEAVE = 0.2;
// 0.4 + 0.7 + 0.618 s after the tap: the fades, the coins' flight and a breath.
constexpr double RULER_REWARD_AT = 1.718;
// Added to the x the ruler has at that moment, so it moves to the right.
constexpr double RULER_OUT = 300;

} // namespace

MagicTimeComponentViewer::MagicTimeComponentViewer(const ComponentViewerArgs& args, PlayerSource players)
    : BaseComponentViewer(args), _players(std::move(players)) {}

// Covers a viewer that goes without hide(); after hide() there is nothing left to dispose of.
MagicTimeComponentViewer::~MagicTimeComponentViewer() { disposeAnimators(); }

void MagicTimeComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_animationContainer", _animationContainer);
    bindings.bind("_rightBottomContainer", _rightBottomContainer);
    bindings.bind("_rulerContainer", _rulerContainer);
}

// Puts a space between groups of three digits, counted from the right. 1234567 has 7 digits, so
// the first group takes 7 % 3 = 1 and the result is "1 234 567". A length that divides by three
// starts with a full group, which keeps 123456 from beginning with a space. The sign is set aside
// while grouping: -1234 gives "-1 234".
std::string MagicTimeComponentViewer::formatCount(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) out += " " + digits.substr(i, 3);
    return negative ? "-" + out : out;
}

// A missing source, a load that throws and an empty result all end in a log line and null. The
// callers test for it, so the finale goes on without that movie.
std::shared_ptr<QuavlePlayer> MagicTimeComponentViewer::takePlayer(const std::string& name) const {
    std::shared_ptr<QuavlePlayer> player;
    try {
        if (_players) player = _players(name);
    } catch (const std::exception& error) {
        log(*this, "no movie", name, error.what());
        return nullptr;
    }
    if (!player) log(*this, "no movie", name);
    return player;
}

// Resets the count and the phase, then slides the guide in from the left. Without the stage, the
// container, her movie or a tween it stops early, and TWEEN_COMPLETE is not sent.
void MagicTimeComponentViewer::init() {
    _fairyPhaseIndex = 0;
    _countedCash = 0;
    ApplicationServices* s = services();
    if (s == nullptr || s->stage == nullptr) return;
    const double w = s->stage->stageWidth();
    const double h = s->stage->stageHeight();
    if (_rightBottomContainer) _rightBottomContainer->setPosition(w, h);
    if (!_animationContainer) return;
    _fairy = takePlayer(FAIRY);
    if (!_fairy) return;
    // The last finale left the container at -300; without this the guide would slide to a place
    // outside the stage.
    _animationContainer->setX(0);
    _animationContainer->addChildAt(_fairy, 0);
    _fairy->setPosition(FAIRY_OUT_X, h);
    _fairy->playAnimation("idle", true);
    Tween* in = doTween(_fairy, FAIRY_IN_DURATION);
    if (in == nullptr) return;
    in->animate("x", FAIRY_IN_X).onComplete([this] {
        if (!_fairy) return;
        const DisplayObject* bag = _fairy->getPlaceholder(BAG);
        // Taken when the slide is over, as the point moves along with the guide until then.
        // Without the placeholder her own origin is used.
        const Point at = bag != nullptr ? bag->localToGlobal(Point{0, 0}) : _fairy->localToGlobal(Point{0, 0});
        dispatchEventWith(TWEEN_COMPLETE, false, Value::object({{"x", at.x}, {"y", at.y}}));
        ApplicationServices* services = this->services();
        BitmapFontPtr font = services != nullptr && services->loader != nullptr ? services->loader->core().getFont(FONT) : nullptr;
        // Cash that came in during the slide is already in _countedCash and shows at once; with
        // none the text stays empty until the first unit.
        _counterText = std::make_shared<TextField>(200, 50, _countedCash > 0 ? formatCount(_countedCash) : "", font, 25, 0xFFFFFF);
        _counterText->setTouchable(false);
        // Half of the 200 by 50 box, so the number is centred on the placeholder.
        _counterText->setPivotX(100);
        _counterText->setPivotY(25);
        _counterText->setHAlign(HAlign::Center);
        _counterText->setVAlign(VAlign::Center);
        if (_fairy->getPlaceholder(COUNTER) != nullptr) {
            _fairy->addChildToPlaceHolder(COUNTER, _counterText);
        } else {
            // The text then has no parent and stays unseen until showFinalTextAndTotal() puts it
            // on the stage.
            log(*this, "the guide has no", COUNTER);
        }
    });
}

void MagicTimeComponentViewer::incrementCollectedValue(std::int32_t increment) {
    // Counts even before the text exists; the final total and the cash flight read this same sum.
    _countedCash += increment;
    if (_counterText) _counterText->setText(formatCount(_countedCash));
}

// Plays "in_N" once and then "idle_N". The index is taken over only if the movie has "in_N", so a
// phase without one leaves the guide as she is, and asking for the current phase does not restart
// it.
void MagicTimeComponentViewer::setFairyPhaseIndex(int index, bool loop) {
    const std::string label = "in_" + std::to_string(index);
    if (index == _fairyPhaseIndex || !_fairy || !_fairy->hasAnimation(label)) return;
    _fairyPhaseIndex = index;
    _fairy->playAnimation(label, loop);
    // An idle call still waiting from the last phase would cut the new "in_" animation short.
    if (Scheduler* scheduler = _registered.scheduler()) scheduler->cancel(_idleCall);
    _idleCall = doDelayByFrames(
        [this] {
            const std::string idle = "idle_" + std::to_string(_fairyPhaseIndex);
            if (_fairy && _fairy->hasAnimation(idle)) _fairy->playAnimation(idle, true);
        },
        _fairy->getSequenceLength(label));
}

// Clears what an earlier run left, builds the steps and starts them. Off an event map the order is
// the safe if there is one, the star, the text with the total, then the ruler if there is one. On
// an event map only the text with the total is shown.
void MagicTimeComponentViewer::startFinalAnimationChain(std::optional<Point> starTweenPosition, ICashCounterViewer* cashViewer,
                                                        bool isOnEventMap, const std::vector<MagicTimeEventData>& eventsData,
                                                        std::int32_t currentLevel, IEventsController* eventsController) {
    _starTweenPosition = starTweenPosition;
    // Not owned: the counter has to live until the cash flight after the tap, or until hide()
    // drops the pointer.
    _cashViewer = cashViewer;
    _isOnEventMap = isOnEventMap;
    if (_fairy) {
        const std::string down = "down_" + std::to_string(_fairyPhaseIndex);
        // The applause starts when "down_N" has run its frames; a movie without that label keeps
        // playing what it plays.
        if (_fairy->hasAnimation(down)) {
            _fairy->playAnimation(down, false);
            doDelayByFrames(
                [this] {
                    if (_fairy) _fairy->playAnimation("applause", true);
                },
                _fairy->getSequenceLength(down));
        }
    }
    _chain.clear();
    _chainIndex = -1;
    _waitList.clear();
    _rulerEntry.reset();
    _safeEntry.reset();
    _levelCapEntry.reset();
    for (const MagicTimeEventData& entry : eventsData) {
        const auto& proto = entry.eventData ? entry.eventData->m_proto() : nullptr;
        // An entry without data or prototype gets an empty type and is passed over. Of several
        // entries with the same type, the last one is kept.
        const std::string type = proto ? proto->m_type().value_or("") : std::string();
        if (type == "ruler") _rulerEntry = entry;
        if (type == "safe") _safeEntry = entry;
        if (type == "levelcap") _levelCapEntry = entry;
    }
    disposeAnimators();
    if (!_isOnEventMap) {
        if (_safeEntry) {
            _safeAnimator = std::make_unique<SafeEventMagicTimeAnimator>(*_safeEntry, services() != nullptr ? services()->localization() : nullptr,
                                                                         services());
            // This step moves the chain on itself, from the callback at the end of the safe's
            // animation. The steps below are added with true and do not call runNextStep().
            _chain.emplace_back([this](const Value::Array&) {
                if (_safeAnimator) _safeAnimator->animate([this] { runNextStep(); });
                return Value();
            });
        }
        // With a level-cap entry the key's movie takes the star's place in _star and goes through
        // the same steps, except that it does not fly.
        _star = takePlayer(_levelCapEntry ? KEY : STAR);
        // Has to be in the list before the readyToTap("") at the end, which would otherwise bring
        // up the prompt at once.
        _waitList.push_back(STAR_ANIM);
        _chain.emplace_back([this](const Value::Array&) {
            showStar();
            return Value();
        }, true);
        _chain.emplace_back([this](const Value::Array&) {
            showFinalTextAndTotal();
            return Value();
        }, true);
        if (_rulerEntry) {
            _rulerAnimator = std::make_shared<RulerEventMagicTimeAnimator>(_assetManager, _animations, _rulerEntry->animationLibrary, _uiBuilder,
                                                                           services());
            // Added before the step that plays the ruler can run, so READY cannot be missed; it
            // strikes the ruler's name off the list.
            _rulerAnimator->addEventListener(RulerEventMagicTimeAnimator::READY, [this](const Event&) { readyToTap(RULER_ANIM); });
            _waitList.push_back(RULER_ANIM);
            // The step keeps eventsController as a bare pointer, so it has to live until the chain
            // gets here.
            _chain.emplace_back([this, currentLevel, eventsController](const Value::Array&) {
                if (_rulerAnimator) _rulerAnimator->playStartAnimation(currentLevel, _rulerEntry->eventData, _rulerContainer, eventsController);
                return Value();
            }, true);
        }
    } else {
        _chain.emplace_back([this](const Value::Array&) {
            showFinalTextAndTotal();
            return Value();
        }, true);
        // Touches count from the start here, as nothing is waited for. The later call from
        // readyToTap() finds the listener in place and adds none.
        listenToTouches();
    }
    _tapAction = [this] { cashFlightAndContinue(); };
    runNextStep();
    // The empty name strikes nothing off. The call is there for the case with nothing to wait for,
    // as on an event map, where the prompt comes up right away.
    readyToTap("");
}

void MagicTimeComponentViewer::runNextStep() { ChainElement::advance(_chain, _chainIndex); }

// Plays the star or the key in at the middle of the stage. Its name leaves the wait list only
// after the frames of "in", through starIdle(), so the tap cannot cut the entrance short.
void MagicTimeComponentViewer::showStar() {
    ApplicationServices* s = services();
    if (!_star || s == nullptr || s->stage == nullptr) {
        // Without its movie the star waits for nothing.
        doDelay([this] { readyToTap(STAR_ANIM); }, 0);
        return;
    }
    _star->setPosition(s->stage->stageWidth() / 2, s->stage->stageHeight() / 2);
    _star->playAnimation("in", false);
    doDelayByFrames([this] { starIdle(); }, _star->getSequenceLength("in"));
    s->stage->addChild(_star);
}

void MagicTimeComponentViewer::starIdle() {
    // The idle loop is optional; the wait ends below in either case.
    if (!_isOnEventMap && _star && _star->hasAnimation("idle")) _star->playAnimation("idle", true);
    readyToTap(STAR_ANIM);
}

// Puts the text at 40 percent of the height and the diamond with the total at 80 percent. A
// missing movie or texture leaves out only its own part.
void MagicTimeComponentViewer::showFinalTextAndTotal() {
    ApplicationServices* s = services();
    if (s == nullptr || s->stage == nullptr) return;
    Stage& stage = *s->stage;
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();
    _finalText = takePlayer(TEXT);
    if (_finalText) {
        _finalText->setPosition(w * 0.5, h * 0.4);
        _finalText->play(false);
        ILocalization* texts = s->localization();
        const std::string current = texts != nullptr ? texts->locale() : std::string();
        if (texts != nullptr) {
            for (const std::string& locale : texts->getLocales()) {
                // Only the layer of the current locale stays on: with "en", "text_en" is enabled
                // and "text_de" is not. Without localization the layers are left as the movie has
                // them.
                if (DisplayObject* layer = _finalText->setLayerEnabled("text_" + locale, locale == current)) {
                    layer->setVisible(locale == current);
                }
            }
        }
        stage.addChild(_finalText);
    }
    TexturePtr texture = s->loader != nullptr ? s->loader->getTexture(DIAMOND) : nullptr;
    if (texture) {
        _diamond = std::make_shared<Image>(texture);
        _diamond->setAlpha(0);
        _diamond->setPivotX(texture->width() / 2);
        _diamond->setPivotY(texture->height() / 2);
        _diamond->setScale(0.95);
        // The pivot is in the middle, so the right edge meets the middle of the stage: with a
        // stage 1000 wide and a width of 60, x is 470 and the edge is at 500.
        _diamond->setPosition(w * 0.5 - _diamond->width() / 2, h * 0.8);
        stage.addChild(_diamond);
        if (Tween* in = doTween(_diamond, 0.5)) in->animate("alpha", 1);
    }
    // The guide did not get in, so the text she would have carried is made here.
    if (!_counterText) {
        BitmapFontPtr font = s->loader != nullptr ? s->loader->core().getFont(FONT) : nullptr;
        _counterText = std::make_shared<TextField>(200, 50, formatCount(_countedCash), font, 25, 0xFFFFFF);
        _counterText->setTouchable(false);
        _counterText->setPivotY(25);
    }
    // The number moves from the guide's bag to the stage. There it is aligned left with its pivot
    // at the left edge, so a longer total grows away from the diamond.
    _counterText->removeFromParent();
    _counterText->setText(formatCount(_countedCash));
    _counterText->setFontSize(47);
    _counterText->setAutoSize(TextAutoSize::Vertical);
    _counterText->setHAlign(HAlign::Left);
    _counterText->setPivotX(0);
    const double diamondX = _diamond ? _diamond->x() : w * 0.5;
    const double diamondY = _diamond ? _diamond->y() : h * 0.8;
    const double diamondW = _diamond ? _diamond->width() : 0;
    // 35 to the right of the diamond's edge: 470 + 30 + 35 = 535 in the example above. Without a
    // diamond it is 35 from the middle of the stage.
    _counterText->setPosition(diamondX + diamondW / 2 + 35, diamondY + 2);
    stage.addChild(_counterText);
}

// Strikes one name off and, when none is left, starts listening and shows the prompt. The prompt
// also marks that this has been done, so later calls do not make a second one.
void MagicTimeComponentViewer::readyToTap(const std::string& name) {
    std::erase(_waitList, name);
    if (!_waitList.empty() || _prompt) return;
    listenToTouches();
    ApplicationServices* s = services();
    if (s == nullptr || s->stage == nullptr) return;
    Stage& stage = *s->stage;
    BitmapFontPtr font = s->loader != nullptr ? s->loader->core().getFont(FONT) : nullptr;
    ILocalization* texts = s->localization();
    const bool ruler = _rulerEntry.has_value();
    _prompt = std::make_shared<TextField>(200, 50, texts != nullptr ? texts->getLocalizedText(PROMPT_KEY) : PROMPT_KEY, font,
                                          ruler ? 20 : 25, 0xFFFFFF);
    _prompt->setTouchable(false);
    _prompt->setAlpha(0);
    _prompt->setAutoSize(TextAutoSize::Horizontal);
    _prompt->setHAlign(HAlign::Center);
    _prompt->setY(stage.stageHeight() * 0.9);
    // Read after the text is set to size itself, so the place fits the translated text. With a
    // stage of 1000 and a width of 240, x is 1000 - 50 - 240 = 710, or 380 when centred for the
    // ruler.
    const double width = _prompt->boxWidth();
    _prompt->setX(ruler ? (stage.stageWidth() - width) / 2 : stage.stageWidth() - 50 - width);
    stage.addChild(_prompt);
    if (Tween* in = doTween(_prompt, 0.5)) in->animate("alpha", 1);
}

void MagicTimeComponentViewer::listenToTouches() {
    ApplicationServices* s = services();
    // An id of 0 means not listening, so calling this again adds no second listener.
    if (_touchListener != 0 || s == nullptr || s->stage == nullptr) return;
    _touchListener = s->stage->addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        ApplicationServices* services = this->services();
        if (touch == nullptr || services == nullptr || services->stage == nullptr) return;
        for (const Touch& t : touch->touches()) {
            // A tap counts when the finger is lifted. The first such touch ends the loop, so two
            // fingers in one event make one tap.
            if (t.phase == TouchPhase::Ended) {
                onTap();
                return;
            }
        }
    });
}

void MagicTimeComponentViewer::stopListeningToTouches() {
    ApplicationServices* s = services();
    if (_touchListener != 0 && s != nullptr && s->stage != nullptr) s->stage->removeEventListener(TouchEvent::TOUCH, _touchListener);
    // Cleared even when the stage is gone, so that a later show can listen again.
    _touchListener = 0;
}

// A null object is passed over, and one that gets no tween is removed at once instead of staying
// on the stage. The callback holds the object weakly, so it does not keep it alive after hide()
// has let it go.
void MagicTimeComponentViewer::fadeOut(const std::shared_ptr<DisplayObject>& object, double delay) {
    if (!object) return;
    Tween* out = doTween(object, ANIMATION_HIDE_DURATION);
    if (out == nullptr) {
        object->removeFromParent();
        return;
    }
    std::weak_ptr<DisplayObject> weak = object;
    out->animate("alpha", 0).setDelay(delay).onComplete([weak] {
        if (auto gone = weak.lock()) gone->removeFromParent();
    });
}

void MagicTimeComponentViewer::onTap() {
    // stopListeningToTouches() sets the id to 0, so a second call gets no further than this and
    // the exit runs once.
    if (_touchListener == 0) return;
    stopListeningToTouches();
    fadeOut(_finalText, 0);
    fadeOut(_counterText, 0);
    fadeOut(_prompt, 0);
    // Stays a little longer than the texts, so it is still there when the cash leaves from its
    // place 0.04 s after the tap.
    fadeOut(_diamond, 0.2);
    if (_tapAction) _tapAction();
}

// Sets the times of the whole exit, counted from the tap: the star or key, the cash, then either
// the ruler's reward or the guide's way out. wait is the length of the star's part and decides
// when she leaves.
void MagicTimeComponentViewer::cashFlightAndContinue() {
    double wait = 0;
    if (!_isOnEventMap) {
        // The key never flies; nor does a star with nowhere to go (a level-cap level whose event
        // has no finale entry).
        if (_levelCapEntry || !_starTweenPosition) {
            wait = KEY_WAIT;
            doDelay([this] { starFinished(); }, KEY_FINISHED);
        } else {
            // The movie's own "out" length is also the flight time, so the star arrives as the
            // animation ends. Without "out" it is 0.
            wait = _star && _star->hasAnimation("out") ? _star->getSequenceDuration("out") : 0;
            doDelay(
                [this, wait] {
                    ApplicationServices* s = services();
                    if (s != nullptr && s->sound != nullptr) s->sound->playSound("star_add");
                    if (!_star) return;
                    _star->playAnimation("out", false);
                    const Point target = _starTweenPosition.value_or(Point{});
                    if (Tween* fly = doTween(_star, wait)) fly->animate("x", target.x).animate("y", target.y);
                },
                STAR_OUT_START);
            // Timed to the end of the flight: an "out" of 1 s starts at 0.28 and finishes at 1.28,
            // when the counter moves on.
            doDelay([this] { starFinished(); }, STAR_OUT_START + wait);
        }
    } else {
        wait = KEY_WAIT;
    }
    doDelay([this] { cashFlight(); }, CASH_FLIGHT_START);
    // With a reward, leave() is skipped and no MAGIC_TIME_COMPLETE is sent; the end then rests
    // with the listener to the animator's BOX_FLY_COMPLETE.
    if (_rulerEntry && _rulerAnimator && _rulerAnimator->haveReward) {
        doDelay(
            [this] {
                if (_rulerAnimator) _rulerAnimator->playEndAnimation();
                guideAndRulerLeave();
            },
            RULER_REWARD_AT);
        return;
    }
    // The guide sets off while the star is still in the air: an "out" of 1 s gives 0.5 + 0.28 =
    // 0.78 s, against a landing at 1.28.
    doDelay([this] { leave(); }, wait * 0.5 + STAR_OUT_START);
}

// The way out when there is a reward: the guide goes left, the ruler right, and unlike leave() no
// event is sent. Without a tween the guide is taken off at once.
void MagicTimeComponentViewer::guideAndRulerLeave() {
    Tween* out = _animationContainer ? doTween(_animationContainer, FAIRY_IN_DURATION) : nullptr;
    if (out != nullptr) {
        out->animate("x", FAIRY_OUT_X).onComplete([this] {
            if (_fairy) _fairy->removeFromParent();
        });
    } else if (_fairy) {
        _fairy->removeFromParent();
    }
    const auto& ruler = _rulerAnimator ? _rulerAnimator->getRulerControl() : nullptr;
    Tween* away = ruler ? doTween(ruler, FAIRY_IN_DURATION) : nullptr;
    if (away == nullptr) return;
    away->animate("x", ruler->x() + RULER_OUT).onComplete([this] {
        // Only comes off the display here; the animator itself is kept until disposeAnimators().
        if (_rulerAnimator) _rulerAnimator->removeFromParent(false);
    });
}

void MagicTimeComponentViewer::disposeAnimators() {
    if (_safeAnimator) _safeAnimator->dispose();
    _safeAnimator.reset();
    if (_rulerAnimator) {
        // Listeners go before dispose(), so nothing it sends can reach this viewer or the
        // controller. Fields already empty are passed over, so the method can be called
        // repeatedly.
        _rulerAnimator->removeEventListeners();
        _rulerAnimator->dispose();
    }
    _rulerAnimator.reset();
}

// Reports the arrival for the key as well as the star, which lets the controller bring the star
// counter to its full value.
void MagicTimeComponentViewer::starFinished() {
    if (!_isOnEventMap) doDelay([this] { dispatchEventWith(FAKE_ADD_STAR); }, 0);
    if (_star) _star->removeFromParent();
}

// Sends the whole collected sum from the diamond's place to the cash counter; without a counter
// nothing flies. _diamond is kept after its fade, so its position can still be read.
void MagicTimeComponentViewer::cashFlight() {
    ApplicationServices* s = services();
    if (_cashViewer == nullptr || s == nullptr || s->stage == nullptr || s->scheduler == nullptr) return;
    TexturePtr texture = s->loader != nullptr ? s->loader->getTexture(DIAMOND) : nullptr;
    const Point from = _diamond ? Point{_diamond->x(), _diamond->y()} : Point{s->stage->stageWidth() / 2, s->stage->stageHeight() * 0.8};
    CashFlyAnimator::start(*s->scheduler, *s->stage, s->sound, from, *_cashViewer, {}, texture, _countedCash, false);
}

// When the guide cannot be moved, complete runs at once, so the event that closes the level is
// still sent.
void MagicTimeComponentViewer::leave() {
    auto complete = [this] {
        if (_fairy) _fairy->removeFromParent();
        if (_rulerAnimator) _rulerAnimator->removeFromParent(false);
        doDelay([this] { dispatchEventWith(MAGIC_TIME_COMPLETE); }, COMPLETE_AFTER_LEAVE);
    };
    Tween* out = _animationContainer ? doTween(_animationContainer, FAIRY_IN_DURATION) : nullptr;
    if (out == nullptr) {
        complete();
        return;
    }
    out->animate("x", FAIRY_OUT_X).onComplete(complete);
}

void MagicTimeComponentViewer::hide() {
    // The listener sits on the stage and captures this, so it would go on answering touches after
    // the overlay is hidden.
    stopListeningToTouches();
    for (const auto& object : std::vector<std::shared_ptr<DisplayObject>>{_fairy, _finalText, _star, _diamond, _counterText, _prompt}) {
        if (object) object->removeFromParent();
    }
    _fairy.reset();
    _finalText.reset();
    _star.reset();
    _diamond.reset();
    _counterText.reset();
    // readyToTap() takes an existing prompt as done, so the next finale needs this to be null.
    _prompt.reset();
    _chain.clear();
    _chainIndex = -1;
    _waitList.clear();
    // The counter belongs to another component, so the pointer is not carried over to the next
    // show. A cashFlight() that finds it null does nothing.
    _cashViewer = nullptr;
    disposeAnimators();
    BaseComponentViewer::hide();
}

} // namespace wsp
