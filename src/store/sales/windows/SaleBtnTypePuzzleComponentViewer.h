#pragma once

#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

// The puzzle sales' map button (one key per theme, one viewer for all): the countdown only.
class SaleBtnTypePuzzleComponentViewer : public SaleBtnTypeComponentViewer {
public:
    explicit SaleBtnTypePuzzleComponentViewer(const ComponentViewerArgs& args) : SaleBtnTypeComponentViewer(args) {}

    std::string_view logName() const override { return "SaleBtnTypePuzzleComponentViewer"; }
};

} // namespace wsp
