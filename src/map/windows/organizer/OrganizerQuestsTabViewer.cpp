/*
 * Runs the quests tab through a showing: it builds the missing rows, draws the chapter progress
 * and keeps touch locked until the opening tweens have finished. A payment goes from
 * startQuestCompleteAnimation through startStars to flyStar and ends with
 * EVENT_STARS_ANIMATION_ENDED; the paid row stays until a readiness step finds its quest
 * completed, then fades and lets the rows below slide up. A finished chapter leads from updateBar
 * through startGift and flyGift to giftLanded, which reports the reward. Stars, sparkles, the
 * cover and the flying gift hang on the stage outside the tab, so they are tracked in lists that
 * hide() and the destructor clear. The quests and header data are to be set before show(), which
 * reads them.
 */
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/sound/SoundManager.h"
#include "core/utils/Enterframer.h"
#include "data/SubTypedQuantityData.h"
#include "map/ChapterPrototype.h"
#include "map/QuestState.h"
#include "map/UserQuestData.h"
#include "map/windows/organizer/GiftTweensSequence.h"
#include "map/windows/organizer/OrganizerItemControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/ClipMask.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "scene/TrailParticleEffect.h"

namespace wsp {

namespace {
constexpr double TICK_SCALE = 1.4, TICK_DELAY = 0.05, TICK_TIME = 0.25;
constexpr double ROW_FADE_DELAY = 0.85, ROW_FADE_TIME = 0.5;
// The moment the finished row has faded out, 0.85 + 0.5 seconds after it began, which is when
// removeRow starts the slide.
constexpr double SLIDE_START = 1.35;
constexpr double STAR_AIM_X = -20, STAR_AIM_Y = -10;
// Sparkles stop after 93 percent of a star's flight, shortly before it lands.
constexpr double TRAIL_SHARE = 0.93;
constexpr int SPARKLE_EVERY = 4;
constexpr double SPARKLE_SPREAD = 20, SPARKLE_ALPHA = 0.8, SPARKLE_SCALE = 0.5, SPARKLE_GROW = 0.4, SPARKLE_SHRINK = 0.2;
constexpr double GIFT_FALL_TIME = 1, GIFT_COVER_ALPHA = 0.5, GIFT_SCALE = 2;
} // namespace

// All stars of a payment leave together and land one by one, because each has a longer flight than
// the one before. Stars 0, 1 and 2 take about 0.93, 1.51 and 1.91 seconds, so the gaps also
// shrink. The time must keep growing with i, since flyStar treats the star with the highest index
// as the last to land.
double OrganizerQuestsTabViewer::starFlightTime(int i) { return std::pow(static_cast<double>(i), 0.75) * 0.583 + 0.928; }

OrganizerQuestsTabViewer::OrganizerQuestsTabViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

// The flag is lowered first: a sparkle callback can still be held by the scheduler, and it checks
// the flag before it uses this object.
OrganizerQuestsTabViewer::~OrganizerQuestsTabViewer() {
    *_alive = false;
    if (Scheduler* s = scheduler()) s->remove(this);
    clearStageObjects();
}

void OrganizerQuestsTabViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_organizerField", _organizerField);
    bindings.bind("_chapterLabelTf", _chapterLabelTf);
    bindings.bind("_chapterDescriptionTf", _chapterDescriptionTf);
    bindings.bind("_progressTf", _progressTf);
    bindings.bind("_filler", _filler);
    bindings.bind("_progressBg", _progressBg);
    bindings.bind("_gift", _gift);
}

// The builder's scheduler is preferred, and the one from the services is used only without a
// builder. Callers must expect null.
Scheduler* OrganizerQuestsTabViewer::scheduler() const {
    return _uiBuilder != nullptr ? &_uiBuilder->scheduler() : (_services != nullptr ? _services->scheduler : nullptr);
}

DisplayObjectContainer* OrganizerQuestsTabViewer::stage() const { return _services != nullptr ? _services->stage : nullptr; }

std::string OrganizerQuestsTabViewer::text(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    return l != nullptr ? l->getLocalizedText(key) : key;
}

// Adds to the known quests and does not replace them. Nulls and quests already present are
// skipped, compared by pointer, and a quest leaves the list only in removeRow.
void OrganizerQuestsTabViewer::setDataProvider(const std::vector<std::shared_ptr<UserQuestData>>& quests) {
    for (const auto& quest : quests) {
        if (quest && std::find(_data.begin(), _data.end(), quest) == _data.end()) _data.push_back(quest);
    }
}

