/*
 * Plays a dialog replica by replica, typing the text into a bubble, standing characters on its top
 * edge and showing extra pictures and popups. init picks the dialog, show resets the state, and
 * when the opening tweens are done tweenComplete starts the first replica and joins the scheduler,
 * whose ticks drive typing and the tap cooldown. A tap either completes the text or moves to the
 * next replica; after the last one the layout fades and COMPLETE is sent. Character pictures have
 * to come from a subclass.
 */
#include "map/windows/DialogComponentViewer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/utils/FormatStringUtils.h"
#include "data/dialog/DialogCharacterStateProto.h"
#include "data/dialog/DialogProto.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "data/dialog/DialogReplicaProto.h"
#include "map/windows/DialogComponentViewerEvent.h"
#include "map/windows/DialogNotificationControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

// Taps are ignored for these times after the dialog starts, after a tap that completes the text
// and after one that moves on. The middle one is the longest, so a double tap that completes a
// text doesn't also skip it unread.
constexpr double TOUCH_COOLDOWN_START = 0.25;
constexpr double TOUCH_COOLDOWN_COMPLETE = 0.45;
constexpr double TOUCH_COOLDOWN_NEXT = 0.2;
constexpr double BUBBLE_FADE = 0.3;
constexpr double PROMPT_AFTER = 5;
constexpr double POPUP_SLIDE = 0.618;
constexpr double POPUP_Y = 105;
constexpr double BUBBLE_MARGIN = 10;
// Searched without the closing bracket, because attributes may follow the tag's name.
constexpr const char* FONT_OPEN = "<font";
constexpr const char* FONT_CLOSE = "</font";
constexpr const char* FONT_END = "</font>";

// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx. In the
// two bytes C3 A9, C3 gives C0 and is a first byte, while A9 gives 80 and belongs to the one
// before.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool blank(char c) { return c == ' ' || c == '\n'; }

Value replicaData(const std::string& id) { return Value::object({{"replicaIdent", id}}); }

} // namespace

DialogComponentViewer::DialogComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    _touchListener = addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        if (const TouchEvent* t = TouchEvent::from(e)) onTouch(*t);
    });
}

void DialogComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_bubbleLayout", _bubbleLayout);
    bindings.bind("_replicaBg", _replicaBg);
    bindings.bind("_replicaTf", _replicaTf);
    bindings.bind("_arrowComplete", _arrowComplete);
    bindings.bind("_nameGroup", _nameGroup);
    bindings.bind("_nameTf", _nameTf);
    bindings.bind("_tailBg", _tailBg);
    bindings.bind("_clickTf", _clickTf);
}

void DialogComponentViewer::init(const std::string& dialogId, const DialogPrototypesCollection* dialogsCollection,
                                 ScenarioResourcesStorage* resourcesStorage) {
    _dialogId = dialogId;
    _dialogs = dialogsCollection;
    _resources = resourcesStorage;
    // An unknown id or a missing collection leaves this null. The window still opens then, with an
    // error text, and a tap closes it.
    _dialog = _dialogs != nullptr ? _dialogs->getDialogByIdent(dialogId) : nullptr;
}

std::string DialogComponentViewer::text(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    return l != nullptr ? l->getLocalizedText(key) : key;
}

// The key joins the dialog's and the replica's idents: dialog "d1" and replica "r2" look up
// "d1_r2". The replica events carry the same string.
std::string DialogComponentViewer::getTextForReplica(const DialogReplicaProto& replica) const {
    return text(_dialogId + "_" + replica.m_ident().value_or(""));
}

std::string DialogComponentViewer::getTextForCharacter(const std::string& charIdent) const { return text("character_" + charIdent); }

// placeCharacter comes here for any character whose image the collection knows, so this version
// must be overridden before such a dialog is played. A null picture from an override is treated as
// an unknown character.
std::shared_ptr<DisplayObject> DialogComponentViewer::getCharacterDisplay(const std::string&, const std::string&) {
    throw std::logic_error("Not implemented Error");
}

double DialogComponentViewer::stageWidth() const { return _uiBuilder != nullptr ? _uiBuilder->stage().stageWidth() : 1024; }
double DialogComponentViewer::stageHeight() const { return _uiBuilder != nullptr ? _uiBuilder->stage().stageHeight() : 650; }

std::shared_ptr<DisplayObject> DialogComponentViewer::pictureAt(const std::string& position) const {
    const auto found = _pictures.find(position);
    return found != _pictures.end() ? found->second.picture : nullptr;
}

