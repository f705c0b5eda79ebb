#pragma once

#include <memory>
#include <string>

#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

class DisplayObjectContainer;

// The real-money sale's map button: the countdown and `_imagePlaceHolder`, a group of icons named
// "buttons/" + icon name, one of which shows the running sale's icon.
class SaleBtnTypeRealComponentViewer : public SaleBtnTypeComponentViewer {
public:
    static constexpr const char* ICON_PREFIX = "buttons/";

    explicit SaleBtnTypeRealComponentViewer(const ComponentViewerArgs& args) : SaleBtnTypeComponentViewer(args) {}

    // Shows the child "buttons/" + name and hides every other named child; unnamed children are
    // decoration and stay as they are.
    void setCurrentTexture(const std::string& name);
    const std::shared_ptr<DisplayObjectContainer>& imagePlaceHolder() const { return _imagePlaceHolder; }
    std::string_view logName() const override { return "SaleBtnTypeRealComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _imagePlaceHolder;
};

} // namespace wsp