// Compares the new count with the remembered one to decide whether the bar has to move. With 3
// remembered and 4 passed in, a run from 3 to 4 is left pending for updateBar; with nothing
// remembered, the current count is taken and the bar is simply drawn.
void OrganizerQuestsTabViewer::initHeader(std::shared_ptr<const ChapterPrototype> chapter, int current, int max) {
    _chapter = std::move(chapter);
    if (!_remembered) _remembered = current;
    _barPending = *_remembered != current;
    _completed = current;
    _total = max;
}

void OrganizerQuestsTabViewer::show() {
    _completions = 0;
    // While this is -1, completions that arrive during the base class's show() are counted but
    // cannot unlock the tab, since rows and header are not ready yet.
    _layoutTweens = -1;
    BaseComponentViewer::show();
    // Completions counted so far are added to the target, so only later ones bring it closer. With
    // 2 start tweens and 1 early completion the target is 3, and two more are needed.
    _layoutTweens = std::max(0, _startTweensCount) + _completions;
    _shown = true;
    _giftStarted = false;
    if (_filler && !_measured) {
        // The fill's own size, before any mask narrows it.
        _fillerWidth = _filler->width();
        _fillerHeight = _filler->height();
        _measured = true;
    }
    setTouchable(false);

    if (_gift) {
        _gift->setAlpha(1);
        // The previous showing's listener is dropped first, so one tap on the gift sends one
        // event.
        if (_giftListener != 0) _gift->removeEventListener(Button::TRIGGERED, _giftListener);
        _giftListener = _gift->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(EVENT_GIFT_CLICKED); });
        // A plain picture of the gift is kept for the flight, so the button itself can stay in the
        // layout.
        if (!_giftCopy) {
            // The button's up look: its first picture.
            TexturePtr texture;
            for (const auto& child : _gift->children()) {
                if (auto* image = dynamic_cast<Image*>(child.get())) {
                    texture = image->texture();
                    break;
                }
            }
            if (texture) {
                _giftCopy = std::make_shared<Image>(texture);
                _giftCopy->setTouchable(false);
            }
        }
        if (_giftCopy && _gift->parent() != nullptr) {
            _giftCopy->removeFromParent();
            const Rectangle b = _gift->getBounds(_gift.get());
            // The copy is reused between showings and may come back from a flight, so pivot and
            // rotation return to zero before it is placed by its top left corner.
            _giftCopy->setPivotX(0);
            _giftCopy->setPivotY(0);
            _giftCopy->setRotation(0);
            _giftCopy->setSize(b.width, b.height);
            _giftCopy->setScaleX(_gift->scaleX());
            _giftCopy->setScaleY(_gift->scaleY());
            // The bounds are in the button's own space, so its offset is scaled before it is
            // added. A button at x 100 with scale 0.5 and a left edge at -40 puts the copy at 80.
            _giftCopy->setPosition(_gift->x() + b.x * _gift->scaleX(), _gift->y() + b.y * _gift->scaleY());
            _giftCopy->setAlpha(0);
            DisplayObjectContainer* parent = _gift->parent();
            // Inserted at the button's own index, the copy lies directly beneath it, and it stays
            // transparent until startGift swaps the two.
            parent->addChildAt(_giftCopy, parent->getChildIndex(_gift.get()));
        }
    }
    if (_paidRow) _paidRow->setTouchable(false);
    _slidePending = false;
    // The aliasing shared pointer shares ownership of the viewer but points at its IAnimatable
    // part, which is what the scheduler takes. hide() and the destructor remove it again.
    if (Scheduler* s = scheduler()) s->add(std::shared_ptr<IAnimatable>(shared_from_this(), this));
    setAlpha(1);

    // The video row is taken out and, if still wanted, added anew after the quests, so it stays
    // last when new quests have arrived.
    if (_videoAdQuest) {
        const auto found = std::find_if(_rows.begin(), _rows.end(), [this](const auto& row) { return row->userQuestData() == _videoAdQuest; });
        if (found != _rows.end()) {
            (*found)->removeFromParent();
            (*found)->dispose();
            _rows.erase(found);
            nameRows();
        }
        _videoAdQuest.reset();
    }
    // Rows survive from one showing to the next, so only quests without one get a new row.
    for (const auto& quest : _data) {
        const bool hasRow = std::any_of(_rows.begin(), _rows.end(), [&quest](const auto& row) { return row->userQuestData() == quest; });
        if (!hasRow) addRow(quest);
    }
    if (_needShowVideoAdQuest) {
        _videoAdQuest = std::make_shared<UserQuestData>(true);
        addRow(_videoAdQuest);
    }
    showHeader();
    updateBar();
    // This delay counts as one more completion, and readinessStep is tried again when it ends.
    doDelay([this] {
        ++_completions;
        readinessStep();
    }, READY_DELAY);
    // With no start tweens the target is already met, and this call unlocks the tab at once.
    readinessStep();
}