void DialogComponentViewer::fitTouchArea() {
    // The window takes a touch anywhere: a clear cover under the layout.
    if (!_touchArea) {
        _touchArea = std::make_shared<Quad>(1, 1, 0x000000);
        _touchArea->setAlpha(0);
    }
    _touchArea->setSize(stageWidth(), stageHeight());
    if (_touchArea->parent() != this) addChildAt(_touchArea, 0);
}

void DialogComponentViewer::fitBubble() {
    // A stage narrower than the bubble and its margins gets the bubble shrunk to fit.
    if (!_bubbleLayout || !_replicaBg || _replicaBg->width() <= 0) return;
    const double width = _replicaBg->width();
    // A bubble 800 wide on a stage 600 wide gets (600 - 20) / 800 = 0.725; on a wide stage the
    // limit of 1 keeps it from growing.
    _bubbleLayout->setScale(std::min(1.0, (stageWidth() - 2 * BUBBLE_MARGIN) / width));
}

void DialogComponentViewer::show() {
    resize();
    _pictures.clear();
    fitTouchArea();
    fitBubble();
    // The last dialog faded the layout out; every dialog opens on an opaque one.
    if (_layout) {
        // A fade left over from finish would pull the layout back to transparent and send COMPLETE
        // into the new dialog.
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_layout);
        _layout->setAlpha(1);
    }
    // Touches stay off while the window opens; tweenComplete turns them on again.
    setTouchable(false);
    _takingTouches = true;
    _replica.reset();
    _replicaIndex = -1;
    _replicaText.clear();
    _wordSource.clear();
    _typed = 0;
    _previousLines = 0;
    if (_replicaTf) {
        _replicaTf->setHtmlText(true);
        _replicaTf->setVAlign(VAlign::Top);
        _replicaTf->setText("");
    }
    if (_arrowComplete) _arrowComplete->setVisible(false);
    if (_nameGroup) _nameGroup->setAlpha(0);
    if (!_dialog) {
        if (_replicaTf) _replicaTf->setText(ERROR_TEXT + _dialogId);
        if (_bubbleLayout) _bubbleLayout->setAlpha(1);
        if (_clickTf) _clickTf->setAlpha(0);
        BaseComponentViewer::show();
        startWithoutLayout();
        return;
    }
    // Read once, before the first dialog plays: advanceTime moves the arrow and turnNameTag moves
    // the name, so a later show would take shifted places for the original ones.
    if (!_firstShowTaken && _arrowComplete && _nameGroup) {
        _arrowBaseY = _arrowComplete->y();
        _nameInset = _nameGroup->x();
        _firstShowTaken = true;
    }
    // The first replica fades the bubble in, unless it hides its text field.
    if (_bubbleLayout) _bubbleLayout->setAlpha(0);
    if (_clickTf) {
        _clickTf->setAlpha(0);
        _clickTf->setTouchable(false);
        _clickTf->setText(text("general_click_to_continue"));
    }
    BaseComponentViewer::show();
    startWithoutLayout();
}

void DialogComponentViewer::startWithoutLayout() {
    // Without its layout the base starts nothing; the dialog still runs, so taps end it and a
    // waiting scenario goes on.
    if (componentConfig()) return;
    // Stands in for a single opening tween, so the dialog starts through the same path as with a
    // layout.
    _startTweensCount = 1;
    tweenComplete();
}

void DialogComponentViewer::tweenComplete() {
    BaseComponentViewer::tweenComplete();
    // While opening tweens are still counted the dialog must not start; only the last one to end
    // gets past this.
    if (_startTweensCount > 0) return;
    setTouchable(true);
    // Laid out first: the anchors place the bubble only when the layout validates.
    if (_layout) _layout->validate();
    // Taken in the viewer's own coordinates and needed before the first replica, because
    // characters and extra pictures are placed from these bounds.
    if (_replicaBg) _bubbleBounds = _replicaBg->getBounds(this);
    _cooldown = TOUCH_COOLDOWN_START;
    // gotoNextReplica steps forward before it reads, so -1 makes it open replica 0.
    _replicaIndex = -1;
    _replica.reset();
    gotoNextReplica();
    joinScheduler();
}

