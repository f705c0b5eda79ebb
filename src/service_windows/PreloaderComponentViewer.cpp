/*
 * Draws the loading overlay from two independent inputs. A frame ticker, alive from show to hide,
 * drives advanceTime, which fades the hint and changes its text by counting calls. The load
 * reports arrive through init, which picks the title and creates the bar's mask, and setProgress,
 * which needs that mask to move the bar. Hiding drops the title, the mask and the ticker, while
 * the background picture is kept for the next show until destroy.
 */
#include "service_windows/PreloaderComponentViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/DisplayUtils.h"
#include "core/utils/Enterframer.h"
#include "platform/display/ClipMask.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

PreloaderComponentViewer::PreloaderComponentViewer(const ComponentViewerArgs& args, Random random)
    : BaseComponentViewer(args), _random(std::move(random)) {}

// The ticker's handler holds a raw this, so it must be disposed before the object goes.
PreloaderComponentViewer::~PreloaderComponentViewer() { stopTicking(); }

void PreloaderComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_mainText", _mainText);
    bindings.bind("_description", _description);
    bindings.bind("_loadingTitle", _loadingTitle);
    bindings.bind("_titlePanel", _titlePanel);
    bindings.bind("_progressTF", _progressTF);
    bindings.bind("_filler", _filler);
}

bool PreloaderComponentViewer::titled(const std::optional<std::string>& type) {
    if (!type) return false;
    for (const char* name : {"loading_assets", "expansionPackFakeProgress", "loading_expansion_pack",
                             "expansion_pack_update_progress", "loading_expansion_unzip"}) {
        if (*type == name) return true;
    }
    return false;
}

std::string PreloaderComponentViewer::localized(const std::string& key) const {
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    return texts != nullptr ? texts->getLocalizedText(key) : key;
}

void PreloaderComponentViewer::show() {
    BaseComponentViewer::show();
    _counter = HINT_APPEAR_FRAMES;
    drawHint();
    // Counts from 20 to 580 touch neither fade branch in advanceTime, so an opacity left over from
    // an interrupted fade would otherwise last for most of this hint.
    if (_mainText) _mainText->setAlpha(1);
    if (_description) _description->setVisible(false);
    if (TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(BACKGROUND) : nullptr) {
        if (!_background) {
            _background = std::make_shared<Image>(texture);
            _background->setTouchable(false);
        } else {
            // The backgrounds controller may have loaded another picture under the name since.
            _background->setTexture(texture);
            _background->readjustSize();
        }
    } else if (_background) {
        // With no texture to be had now, the picture of an earlier show is taken down instead of
        // staying up with its old one.
        _background->removeFromParent();
        _background.reset();
    }
    if (_background) {
        addChildAt(_background, 0);
        fitBackground();
    }
    // A second show without a hide would otherwise overwrite the old ticker without disposing it,
    // and two tickers could advance the same counter.
    stopTicking();
    if (_services != nullptr && _services->scheduler != nullptr) {
        _ticker = Enterframer::create(*_services->scheduler, [this](Enterframer*) { advanceTime(0); });
    }
}

void PreloaderComponentViewer::drawHint() {
    const double r = _random ? _random() : 0;
    // Hints are numbered from 1. With 5 phrases a draw of 0.5 gives floor(2.5) + 1 = 3, and the
    // clamp keeps a draw of 1 at 5 instead of 6. A count of 0, as before the first init, gives
    // hint 1.
    const std::int32_t n = static_cast<std::int32_t>(std::floor(std::clamp(r, 0.0, 0.999999) * _phrasesCount)) + 1;
    if (_mainText) _mainText->setText(localized(HINT_PREFIX + std::to_string(n)));
}

// The time argument is ignored: the cycle moves by one per call, so its length in seconds depends
// on the frame rate.
void PreloaderComponentViewer::advanceTime(double) {
    ++_counter;
    if (_mainText) {
        if (_counter < HINT_APPEAR_FRAMES) {
            // Count 5 gives an opacity of 0.25 on the way in; on the way out, count 590 gives (600
            // - 590) / 20 = 0.5.
            _mainText->setAlpha(static_cast<double>(_counter) / HINT_APPEAR_FRAMES);
        } else if (_counter > HINT_TOTAL_FRAMES - HINT_APPEAR_FRAMES) {
            _mainText->setAlpha(static_cast<double>(HINT_TOTAL_FRAMES - _counter) / HINT_APPEAR_FRAMES);
        }
    }
    // At 600 the opacity has just reached 0, so the text is swapped while the hint is invisible.
    if (_counter >= HINT_TOTAL_FRAMES) {
        drawHint();
        _counter = 0;
    }
}

// A bar 200 wide at scale 0.5 gives 400. A missing bar or a scale of 0 gives 0, which avoids the
// division.
double PreloaderComponentViewer::barWidth() const {
    // The mask lies in the bar's own space, where its width is unscaled.
    return _filler && _filler->scaleX() != 0 ? _filler->width() / _filler->scaleX() : 0;
}

void PreloaderComponentViewer::init(const std::optional<std::string>& progressType, std::int32_t phrasesCount) {
    _phrasesCount = std::max<std::int32_t>(0, phrasesCount);
    if (titled(progressType)) {
        if (_description) _description->setVisible(true);
        _title = localized(*progressType);
    } else {
        _title.reset();
        setTitle("");
        if (_description) _description->setVisible(false);
    }
    // The mask is made once per show, since hide removes it; a later change of type keeps it at
    // its current width. It starts at the full width of the bar, so a setProgress call has to
    // follow to cut it down.
    if (_filler && !_filler->mask()) {
        const double height = _filler->scaleY() != 0 ? _filler->height() / _filler->scaleY() : 0;
        _filler->setMask(std::make_shared<ClipMask>(Rectangle{0, 0, barWidth(), height * 2}));
    }
}

void PreloaderComponentViewer::setProgress(std::int32_t percent, const std::string& additionalText) {
    if (_progressTF) _progressTF->setText(std::to_string(percent) + "%");
    // Only the bar is clamped: 130 prints "130%" while the mask stays at full width.
    if (_filler && _filler->mask()) _filler->mask()->setWidth(barWidth() * std::clamp(percent, 0, 100) / 100.0);
    // The bare title is kept in _title, so each report's extra text replaces the previous one
    // instead of piling up. Without a title the extra text is not shown.
    if (_title) setTitle(*_title + " " + additionalText);
}

void PreloaderComponentViewer::setTitle(const std::string& text) {
    if (_loadingTitle) _loadingTitle->setText(text);
    if (_titlePanel) _titlePanel->setVisible(!text.empty());
}

void PreloaderComponentViewer::hide() {
    BaseComponentViewer::hide();
    _title.reset();
    if (_filler) _filler->setMask(nullptr);
    stopTicking();
}

void PreloaderComponentViewer::destroy() {
    stopTicking();
    BaseComponentViewer::destroy();
    if (_background) _background->removeFromParent();
    _background.reset();
}

void PreloaderComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    fitBackground();
}

void PreloaderComponentViewer::fitBackground() {
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (_background && stage != nullptr) DisplayUtils::coverStage(*_background, stage->stageWidth(), stage->stageHeight());
}

void PreloaderComponentViewer::stopTicking() {
    // May be called repeatedly, as show, hide, destroy and the destructor do; with no ticker it
    // does nothing.
    if (_ticker) _ticker->dispose();
    _ticker.reset();
}

} // namespace wsp