// Ends everything that belongs to the showing. _shown falls first, which makes any later
// readinessStep do nothing.
void OrganizerQuestsTabViewer::hide() {
    _shown = false;
    if (Scheduler* s = scheduler()) {
        s->remove(this);
        for (const auto& row : _rows) s->removeTweens(row.get());
    }
    if (_barTrail) _barTrail->removeFromParent();
    _barTrail.reset();
    // Left set, this flag would make updateBar return early in the next showing.
    _barAnimating = false;
    _giftSequence.reset();
    clearStageObjects();
    BaseComponentViewer::hide();
}

void OrganizerQuestsTabViewer::tweenComplete() {
    BaseComponentViewer::tweenComplete();
    ++_completions;
    if (_layoutTweens >= 0) readinessStep();
}

// Only keeps the countdown to the slide, which startQuestCompleteAnimation reads. The value goes
// below zero once the slide has begun and runs on until _slidePending falls.
void OrganizerQuestsTabViewer::advanceTime(double dt) {
    if (_slidePending) _timeToSlide -= dt;
}

// Can run several times in one showing, after each completion past the target. That is harmless
// for the finished row, because showFinishedRow clears _paidRow and so cannot be entered twice for
// the same payment.
void OrganizerQuestsTabViewer::readinessStep() {
    if (!_shown || _layoutTweens < 0 || _completions < _layoutTweens) return;
    setTouchable(true);
    // A quest paid in an earlier showing that its scenario has finished since.
    if (_paidRow && _currentQuest && _currentQuest->m_state().value_or("") == QuestState::COMPLETED) showFinishedRow();
    setRowsTouchable(true);
}

void OrganizerQuestsTabViewer::showFinishedRow() {
    const auto found = std::find(_rows.begin(), _rows.end(), _paidRow);
    if (found == _rows.end()) {
        _paidRow.reset();
        return;
    }
    _finishedRow = _paidRow;
    _finishedRow->setTouchable(false);
    _paidRow.reset();
    if (const auto& plate = _finishedRow->getStarsBtn()) plate->setVisible(false);
    if (const auto& tick = _finishedRow->completeIcon()) {
        tick->setScale(TICK_SCALE);
        tick->setAlpha(0);
        tick->setVisible(true);
        if (Tween* t = doTween(tick, TICK_TIME, "easeOutBounce")) t->setDelay(TICK_DELAY).animate("alpha", 1).animate("scale", 1);
    }
    std::shared_ptr<OrganizerItemControl> row = _finishedRow;
    if (Tween* fade = doTween(row, ROW_FADE_TIME)) {
        // The callback holds the row itself, so the control stays alive until it has been removed,
        // whatever happens to _finishedRow meanwhile.
        fade->setDelay(ROW_FADE_DELAY).animate("alpha", 0).onComplete([this, row] { removeRow(row); });
    }
    // Kept so that a payment made during the exit can work out how far below the gap its row lies.
    _finishedIndex = static_cast<int>(found - _rows.begin());
    _slidePending = true;
    _timeToSlide = SLIDE_START;
    updateBar();
}

// Unlocking never reaches the paid or the finished row, so neither can be tapped again while its
// payment or exit is under way.
void OrganizerQuestsTabViewer::setRowsTouchable(bool value) {
    for (const auto& row : _rows) row->setTouchable(value && row != _finishedRow && row != _paidRow);
}