// The scheduler gets a weak pointer, so being scheduled doesn't keep a closed window alive. The
// flag keeps the viewer from being added twice.
bool DialogComponentViewer::joinScheduler() {
    if (_uiBuilder == nullptr || _inScheduler) return _inScheduler;
    auto self = std::dynamic_pointer_cast<DialogComponentViewer>(shared_from_this());
    if (!self) return false;
    _uiBuilder->scheduler().add(std::weak_ptr<IAnimatable>(self));
    _inScheduler = true;
    return true;
}

void DialogComponentViewer::leaveScheduler() {
    if (_uiBuilder != nullptr && _inScheduler) _uiBuilder->scheduler().remove(this);
    _inScheduler = false;
}

void DialogComponentViewer::hide() {
    for (auto& [position, standing] : _pictures) {
        if (!standing.picture) continue;
        // Tweens go before the picture does, so no fade callback is left to run on a window that
        // is down.
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(standing.picture);
        standing.picture->removeFromParent();
    }
    _pictures.clear();
    _takingTouches = false;
    leaveScheduler();
    if (_additionalImage) {
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_additionalImage);
        _additionalImage->setAlpha(0);
        _additionalImage->removeFromParent();
    }
    // Popups still sliding away go with the window.
    if (_popup) _leavingPopups.push_back(_popup);
    _popup.reset();
    for (const auto& popup : _leavingPopups) {
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(popup);
        popup->removeFromParent(true);
    }
    _leavingPopups.clear();
    BaseComponentViewer::hide();
}

void DialogComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    fitTouchArea();
    fitBubble();
    // The popup keeps its side of the new stage.
    if (_popup && (_popupSide == "left" || _popupSide == "right")) {
        // A slide still running aims at a place worked out for the old stage width, so it is
        // stopped and the popup put straight at its end. On the right of a stage 1000 wide, a
        // popup 300 wide lands at 680.
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_popup);
        _popup->setX(_popupSide == "left" ? 20 : stageWidth() - _popup->width() - 20);
    }
    // Outside the scheduler no replica is playing, so there are no characters to place again; the
    // next start measures the bubble itself.
    if (!_inScheduler || !_replicaBg) return;
    // The bubble moved with the stage: the characters stand on it again.
    if (_layout) _layout->validate();
    _bubbleBounds = _replicaBg->getBounds(this);
    for (auto& [position, standing] : _pictures) {
        if (standing.picture && standing.picture->parent() != nullptr) standOnBubble(*standing.picture, position, standing.scaleX);
    }
}

// Puts the picture's feet at the bubble's top corner on its side, three units below the edge so it
// overlaps, then sets the facing and keeps it on the stage. The picture must already have a
// parent, since the place is worked out in the parent's coordinates; without one nothing happens.
void DialogComponentViewer::standOnBubble(DisplayObject& picture, const std::string& position, double scaleX) {
    DisplayObjectContainer* holder = picture.parent();
    if (holder == nullptr) return;
    const bool right = position == "right";
    const Point at = holder->globalToLocal(localToGlobal({right ? _bubbleBounds.right() : _bubbleBounds.x, _bubbleBounds.y + 3}));
    picture.setPosition(at.x, at.y);
    // The pictures' origin is at the feet on the side that faces the bubble: a mirrored
    // character turns where it stands instead of swinging out around its feet.
    const double facingIn = right ? -1.0 : 1.0;
    // The facing towards the bubble is measured first as the place to fill. A picture 200 wide
    // with its feet at x 100 on the left spans 100 to 300; mirrored it would span -100 to 100, so
    // x moves by 200 and it spans 100 to 300 again.
    picture.setScaleX(facingIn);
    const Rectangle standing = picture.getBounds(holder);
    picture.setScaleX(scaleX);
    if (scaleX != facingIn) picture.setX(picture.x() + standing.x - picture.getBounds(holder).x);
    // A narrow stage's bubble spans it: the character is kept whole on the stage.
    const double left = holder->globalToLocal(localToGlobal({0, 0})).x;
    const double end = holder->globalToLocal(localToGlobal({stageWidth(), 0})).x;
    const Rectangle now = picture.getBounds(holder);
    if (now.x < left) {
        picture.setX(picture.x() + left - now.x);
    } else if (now.right() > end) {
        // The shift stops at the left edge. On a stage of 0 to 300, a picture at 150 to 400 moves
        // by 100 to end at 300; one at 100 to 450 needs 150 but moves only 100, so its left side
        // stays visible and the right is cut.
        picture.setX(picture.x() - std::min(now.right() - end, now.x - left));
    }
}

