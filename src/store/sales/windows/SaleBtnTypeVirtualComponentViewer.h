#pragma once

#include <memory>

#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

class DisplayObjectContainer;

// The cash sale's map button: the countdown over the icon group `_imagePlaceHolder`, whose
// drawing comes with the layout (no sale chooses an icon of its own).
class SaleBtnTypeVirtualComponentViewer : public SaleBtnTypeComponentViewer {
public:
    explicit SaleBtnTypeVirtualComponentViewer(const ComponentViewerArgs& args) : SaleBtnTypeComponentViewer(args) {}

    const std::shared_ptr<DisplayObjectContainer>& imagePlaceHolder() const { return _imagePlaceHolder; }
    std::string_view logName() const override { return "SaleBtnTypeVirtualComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _imagePlaceHolder;
};

} // namespace wsp