void OrganizerQuestsTabViewer::addRow(const std::shared_ptr<UserQuestData>& quest) {
    auto row = std::dynamic_pointer_cast<OrganizerItemControl>(createControl(OrganizerItemControl::CONTROL_NAME));
    if (!row) {
        log(*this, "WARNING :: no row control", OrganizerItemControl::CONTROL_NAME);
        return;
    }
    row->init();
    row->setUserQuestData(quest);
    row->setTouchable(false);
    // The listener captures a raw pointer: a shared one stored in the row's own listener would
    // make the row keep itself alive. onRowTapped uses it only for comparison.
    const OrganizerItemControl* raw = row.get();
    _rowListeners.emplace_back(row, row->addEventListener(Button::TRIGGERED, [this, raw](const Event&) { onRowTapped(raw); }));
    row->setX(0);
    if (const auto& plate = row->getStarsBtn()) plate->setVisible(!quest->isFakeForVideoAd() && row->price() > 0);
    // The new row is not in the list yet, so the list's size is its index. The third row, with a
    // height of 120, goes to y 240; this counts on rows of equal height.
    row->targetY = static_cast<double>(_rows.size()) * row->height();
    row->setY(row->targetY);
    if (_organizerField) _organizerField->addChild(row);
    // Rows beyond the first VISIBLE_ON_ADD start transparent, and removeRow fades them in when
    // they move up far enough.
    if (_rows.size() >= VISIBLE_ON_ADD) row->setAlpha(0);
    _rows.push_back(row);
    nameRows();
}

void OrganizerQuestsTabViewer::nameRows() {
    // By position, so a script finds the first row as "quest_0".
    for (std::size_t k = 0; k < _rows.size(); ++k) _rows[k]->setName("quest_" + std::to_string(k));
}

// Takes the row and its quest out of the lists, then moves the rows below up by one place. Does
// nothing for a row that is no longer listed.
void OrganizerQuestsTabViewer::removeRow(const std::shared_ptr<OrganizerItemControl>& row) {
    const auto found = std::find(_rows.begin(), _rows.end(), row);
    if (found == _rows.end()) return;
    const std::size_t index = static_cast<std::size_t>(found - _rows.begin());
    // Read before dispose(), because the new positions are computed from it.
    const double height = row->height();
    _rows.erase(found);
    if (const auto& quest = row->userQuestData()) {
        if (auto at = std::find(_data.begin(), _data.end(), quest); at != _data.end()) _data.erase(at);
    }
    for (auto it = _rowListeners.begin(); it != _rowListeners.end();) {
        if (it->first == row) {
            row->removeEventListener(Button::TRIGGERED, it->second);
            it = _rowListeners.erase(it);
        } else {
            ++it;
        }
    }
    row->removeFromParent();
    row->dispose();
    nameRows();
    if (_finishedRow == row) _finishedRow.reset();
    // The rows below have just moved up one index, so this keeps their distance to the gap. With
    // the gap at 1, the row at 2 is now at 1 and the gap at 0: still one apart.
    --_finishedIndex;
    const Stage* st = _services != nullptr ? _services->stage : nullptr;
    const bool portrait = st != nullptr && st->stageHeight() > st->stageWidth();
    // Four rows show on an upright stage and two on a wide one; the others are faded to alpha 0 as
    // they move.
    const std::size_t visible = portrait ? 4 : 2;
    double settle = 0;
    for (std::size_t k = index; k < _rows.size(); ++k) {
        const auto& moving = _rows[k];
        const double kk = static_cast<double>(k);
        moving->targetY = kk * height;
        // Lower rows start later and take longer, which makes the list close like a wave. Row 1
        // waits 0.04 seconds and moves for 0.29, ending at 0.33.
        if (Tween* slide = doTween(moving, 0.25 + kk / 25, "easeOutQuadratic")) {
            slide->setDelay(kk / 25).animate("y", moving->targetY).animate("alpha", k < visible ? 1.0 : 0.0);
        }
        // The last row ends last, so the value left after the loop is the length of the whole
        // slide.
        settle = (0.25 + kk / 25) + kk / 25;
    }
    // When the bottom row was removed nothing slides, and the wait is over at once.
    if (index >= _rows.size()) {
        _slidePending = false;
    } else {
        doDelay([this] { _slidePending = false; }, settle);
    }
}

