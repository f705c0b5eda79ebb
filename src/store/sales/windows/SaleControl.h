#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseControl.h"

namespace wsp {

class DisplayObjectContainer;
class TextField;

// The reward slots of the real-money sale window, built from the control layout the sale names
// and always made as this class, whatever the layout says. The slot list is flat, three texts a
// reward (texture, count, type); a slot the layout lacks, or whose parts or picture are missing,
// stays as laid out and the next one is filled, so a thin layout never costs the window. Slots
// the sale has no reward for are hidden and the rest centred in the row: an empty plate with its
// padlock reads as a reward the player cannot have.
class SaleControl : public BaseControl {
public:
    static constexpr const char* CLASS_NAME = "SaleControl";
    static constexpr std::size_t SLOTS = 5;

    explicit SaleControl(const ControlArgs& args) : BaseControl(args) {}

    void bindParts(LayoutBindings& bindings) override;
    void init(const std::vector<std::string>& slots, const std::string& lifeTime);
    void dispose();

    const std::shared_ptr<DisplayObjectContainer>& slot(std::size_t index) const { return _boosters.at(index); }
    const std::shared_ptr<TextField>& lifeTime() const { return _lifeTime; }

private:
    bool fill(DisplayObjectContainer& slot, const std::string& texture, const std::string& count);

    std::array<std::shared_ptr<DisplayObjectContainer>, SLOTS> _boosters;
    std::shared_ptr<TextField> _lifeTime;
};

} // namespace wsp