void DialogComponentViewer::onTouch(const TouchEvent& event) {
    // A tap counts on release. _takingTouches turns false when the dialog ends, so taps during the
    // closing fade can't end it a second time.
    if (!_takingTouches || !touchable() || event.getTouch(*this, TouchPhase::Ended) == nullptr) return;
    if (_cooldown > 0) return;
    if (!_dialog) {
        _takingTouches = false;
        if (Tween* fade = _layout ? doTween(_layout, CHARACTER_APPEARING_TIME) : nullptr) {
            fade->animate("alpha", 0).onComplete([this] { dispatchEventWith(COMPLETE); });
        } else {
            dispatchEventWith(COMPLETE);
        }
        return;
    }
    const int length = static_cast<int>(_replicaText.size());
    if (_typed < length) {
        // Leaves the last byte for typeOne, which writes the text field: with 40 bytes this sets
        // 39, and the next tick shows the whole text and makes it 40.
        _typed = length - 1;
        _cooldown = TOUCH_COOLDOWN_COMPLETE;
        return;
    }
    _cooldown = TOUCH_COOLDOWN_NEXT;
    gotoNextReplica();
}

// Leaves the current replica and opens the next one, or ends the dialog. It is called at the
// start, by a tap, and by the controller when a letter closes.
void DialogComponentViewer::gotoNextReplica() {
    _typedOutTime = 0;
    if (_clickTf) _clickTf->setAlpha(0);
    if (!_dialog) return;
    // A dialog without replicas has nothing to wait for: it ends at once.
    if (_dialog->m_replicas().empty()) {
        if (_takingTouches) finish();
        return;
    }
    if (_popup) {
        std::shared_ptr<DialogNotificationControl> popup = std::move(_popup);
        _popup.reset();
        const double by = _popupSide == "left" ? -400 : _popupSide == "right" ? 300 : 0;
        // The list holds the popup while it slides out, so hide can still find it and stop the
        // slide. The callback has only a weak pointer and does nothing when the popup is already
        // gone.
        _leavingPopups.push_back(popup);
        if (Tween* slide = doTween(popup, POPUP_SLIDE, "easeIn")) {
            std::weak_ptr<DialogNotificationControl> weak = popup;
            slide->animate("x", popup->x() + by).onComplete([this, weak] {
                auto gone = weak.lock();
                if (!gone) return;
                std::erase(_leavingPopups, gone);
                gone->removeFromParent(true);
            });
        }
    }
    // Sent before the index moves, while _replica is still the old one, so the last replica is
    // reported as left too.
    if (_replica) dispatchEventWith(DialogComponentViewerEvent::REPLICA_HIDE, false, replicaData(_dialogId + "_" + _replica->m_ident().value_or("")));
    ++_replicaIndex;
    if (_replicaIndex >= static_cast<int>(_dialog->m_replicas().size())) {
        finish();
        return;
    }
    _replica = _dialog->m_replicas()[static_cast<std::size_t>(_replicaIndex)];
    // A null entry plays as an empty replica, so the code below has an object to read.
    if (!_replica) _replica = std::make_shared<DialogReplicaProto>();
    const DialogReplicaProto& replica = *_replica;
    // The replica's whole record travels with the event and becomes the letter window's
    // parameters. The replica is still set up behind the letter, and the dialog reads on when the
    // letter closes.
    if (!isNullOrEmpty(replica.m_letterId())) {
        Value record;
        replica.writeExternal(record);
        dispatchEventWith(DialogComponentViewerEvent::LETTER, false, std::move(record));
    }
    _replicaText = getTextForReplica(replica);
    // A "<" after the last ">" opens no tag: the word searches see it as a plain character.
    _wordSource = _replicaText;
    // Swapping one byte for another keeps both strings the same length, so an index found in
    // _wordSource fits _replicaText. The text "<b>a</b> 1 < 2" is searched as "<b>a</b> 1 _ 2".
    const std::size_t lastClose = _wordSource.rfind('>');
    for (std::size_t i = lastClose == std::string::npos ? 0 : lastClose + 1; i < _wordSource.size(); ++i) {
        if (_wordSource[i] == '<') _wordSource[i] = '_';
    }
    _typed = 0;
    _previousLines = 0;
    if (_bubbleLayout) {
        if (Tween* fade = doTween(_bubbleLayout, BUBBLE_FADE)) fade->animate("alpha", replica.m_hideTextField() ? 0 : 1);
    }
    if (_replicaTf) {
        // Centred on the bubble as the whole text will stand.
        _replicaTf->setText(_replicaText);
        // For a background at y 100 and 200 high, with text 80 high, the field goes to 100 + 100 -
        // 40 = 160. Placing it once for the full text keeps the first lines from moving up as more
        // are typed.
        const Rectangle lines = _replicaTf->textBounds();
        if (_replicaBg) _replicaTf->setY(_replicaBg->y() + _replicaBg->height() / 2 - lines.height / 2);
        _replicaTf->setText("");
    }
    if (_arrowComplete) _arrowComplete->setVisible(false);
    placeCharacters(replica);
    updateExtraPicture(replica);
    // Sent last, so a listener finds the new replica's text and characters already set.
    dispatchEventWith(DialogComponentViewerEvent::REPLICA_SHOW, false, replicaData(_dialogId + "_" + replica.m_ident().value_or("")));
}