// The index is looked up at the time of the tap because rows shift when others are removed.
// Listeners can turn it back into a quest with rowQuest.
void OrganizerQuestsTabViewer::onRowTapped(const OrganizerItemControl* row) {
    const auto found = std::find_if(_rows.begin(), _rows.end(), [row](const auto& r) { return r.get() == row; });
    if (found == _rows.end()) return;
    dispatchEventWith(ITEM_CLICK, false, Value(static_cast<double>(found - _rows.begin())));
    if (DisplayObjectContainer* st = stage()) st->dispatchEventWith(CLICK_TASK_BUTTON);
}

std::shared_ptr<UserQuestData> OrganizerQuestsTabViewer::rowQuest(std::size_t index) const {
    return index < _rows.size() ? _rows[index]->userQuestData() : nullptr;
}

std::shared_ptr<DisplayObject> OrganizerQuestsTabViewer::getStarsButton() const {
    return _rows.empty() ? nullptr : _rows.front()->getStarsButton();
}

std::shared_ptr<DisplayObject> OrganizerQuestsTabViewer::namedControl(std::string_view name) const {
    if (name == "getStarsButton") return getStarsButton();
    return nullptr;
}

// A chapter that is coming soon shows only its description, with the matching text. For a
// completed chapter the rows are hidden and the label and description texts are left as they
// stand.
void OrganizerQuestsTabViewer::showHeader() {
    if (!_chapter) return;
    if (_chapterLabelTf && !_completeChapter) _chapterLabelTf->setText(text(_chapter->m_ident().value_or("")));
    const bool soon = _chapter->m_isComingSoon();
    if (_gift) _gift->setVisible(!soon);
    if (_chapterLabelTf) _chapterLabelTf->setVisible(!soon);
    for (const auto* part : {&_filler, &_progressBg}) {
        if (*part) (*part)->setVisible(!soon);
    }
    if (_progressTf) _progressTf->setVisible(!soon);
    if (_organizerField) _organizerField->setVisible(!soon && !_completeChapter);
    if (_chapterDescriptionTf) {
        if (soon) {
            _chapterDescriptionTf->setText(text(COMING_SOON));
        } else if (!_completeChapter) {
            _chapterDescriptionTf->setText(text(_chapter->m_description().value_or("")));
        }
    }
}

double OrganizerQuestsTabViewer::maskWidth() const { return _mask ? _mask->width() : _fillerWidth; }

void OrganizerQuestsTabViewer::drawCount(int count, int total) {
    if (_progressTf) _progressTf->setText(std::to_string(count) + "/" + std::to_string(total));
    double ratio = total != 0 ? static_cast<double>(count) / total : 0;
    // Keeps the mask from having zero width, for an empty bar as well as for a total of 0. With a
    // fill 200 wide, 3 of 12 gives 50 and 0 of 12 gives 0.2.
    if (ratio == 0) ratio = 0.001;
    if (!_filler) return;
    _filler->setVisible(!(_chapter && _chapter->m_isComingSoon()));
    // Each call makes a new mask, so a tween still running on an older one no longer moves the
    // bar.
    _mask = std::make_shared<ClipMask>(Rectangle{0, 0, ratio * _fillerWidth, _fillerHeight});
    _filler->setMask(_mask);
}

// Without a pending change the bar is just drawn, and a completed chapter goes straight on to its
// gift. With one, the bar first runs from the remembered count to the new one and the gift
// follows. Calls during the run are turned away, so they cannot redraw the bar in the middle of
// it.
void OrganizerQuestsTabViewer::updateBar() {
    if (!_chapter || _barAnimating) return;
    if (!_completeChapter) drawCount(_completed, _total);
    if (!_barPending) {
        if (_completeChapter && !_giftStarted && !_chapter->m_isComingSoon()) {
            drawCount(_completed, _total);
            startGift();
        }
        return;
    }
    _barPending = false;
    // Must come before the tween below: it sets the bar to the old count and creates the mask that
    // the tween widens. From 3 to 4 of 12 on a 200 wide fill, the mask goes from 50 to about 66.7.
    drawCount(*_remembered, _total);
    _barAnimating = true;
    double ratio = _total != 0 ? static_cast<double>(_completed) / _total : 0;
    if (ratio == 0) ratio = 0.001;
    ApplicationServices* s = _services;
    if (_filler) {
        // Both ends are taken at half the fill's height and in global coordinates, since the trail
        // is created on the stage.
        const Point left = _filler->localToGlobal(Point{0, _fillerHeight / 2});
        const Point right = _filler->localToGlobal(Point{ratio * _fillerWidth, _fillerHeight / 2});
        doDelay([this, s, left, right] {
            if (s == nullptr || s->trails == nullptr || s->stage == nullptr) return;
            _barTrail = s->trails->create(*s->stage, static_cast<std::int32_t>(left.x), static_cast<std::int32_t>(left.y),
                                          static_cast<std::int32_t>(right.x), static_cast<std::int32_t>(right.y), 1.0);
        }, 1.0);
    }
    if (_mask) {
        if (Tween* fill = doTween(_mask, BAR_TIME)) fill->animate("width", ratio * _fillerWidth);
    }
    doDelay([s] {
        if (s != nullptr && s->sound != nullptr) s->sound->playSound("progress_bar");
    }, 1.0);
    // Set to the same time as the fill's tween, so the number changes when the bar arrives. Only
    // then may the gift start.
    doDelay([this] {
        drawCount(_completed, _total);
        _barAnimating = false;
        _remembered.reset();
        if (_completeChapter && !_giftStarted) startGift();
    }, BAR_TIME);
}

