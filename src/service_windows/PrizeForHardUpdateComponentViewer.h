#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class ContainerButton;
class Image;
class LayoutGroup;
class TextField;

// The hard-update prize window's display ("component_prize_for_hard_update"): the amount in
// `_cashCount`, the picture "hard_update_bg" as wide as `_imageContainer` (aspect kept), and the
// get-prize button `_getPrize`. There is no close button: the prize is the only way out.
class PrizeForHardUpdateComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* TEXTURE = "hard_update_bg";

    explicit PrizeForHardUpdateComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void setCashCount(const std::string& value);
    // Puts the picture into its container when the loader has it; false when it has not.
    bool addImage();
    void hide() override;
    std::string_view logName() const override { return "PrizeForHardUpdateComponentViewer"; }

    const std::shared_ptr<ContainerButton>& getPrize() const { return _getPrize; }
    const std::shared_ptr<TextField>& cashCount() const { return _cashCount; }
    const std::shared_ptr<LayoutGroup>& imageContainer() const { return _imageContainer; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<TextField> _cashCount;
    std::shared_ptr<LayoutGroup> _imageContainer;
    std::shared_ptr<ContainerButton> _getPrize;
};

} // namespace wsp