void DialogComponentViewer::finish() {
    // Taps stop before the fade starts, so COMPLETE isn't asked for again while the layout fades.
    _takingTouches = false;
    _replica.reset();
    if (Tween* fade = _layout ? doTween(_layout, CHARACTER_APPEARING_TIME) : nullptr) {
        fade->animate("alpha", 0).onComplete([this] { dispatchEventWith(COMPLETE); });
    } else {
        // An empty dialog gets here while tweenComplete is still starting it, so COMPLETE goes
        // through the frame delay and not straight out of this call.
        doDelayByFrames([this] { dispatchEventWith(COMPLETE); }, 0);
    }
    // The extra picture is a child of the viewer and not of the layout, so it needs a fade of its
    // own.
    if (_additionalImage && _additionalImage->parent() != nullptr && _additionalImage->alpha() > 0) {
        if (Tween* fade = doTween(_additionalImage, CHARACTER_APPEARING_TIME)) fade->animate("alpha", 0);
    }
}

void DialogComponentViewer::advanceTime(double time) {
    // Counted down before the check for empty text, because the error window has no replica text
    // and still needs its cooldown to run out before a tap can close it.
    if (_cooldown > 0) _cooldown -= time;
    if (_replicaText.empty()) return;
    const int length = static_cast<int>(_replicaText.size());
    if (_typed >= length) {
        _arrowPhase += 3 * time;
        // About a quarter turn of the sine: the arrow goes from 20 above its base to 10 above it,
        // then jumps back and starts again.
        if (_arrowPhase > 1.57) _arrowPhase = 0;
        if (_arrowComplete) {
            _arrowComplete->setY(_arrowBaseY + 10 * std::sin(_arrowPhase) - 20);
            _arrowComplete->setVisible(true);
        }
        _typedOutTime += time;
        // The prompt waits for 5, then pulses between 0 and 0.75: it is brightest near 6.57 and
        // gone again near 8.14.
        if (_clickTf) _clickTf->setAlpha(_typedOutTime > PROMPT_AFTER ? 0.75 * std::fabs(std::sin(_typedOutTime - PROMPT_AFTER)) : 0);
        return;
    }
    typeOne();
}