// Runs a trail over the full width of the bar, whatever the progress is.
void OrganizerQuestsTabViewer::playBarTrail() {
    ApplicationServices* s = _services;
    if (!_filler || s == nullptr || s->trails == nullptr || s->stage == nullptr) return;
    const Point left = _filler->localToGlobal(Point{0, _fillerHeight / 2});
    const Point right = _filler->localToGlobal(Point{_fillerWidth, _fillerHeight / 2});
    _barTrail = s->trails->create(*s->stage, static_cast<std::int32_t>(left.x), static_cast<std::int32_t>(left.y),
                                  static_cast<std::int32_t>(right.x), static_cast<std::int32_t>(right.y), 1.0);
}

// Locks the tab and returns the seconds until the stars leave, so the caller can time itself by
// it. The paid row is remembered for the readiness step that later finds its quest completed.
double OrganizerQuestsTabViewer::startQuestCompleteAnimation(Point starsStartGlobalPos, const std::shared_ptr<UserQuestData>& quest) {
    setTouchable(false);
    const auto found = std::find_if(_rows.begin(), _rows.end(), [&quest](const auto& row) { return row->userQuestData() == quest; });
    // With no row there is nothing to fly to, but the end event is still sent, so a listener
    // waiting for it can go on.
    if (found == _rows.end()) {
        log(*this, "a payment for a quest without a row", quest ? quest->m_ident().value_or("") : "");
        _currentQuest = quest;
        doDelay([this, quest] { dispatchEventWith(EVENT_STARS_ANIMATION_ENDED); }, 0.0);
        return 0;
    }
    _paidRow = *found;
    _currentQuest = quest;
    const int k = static_cast<int>(found - _rows.begin());
    // While rows are sliding the stars wait for theirs, half a second more for each place below
    // the gap. With 0.4 seconds left to the slide and a row one place below, that is 0.9; a sum
    // below zero means no wait.
    const double delay = _slidePending ? std::max(0.0, _timeToSlide + 0.5 * (k - _finishedIndex)) : 0.0;
    std::shared_ptr<OrganizerItemControl> row = _paidRow;
    if (delay > 0) {
        doDelay([this, row, quest, starsStartGlobalPos] { startStars(row, quest, starsStartGlobalPos); }, delay);
    } else {
        startStars(row, quest, starsStartGlobalPos);
    }
    return delay;
}

void OrganizerQuestsTabViewer::startStars(const std::shared_ptr<OrganizerItemControl>& row, std::shared_ptr<UserQuestData> quest, Point from) {
    const int n = row->price();
    if (n <= 0) {
        // Nothing to fly: the flight ends at once, so the book does not stay locked.
        dispatchEventWith(EVENT_STARS_ANIMATION_ENDED);
        return;
    }
    // The target is read here, after any wait, because the row may have slid in the meantime.
    Point to = row->getStarGlobalPos();
    if (DisplayObjectContainer* st = stage()) {
        // The stars become children of the stage, so both points are converted to its coordinates
        // before the aim offset is added.
        from = st->globalToLocal(from);
        to = st->globalToLocal(to);
    }
    to.x += STAR_AIM_X;
    to.y += STAR_AIM_Y;
    for (int i = 0; i < n; ++i) flyStar(row, quest, i, n, from, to);
}

