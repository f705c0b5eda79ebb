#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/placeholders/PlaceholderComponentViewer.h"
#include "core/utils/ICashCounterViewer.h"
#include "core/utils/IMoneyComponentViewer.h"

namespace wsp {

// PLACEHOLDER for the cash counter "component_main_cash" until the store's counters exist: the
// stand-in panel showing the profile's cash, which the won level's finale can hold, count up by
// hand and land flights on (the panel's centre).
class PlaceholderMoneyCounterViewer : public PlaceholderComponentViewer,
                                      public ICashCounterViewer,
                                      public IMoneyComponentViewer {
public:
    using PlaceholderComponentViewer::PlaceholderComponentViewer;

    // The profile's value; set by the controller at every show.
    void setSource(std::function<std::int32_t()> source);

    void show() override;
    void incrementValueFake(std::int32_t amount) override;
    void setBlockUpdateText(bool block) override { _blocked = block; }
    Point getTweenTargetPosition() const override;
    void addAnimation() override {}
    void removeAnimation() override {}
    void updateRealValue() override;
    void setShownValue(std::int32_t value);
    std::int32_t shownValue() const { return _shown; }
    std::string_view logName() const override { return "PlaceholderMoneyCounterViewer"; }

private:
    void write();

    std::function<std::int32_t()> _source;
    std::int32_t _shown = 0;
    bool _blocked = false;
};

} // namespace wsp