// Types one more character, counted in bytes of _replicaText, so _typed can grow by more than one
// when a tag or a character of several bytes is passed. The field is given the whole visible start
// of the text again at each call.
void DialogComponentViewer::typeOne() {
    const std::string& source = _replicaText;
    const int length = static_cast<int>(source.size());
    int i = _typed;
    // A character of several bytes is typed whole.
    while (i + 1 < length && continuation(source[static_cast<std::size_t>(i) + 1])) ++i;
    std::string shown = source.substr(0, static_cast<std::size_t>(i) + 1);
    // The word is measured ahead only past the first ten bytes, inside a word and before the last
    // byte.
    bool lookAhead = shown.size() > 10 && !blank(shown.back()) && i < length - 1;
    const std::size_t open = shown.rfind('<');
    const std::size_t close = shown.rfind('>');
    // A tag that has begun is passed in one step, so half a tag never shows as text. In
    // "<b>Hi</b>" the first call finds the closing bracket at 2, shows "<b>" and sets _typed to 3.
    if (open != std::string::npos && (close == std::string::npos || open > close)) {
        const std::size_t end = source.find('>', open);
        // Without a later ">" the "<" is only a character.
        if (end != std::string::npos) {
            lookAhead = false;
            i = static_cast<int>(end);
            shown = source.substr(0, end + 1);
        }
    }
    const std::size_t fontOpen = shown.rfind(FONT_OPEN);
    const std::size_t fontClose = shown.rfind(FONT_CLOSE);
    // The visible part can stop inside a font tag's content. A closing tag is added to the strings
    // given to the field, not to _replicaText, so the count of typed bytes stays right.
    const bool closeFont = fontOpen != std::string::npos && (fontClose == std::string::npos || fontOpen > fontClose);
    if (closeFont) shown += FONT_END;
    if (_replicaTf && lookAhead) {
        // Measures the text up to the end of the current word. If that takes one more line, a
        // break goes in before the word, so it starts on the new line and doesn't jump there half
        // typed.
        int wordEnd = FormatStringUtils::getNextWordIndexIgnoreHTML(_wordSource, i);
        if (wordEnd < 0) wordEnd = length - 1;
        std::string measured = source.substr(0, static_cast<std::size_t>(wordEnd) + 1);
        if (closeFont) measured += FONT_END;
        _replicaTf->setText(std::move(measured));
        const int lines = _replicaTf->numLines();
        if (lines > _previousLines) {
            const int start = FormatStringUtils::getStartWordIndexIgnoreHTML(_wordSource, i);
            // At the text's start a break would only push everything down.
            if (start > 0 && source[static_cast<std::size_t>(start) - 1] != '\n') {
                // The break goes into both sources and the visible text, and i moves with it. If
                // "world" in "Hello brave world" wraps and starts at 12, the text becomes "Hello
                // brave \nworld", i goes from 12 to 13 and _typed ends at 14.
                _replicaText.insert(static_cast<std::size_t>(start), "\n");
                _wordSource.insert(static_cast<std::size_t>(start), "\n");
                shown.insert(static_cast<std::size_t>(start), "\n");
                ++i;
            }
            _previousLines = lines;
        }
    } else if (_replicaTf) {
        // The field still holds the text of the call before, so a line break typed right now has
        // to be added to its count.
        _previousLines = _replicaTf->numLines() + (_replicaText[static_cast<std::size_t>(i)] == '\n' ? 1 : 0);
    }
    // Needed even when no break was made, as the measuring above left the longer text in the
    // field.
    if (_replicaTf) _replicaTf->setText(std::move(shown));
    _typed = i + 1;
}

void DialogComponentViewer::placeCharacters(const DialogReplicaProto& replica) {
    // Places the new replica doesn't use are cleared first and without a fade. Entries that stay
    // tell placeCharacter who already stands there.
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (replica.getCharacterAtPosition(it->first)) {
            ++it;
            continue;
        }
        if (it->second.picture) {
            if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(it->second.picture);
            it->second.picture->removeFromParent();
        }
        it = _pictures.erase(it);
    }
    for (const auto& state : replica.m_characters()) {
        if (state) placeCharacter(*state);
    }
}

void DialogComponentViewer::fadeOutPicture(const std::shared_ptr<DisplayObject>& picture) {
    if (!picture) return;
    if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(picture);
    Tween* fade = doTween(picture, CHARACTER_APPEARING_TIME);
    if (fade == nullptr) {
        picture->removeFromParent();
        return;
    }
    // The picture stays alive through its parent, so its entry can be replaced while it fades.
    std::weak_ptr<DisplayObject> weak = picture;
    fade->animate("alpha", 0).onComplete([weak] {
        if (auto gone = weak.lock()) gone->removeFromParent();
    });
}

void DialogComponentViewer::turnNameTag(const std::string& position, bool shift) {
    const bool right = position == "right";
    // Built on the absolute scale, so calling it twice for the same side doesn't flip the tail
    // back.
    if (_tailBg) _tailBg->setScaleX(right ? -std::fabs(_tailBg->scaleX()) : std::fabs(_tailBg->scaleX()));
    if (!_nameGroup || !_replicaBg) return;
    // With a background at 0 and 600 wide and an inset of 30, the name goes to 30 on the left and
    // 570 on the right, or 529 with the shift.
    _nameGroup->setX(right ? _replicaBg->x() + _replicaBg->width() - _nameInset - (shift ? 41 : 0) : _replicaBg->x() + _nameInset);
}