// Flies one star and counts it off on landing. Without a stage or a texture only the picture is
// missing: the timer below still lowers the price and sends the end event.
void OrganizerQuestsTabViewer::flyStar(const std::shared_ptr<OrganizerItemControl>& row, const std::shared_ptr<UserQuestData>& quest, int i,
                                       int n, Point from, Point to) {
    DisplayObjectContainer* st = stage();
    Scheduler* s = scheduler();
    const TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(STAR_TEXTURE) : nullptr;
    const double time = starFlightTime(i);
    std::shared_ptr<Image> star;
    if (st != nullptr && texture) {
        star = std::make_shared<Image>(texture);
        star->setTouchable(false);
        star->setPivotX(star->width() / 2);
        star->setPivotY(star->height() / 2);
        star->setPosition(from.x, from.y);
        st->addChild(star);
        _flyingStars.push_back(star);
        if (Tween* fly = doTween(star, time, "easeInQuadratic")) fly->animate("x", to.x).animate("y", to.y);
        if (s != nullptr) {
            // The frame callback holds only weak pointers, so it neither prolongs the star's life
            // nor relies on the tab still existing. A star already taken off the stage leaves no
            // more sparkles.
            std::weak_ptr<Image> followed = star;
            auto frames = std::make_shared<int>(0);
            std::weak_ptr<bool> alive = _alive;
            Enterframer::create(*s, [this, followed, frames, alive](Enterframer*) {
                auto a = alive.lock();
                auto object = followed.lock();
                if (!a || !*a || !object || object->parent() == nullptr) return;
                // Counts from 0, so sparkles come on frames 0, 4, 8 and so on.
                if ((*frames)++ % SPARKLE_EVERY == 0) addSparkle(Point{object->x(), object->y()});
            }, time * TRAIL_SHARE);
        }
    } else {
        log(*this, "no star picture", STAR_TEXTURE);
    }
    doDelay([this, row, quest, star, i, n] {
        if (star) {
            removeStageObject(star);
            // Flying stars have their own list, which removeStageObject does not touch.
            _flyingStars.erase(std::remove(_flyingStars.begin(), _flyingStars.end(), star), _flyingStars.end());
        }
        // Star 0 counts as one paid. For a price of 3 the plate shows 2, 1 and 0, and the last
        // landing hides it just before the end event.
        row->setRemovedStars(i + 1);
        if (i == n - 1) dispatchEventWith(EVENT_STARS_ANIMATION_ENDED);
    }, time);
}

void OrganizerQuestsTabViewer::addSparkle(Point at) {
    DisplayObjectContainer* st = stage();
    const TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(SPARKLE_TEXTURE) : nullptr;
    if (st == nullptr || !texture) return;
    auto sparkle = std::make_shared<Image>(texture);
    sparkle->setTouchable(false);
    sparkle->setPivotX(sparkle->width() / 2);
    sparkle->setPivotY(sparkle->height() / 2);
    // Without a random source 0.5 gives no sideways shift; otherwise values from 0 to 1 spread the
    // sparkle from -20 to +20.
    const double r = _random ? _random() : 0.5;
    sparkle->setPosition(at.x + (r * 2 - 1) * SPARKLE_SPREAD, at.y);
    sparkle->setAlpha(SPARKLE_ALPHA);
    sparkle->setScale(0);
    // Placed just under the topmost child of the stage; the max covers a stage without children.
    st->addChildAt(sparkle, std::max(0, st->numChildren() - 1));
    _stageObjects.push_back(sparkle);
    std::shared_ptr<DisplayObject> object = sparkle;
    if (Tween* grow = doTween(sparkle, SPARKLE_GROW)) {
        // Grows for 0.4 seconds and shrinks for 0.2, then leaves the stage. If no shrinking tween
        // can be had, it is removed straight away.
        grow->animate("scale", SPARKLE_SCALE).onComplete([this, object] {
            if (Tween* shrink = doTween(object, SPARKLE_SHRINK)) {
                shrink->animate("scale", 0).onComplete([this, object] { removeStageObject(object); });
            } else {
                removeStageObject(object);
            }
        });
    }
}

