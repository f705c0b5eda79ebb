#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Enterframer;
class Image;
class TextField;

// The loading overlay's display ("component_preloader"): "bg_1" covering the stage behind
// everything, the percentage `_progressTF`, the bar `_filler` shown from its left edge up to the
// progress through a mask, the title `_loadingTitle` with its frame `_description` for the typed
// loads that have one, and a hint `_mainText` that changes by display frames: a show starts in
// the middle of a cycle, so its hint stays 580 frames; each later hint fades in over 20 frames,
// stays, and fades out over the last 20 of its 600.
//
// The percentage and the bar are optional parts; the other three are expected, and a layout
// without one of them just leaves that text out. Each show makes the hint fully opaque, so a hide
// in the middle of a fade does not carry a faint hint into the next loading. The random draw of
// hints is injected. The title's own dark panel `_titlePanel`, where a layout has one, shows only
// while the title has a text: an untitled load leaves no empty panel above the bar.
class PreloaderComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::int32_t HINT_APPEAR_FRAMES = 20;
    static constexpr std::int32_t HINT_TOTAL_FRAMES = 600;
    static constexpr const char* HINT_PREFIX = "preloader_hint_";
    static constexpr const char* BACKGROUND = "bg_1";

    // Uniform in [0, 1).
    using Random = std::function<double()>;

    PreloaderComponentViewer(const ComponentViewerArgs& args, Random random);
    ~PreloaderComponentViewer() override;

    // Titles for the typed loads that name one; none clears the title.
    void init(const std::optional<std::string>& progressType, std::int32_t phrasesCount);
    void setProgress(std::int32_t percent, const std::string& additionalText);
    // One display frame of the hint cycle.
    void advanceTime(double time);
    // Whether the type has a title of its own.
    static bool titled(const std::optional<std::string>& progressType);

    void show() override;
    void hide() override;
    void destroy() override;
    void stageResized() override;
    std::string_view logName() const override { return "PreloaderComponentViewer"; }

    const std::shared_ptr<TextField>& mainText() const { return _mainText; }
    const std::shared_ptr<TextField>& loadingTitle() const { return _loadingTitle; }
    const std::shared_ptr<TextField>& progressText() const { return _progressTF; }
    const std::shared_ptr<DisplayObject>& description() const { return _description; }
    const std::shared_ptr<DisplayObject>& titlePanel() const { return _titlePanel; }
    const std::shared_ptr<DisplayObject>& filler() const { return _filler; }
    const std::shared_ptr<Image>& background() const { return _background; }
    std::int32_t counter() const { return _counter; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void drawHint();
    void fitBackground();
    void stopTicking();
    std::string localized(const std::string& key) const;
    double barWidth() const;
    void setTitle(const std::string& text);

    Random _random;
    std::shared_ptr<TextField> _mainText;
    std::shared_ptr<DisplayObject> _description;
    std::shared_ptr<TextField> _loadingTitle;
    std::shared_ptr<DisplayObject> _titlePanel;
    std::shared_ptr<TextField> _progressTF;
    std::shared_ptr<DisplayObject> _filler;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Enterframer> _ticker;
    std::int32_t _counter = 0;
    std::int32_t _phrasesCount = 0;
    std::optional<std::string> _title;
};

} // namespace wsp