void DialogComponentViewer::showUnknown(const std::string& position) {
    auto found = _pictures.find(position);
    if (found != _pictures.end() && found->second.picture) {
        // The entry stays but forgets who it was, so the same character coming back is faded in
        // anew and not taken for one still standing.
        fadeOutPicture(found->second.picture);
        found->second.character.clear();
        found->second.image.clear();
        if (Tween* fade = _nameGroup ? doTween(_nameGroup, CHARACTER_APPEARING_TIME) : nullptr) fade->animate("alpha", 0);
        return;
    }
    if (_nameTf) _nameTf->setText(text("character_unknown"));
    turnNameTag(position, false);
    // The stranger's name shows even when the tag had faded out before.
    if (_nameGroup) {
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_nameGroup);
        _nameGroup->setAlpha(1);
    }
}

void DialogComponentViewer::placeCharacter(const DialogCharacterStateProto& state) {
    const std::string position = state.m_position().value_or("left");
    const std::string character = state.m_characterIdent().value_or("");
    const std::optional<std::string> image =
        _dialogs != nullptr ? _dialogs->getCharacterImageIdent(character, state.m_characterEmotion().value_or("")) : std::nullopt;
    if (!image) {
        showUnknown(position);
        return;
    }
    // Pictures on the right are turned to face the bubble, and mirroring turns them once more:
    // left gives 1, right gives -1, and mirrored on the right gives 1 again.
    const double wanted = (state.m_mirrored() ? -1.0 : 1.0) * (position == "right" ? -1.0 : 1.0);
    auto found = _pictures.find(position);
    const bool standing = found != _pictures.end() && found->second.picture && found->second.picture->parent() != nullptr;
    if (standing && found->second.character == character && found->second.image == *image) {
        if (found->second.scaleX == wanted) return;
        // Only the facing changed: out, turned, and back in.
        std::shared_ptr<DisplayObject> picture = found->second.picture;
        // Stored before the fade, so a stage resize during it already uses the new facing and a
        // replica asking for the same one changes nothing.
        found->second.scaleX = wanted;
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(picture);
        Tween* out = doTween(picture, CHARACTER_APPEARING_TIME);
        if (out == nullptr) {
            standOnBubble(*picture, position, wanted);
            return;
        }
        std::weak_ptr<DisplayObject> weak = picture;
        out->animate("alpha", 0).onComplete([this, weak, wanted, position] {
            auto turned = weak.lock();
            if (!turned) return;
            standOnBubble(*turned, position, wanted);
            if (Tween* in = doTween(turned, CHARACTER_APPEARING_TIME)) in->animate("alpha", 1);
        });
        return;
    }
    std::shared_ptr<DisplayObject> picture = getCharacterDisplay(character, *image);
    if (!picture) {
        showUnknown(position);
        return;
    }
    double wait = 0;
    // A different picture fades out first and the new one waits just as long, so the two don't
    // overlap. If the same object comes back, it is only placed again, without a wait.
    if (standing && found->second.picture != picture) {
        fadeOutPicture(found->second.picture);
        wait = CHARACTER_APPEARING_TIME;
    }
    // A returned picture may still be fading out from an earlier replica, and that fade's end
    // would take it off the stage.
    if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(picture);
    picture->removeFromParent();
    picture->setName(*image);
    picture->setAlpha(0);
    picture->setTouchable(false);
    DisplayObjectContainer* holder = _layout ? static_cast<DisplayObjectContainer*>(_layout.get()) : this;
    // At the back of its holder, so the bubble covers the feet. This has to come before
    // standOnBubble, which needs a parent.
    holder->addChildAt(picture, 0);
    standOnBubble(*picture, position, wanted);
    turnNameTag(position, true);
    if (_nameTf) _nameTf->setText(getTextForCharacter(character));
    if (Tween* in = doTween(picture, CHARACTER_APPEARING_TIME)) {
        in->setDelay(wait).animate("alpha", 1);
    } else {
        picture->setAlpha(1);
    }
    if (_nameGroup) {
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_nameGroup);
        if (Tween* in = doTween(_nameGroup, CHARACTER_APPEARING_TIME)) in->animate("alpha", 1);
    }
    // Replaces the old entry, so it comes after the old picture has been sent to its fade.
    _pictures[position] = Standing{picture, character, *image, wanted};
}