void OrganizerQuestsTabViewer::startGift() {
    // Raised before anything else so that further updateBar calls in this showing do not start a
    // second gift; show() lowers it again.
    _giftStarted = true;
    Scheduler* s = scheduler();
    // A missing copy or scheduler skips the flight but not its result: giftLanded still sends the
    // event that the chapter's end depends on.
    if (!_giftCopy || s == nullptr) {
        log(*this, "no gift to fly; the chapter is paid without it");
        giftLanded();
        return;
    }
    _giftCopy->setAlpha(1);
    if (_gift) _gift->setAlpha(0);
    _giftSequence = std::make_unique<GiftTweensSequence>(*s, _giftCopy, _bursts, stage());
    _giftSequence->addEventListener(GiftTweensSequence::COMPLETE, [this](const Event&) {
        // Not destroyed inside its own event.
        doDelay([this] { flyGift(); }, 0.0);
    });
    _giftSequence->start();
}

// Second half of the gift's way: it leaves the tab for the stage, above a dark cover, and moves to
// the centre while growing to GIFT_SCALE.
void OrganizerQuestsTabViewer::flyGift() {
    _giftSequence.reset();
    DisplayObjectContainer* st = stage();
    const Stage* real = _services != nullptr ? _services->stage : nullptr;
    if (st == nullptr || real == nullptr || !_giftCopy) {
        giftLanded();
        return;
    }
    const double w = real->stageWidth(), h = real->stageHeight();
    // Added before the gift, so the cover darkens what is already on the stage and the gift stays
    // in front.
    _cover = std::make_shared<Quad>(w, h, 0x000000);
    _cover->setAlpha(GIFT_COVER_ALPHA);
    st->addChild(_cover);
    _stageObjects.push_back(_cover);
    // An object's position is where its pivot lies in the parent, so the pivot's stage position
    // keeps the gift from jumping when it changes parents. It has to be measured before the gift
    // is detached.
    const Point base = st->globalToLocal(_giftCopy->localToGlobal(Point{_giftCopy->pivotX(), _giftCopy->pivotY()}));
    const double scaleX = _giftCopy->scaleX(), scaleY = _giftCopy->scaleY();
    _giftCopy->removeFromParent();
    st->addChild(_giftCopy);
    _giftCopy->setPosition(base.x, base.y);
    _giftCopy->setScaleX(scaleX);
    _giftCopy->setScaleY(scaleY);
    _stageObjects.push_back(_giftCopy);
    // The vertical move slows towards its end while the sideways one uses the default easing, so
    // they are two tweens. Both last equally long, and only the second reports the landing.
    if (Tween* fall = doTween(_giftCopy, GIFT_FALL_TIME, "easeOut")) fall->animate("y", h / 2);
    if (Tween* side = doTween(_giftCopy, GIFT_FALL_TIME)) {
        side->animate("x", w / 2).animate("scaleX", GIFT_SCALE).animate("scaleY", GIFT_SCALE).onComplete([this] { giftLanded(); });
    }
}

// Reached after the flight and also from every case where the flight is impossible, so
// GIFT_FLY_COMPLETE is sent either way. The event carries the chapter's first reward, or an empty
// value if there is none.
void OrganizerQuestsTabViewer::giftLanded() {
    if (_giftCopy) removeStageObject(_giftCopy);
    Value reward;
    if (_chapter && !_chapter->m_rewards().empty() && _chapter->m_rewards().front()) {
        reward = Value::object();
        _chapter->m_rewards().front()->writeExternal(reward);
    }
    // Without a reward the cover goes too, and the tab's controller closes the chapter itself.
    if (_cover) removeStageObject(_cover);
    _cover.reset();
    dispatchEventWith(GIFT_FLY_COMPLETE, false, reward);
}

void OrganizerQuestsTabViewer::removeStageObject(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    object->removeFromParent();
    _stageObjects.erase(std::remove(_stageObjects.begin(), _stageObjects.end(), object), _stageObjects.end());
}

// Detaches whatever still hangs on the stage. The gift copy remains held by _giftCopy, and the
// next show() puts it back beside the button.
void OrganizerQuestsTabViewer::clearStageObjects() {
    for (const auto& object : _stageObjects) object->removeFromParent();
    for (const auto& object : _flyingStars) object->removeFromParent();
    _stageObjects.clear();
    _flyingStars.clear();
    _cover.reset();
}

} // namespace wsp
