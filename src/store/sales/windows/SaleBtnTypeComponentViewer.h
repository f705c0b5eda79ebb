#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class TextField;

// What the sale buttons' displays share: the countdown text `_timerTf`. The whole button is one
// tappable layout, so its "triggered" reaches this viewer.
class SaleBtnTypeComponentViewer : public BaseComponentViewer {
public:
    explicit SaleBtnTypeComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void setTimerText(const std::string& text);
    const std::shared_ptr<TextField>& timerText() const { return _timerTf; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<TextField> _timerTf;
};

} // namespace wsp
