#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/progress/ICanShowProgress.h"
#include "platform/display/ClipMask.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/texture/Texture.h"

namespace wsp {

class Stage;

// A progress bar drawn above the game: the bar background and, over it, the filler shown from
// the left in proportion to the progress (a clip of the filler's size scaled horizontally).
// A missing image is an empty quad, so the bar degrades to nothing rather than failing.
class SimpleExternalProgressViewer : public Sprite, public ICanShowProgress {
public:
    SimpleExternalProgressViewer(Stage& stage, TexturePtr barBackground, TexturePtr barFiller);

    void dispose() override;
    void setProgress(double progress, const std::optional<std::string>& processName,
                     const std::string& additionalTitleText) override;
    void enableProgressView(bool enabled) override;
    // Centres the bar and puts it a little below the middle of the stage.
    virtual void resize();

    double barProgress() const { return _progress; }

protected:
    static std::shared_ptr<Quad> imageOf(const TexturePtr& texture);

    Stage& _stage;
    std::shared_ptr<Quad> _barBackground;
    std::shared_ptr<Sprite> _bar;
    std::shared_ptr<Quad> _filler;
    ClipMaskPtr _mask;
    double _progress = 0;
};

} // namespace wsp
