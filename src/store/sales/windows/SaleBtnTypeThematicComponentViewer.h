#pragma once

#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

// The thematic sales' map button (one key per theme, one viewer for all): the countdown only.
class SaleBtnTypeThematicComponentViewer : public SaleBtnTypeComponentViewer {
public:
    explicit SaleBtnTypeThematicComponentViewer(const ComponentViewerArgs& args) : SaleBtnTypeComponentViewer(args) {}

    std::string_view logName() const override { return "SaleBtnTypeThematicComponentViewer"; }
};

} // namespace wsp