void DialogComponentViewer::updateExtraPicture(const DialogReplicaProto& replica) {
    const auto& name = replica.m_additionalImage();
    const bool showing = _additionalImage && _additionalImage->parent() != nullptr && _additionalImage->alpha() > 0;
    if (isNullOrEmpty(name)) {
        if (showing) {
            if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_additionalImage);
            if (Tween* fade = doTween(_additionalImage, CHARACTER_APPEARING_TIME)) fade->animate("alpha", 0);
        }
        return;
    }
    if (!_additionalImage) {
        _additionalImage = std::make_shared<Image>(nullptr);
        _additionalImage->setAlpha(0);
        _additionalImage->setTouchable(false);
    }
    if (_additionalImage->parent() == nullptr) addChild(_additionalImage);
    const std::string texture = *name;
    // By the time the fade ends the dialog may have moved on and dropped this replica; the
    // callback's own pointer keeps it alive until then.
    auto kept = _replica;
    if (showing) {
        if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_additionalImage);
        if (Tween* fade = doTween(_additionalImage, CHARACTER_APPEARING_TIME)) {
            fade->animate("alpha", 0).onComplete([this, texture, kept] { showExtraPicture(texture, *kept); });
            return;
        }
    }
    showExtraPicture(texture, replica);
}

void DialogComponentViewer::showExtraPicture(const std::string& texture, const DialogReplicaProto& replica) {
    TexturePtr picture = _assetManager != nullptr ? _assetManager->getTexture(texture) : nullptr;
    // Without a texture the picture is left as it is: hidden when it is new or has just faded out.
    if (!picture || !_additionalImage) {
        log(*this, "no texture", texture, "for the extra picture");
        return;
    }
    _additionalImage->setTexture(picture);
    // The size has to follow the new texture first, as the position below is worked out from width
    // and height.
    _additionalImage->readjustSize();
    const Point offset = replica.m_additionalImagePos();
    double x = 0, y = 0;
    if (const auto& anchor = replica.m_additionalImageAnchor(); anchor && !anchor->empty()) {
        const Rectangle& b = _bubbleBounds;
        // The anchor's first letter picks the bubble's left, centre or right, and the third picks
        // the stage's top, its middle or the bubble's top edge; the second is skipped. With "R-B",
        // a bubble at x 100, y 400 and 600 wide and an offset of 10, -50, the picture's centre is
        // at 710, 350. A letter not listed leaves that axis at 0, without the offset.
        switch ((*anchor)[0]) {
        case 'L': x = b.x + offset.x; break;
        case 'C': x = b.x + b.width / 2 + offset.x; break;
        case 'R': x = b.right() + offset.x; break;
        default: break;
        }
        if (anchor->size() >= 3) {
            switch ((*anchor)[2]) {
            case 'T': y = offset.y; break;
            case 'C': y = stageHeight() / 2 + offset.y; break;
            case 'B': y = b.y + offset.y; break;
            default: break;
            }
        }
    }
    _additionalImage->setPosition(x - _additionalImage->width() / 2, y - _additionalImage->height() / 2);
    _additionalImage->setName("additionalImage");
    if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(_additionalImage);
    if (Tween* in = doTween(_additionalImage, CHARACTER_APPEARING_TIME)) in->animate("alpha", 1);
}

void DialogComponentViewer::showNotification(const std::string& labelText, const std::string& messageText,
                                             const std::string& iconTextureName, const std::string& position) {
    auto popup = std::dynamic_pointer_cast<DialogNotificationControl>(createControl(DialogNotificationControl::CONTROL_NAME));
    if (!popup) {
        log(*this, "no quest popup", DialogNotificationControl::CONTROL_NAME);
        return;
    }
    popup->setContent(labelText, messageText, _assetManager != nullptr ? _assetManager->getTexture(iconTextureName) : nullptr);
    popup->setTouchable(false);
    // Measured after the content is set, so the slide is worked out for the filled popup. On a
    // stage 1024 wide, a popup 300 wide on the right slides from 1024 to 704. A position other
    // than left or right puts it at 0 without a move.
    const double w = popup->width();
    double from = 0, to = 0;
    if (position == "left") {
        from = -w;
        to = 20;
    } else if (position == "right") {
        from = stageWidth();
        to = stageWidth() - w - 20;
    }
    popup->setPosition(from, POPUP_Y);
    addChild(popup);
    // Kept with its side, so the next replica can slide it out, a resize can place it again and
    // hide can remove it.
    _popup = popup;
    _popupSide = position;
    if (Tween* slide = doTween(popup, POPUP_SLIDE, "easeOut")) {
        slide->animate("x", to);
    } else {
        popup->setX(to);
    }
}

} // namespace wsp
